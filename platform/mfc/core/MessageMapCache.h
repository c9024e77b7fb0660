#pragma once
// Finding a message's entry along a chain of message maps, and the per-thread cache of the
// answers for window messages (a message is looked up once per class and thread).
#include "platform/mfc/core/MessageMap.h"

namespace platform {

// The first entry of `kind` for `message`, from `map` up to the root; null when none.
const MessageMapEntry* SearchMessageEntry(const MessageMap* map, UINT message, MessageMapEntryKind kind);

// SearchMessageEntry for window messages, answered from the calling thread's cache.
const MessageMapEntry* CachedMessageEntry(const MessageMap* map, UINT message);

// The first command entry for `message` (WM_COMMAND, WM_NOTIFY or their reflected numbers),
// `code` and `id`, from `map` up to the root; null when none. Answered from the calling thread's
// cache: an update pass asks the same few hundred commands again and again.
const MessageMapEntry* CachedCommandEntry(const MessageMap* map, UINT message, UINT code, UINT id);
}

#pragma once
// The one wait that every waiting function of the layer is built on. Internal.
#include "platform/base/Types.h"

namespace platform {

// Lets a caller add a condition of its own (input in a message queue) to a wait. Tested after
// the objects; the queue side must bump the thread's Waker whenever the condition may turn true.
struct WaitCondition {
    bool (*isMet)(void* context) = nullptr;
    void* context = nullptr;
};

// Waits for one (or all) of the objects, for queued calls when alertable, and for `extra`.
// Returns WAIT_OBJECT_0 + i, WAIT_OBJECT_0 + count for `extra`, WAIT_IO_COMPLETION after
// running queued calls, WAIT_TIMEOUT, or WAIT_FAILED with the last error set.
DWORD WaitCore(DWORD count, const HANDLE* handles, bool waitAll, DWORD milliseconds, bool alertable,
               const WaitCondition* extra);

}

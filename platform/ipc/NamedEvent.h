#pragma once
// Auto-reset events that every process of the user that names them shares. Reached through
// CreateEventW/CreateEventA with a name once InstallNamedEvents has run; every wait of the layer
// takes them beside the objects of this process, process handles and the message queue.
#include "platform/base/Types.h"

#include <cstdint>
#include <string_view>

namespace platform {

// The state of one event, in the event's file. Checked when another process opens it.
struct NamedEventRecord {
    std::uint32_t magic;
    std::uint32_t version;
    std::uint32_t signalled;   // 1 while set; taken by a compare-and-swap to 0.
    std::uint32_t sequence;    // Bumped at every set: what the processes' watchers sleep on.
};
inline constexpr std::uint32_t kNamedEventMagic = 0x56455651;   // "QVEV" in the file
inline constexpr std::uint32_t kNamedEventVersion = 1;

// Makes or opens the named event (ERROR_ALREADY_EXISTS when a live process held it). A
// manual-reset event fails with ERROR_NOT_SUPPORTED, a record with the wrong magic, version or
// size with ERROR_INVALID_DATA.
HANDLE CreateNamedEvent(bool manualReset, bool initialState, std::string_view name);

// Lets CreateEventW/CreateEventA with a name reach CreateNamedEvent.
void InstallNamedEvents();

}

#pragma once
// What the two cine threads share of their starts and ends: an event they own, and the wait of
// a thread that must keep serving the messages sent to it, because the cine draw thread may be
// sending to one of its windows right then.
#include "platform/threads/Synchronization.h"

#include <memory>

namespace views {

struct CloseEventHandle {
    void operator()(HANDLE handle) const noexcept { CloseHandle(handle); }
};
using OwnedEvent = std::unique_ptr<void, CloseEventHandle>;

// An auto-reset event, not signalled; null when none can be made.
[[nodiscard]] OwnedEvent MakeAutoResetEvent();

// Waits until `handle` is signalled, delivering the messages sent to the calling thread
// meanwhile; posted messages stay queued. False when the wait fails.
bool WaitServingSentMessages(HANDLE handle);

}

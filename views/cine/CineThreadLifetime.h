#pragma once
// What the two cine threads share of their lives: the events they own, their start with the
// notification context and delivery window of the thread, their end, and the wait of a thread
// that must keep serving the messages sent to it, because the cine draw thread may be sending to
// one of its windows right then.
#include "platform/threads/Synchronization.h"

#include <memory>

namespace views {

struct CloseEventHandle {
    void operator()(HANDLE handle) const noexcept { CloseHandle(handle); }
};
using OwnedEvent = std::unique_ptr<void, CloseEventHandle>;

// An auto-reset event, not signalled; null when none can be made.
OwnedEvent MakeAutoResetEvent();

// On the new thread: gives it its notification context, its delivery window and its message
// queue, then signals `started`.
void BeginCineThread(HANDLE started);
// On the ending thread: takes its delivery window away.
void EndCineThread();
// On the starting thread: waits, without serving messages (the caller may hold the application's
// lock), until the thread signalled `started`; false when it ended first.
[[nodiscard]] bool WaitForCineThreadStart(HANDLE started, HANDLE thread);

// Waits until `handle` is signalled, delivering the messages sent to the calling thread
// meanwhile; posted messages stay queued. False when the wait fails.
bool WaitServingSentMessages(HANDLE handle);

}

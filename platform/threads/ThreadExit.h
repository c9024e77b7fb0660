#pragma once
// Notification of a thread's end. The layer calls each callback on the ending thread, after
// the thread's own code has returned, in stage order, and within a stage in the order of
// registration. A thread is notified only when it has used the layer (any wait, window,
// queued call or thread-local slot); EnsureThreadExitNotification makes sure of it.

namespace platform {

enum class ThreadExitStage {
    NotificationContexts, // the thread's notification context, let go before anything else
    ProgramData,    // the program's per-thread variables
    WindowSystem,   // the thread's windows and message queue
    StageCount
};

using ThreadExitCallback = void (*)();

// Any thread; the callback stays registered for the rest of the process.
void AddThreadExitCallback(ThreadExitStage stage, ThreadExitCallback callback);

void EnsureThreadExitNotification();

}

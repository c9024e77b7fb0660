#pragma once
// Work for a window's thread from a thread that must not hang with it: a call run where the
// window's thread serves sent messages, awaited at most a given time, and what a window's record
// tells without asking its thread.
#include "platform/threads/Forward.h"
#include "platform/window/Messages.h"

#include <atomic>
#include <functional>
#include <string>

namespace platform {

enum class DeadlineSendStatus {
    Done,         // the call ran and returned `result`
    TimedOut,     // the deadline passed first; the call may still run later
    WindowGone,   // the window, or its thread, was gone before the call could run
    Failed,       // the call ended with an exception
    Abandoned,    // the caller gave up waiting before the deadline; the call may still run later
};

struct DeadlineSendResult {
    DeadlineSendStatus status = DeadlineSendStatus::WindowGone;
    LRESULT result = 0;
};

// Runs `call` on the thread that owns `window` (at once when that is the calling thread) where
// that thread serves sent messages, and waits at most `timeoutMs`. After a time-out the call
// still runs when the thread comes to it, unless the window is gone by then: it must own
// everything it writes (capture shared state by value), since the caller no longer waits.
// When `abandon` is given, the wait also ends once it is true; whoever sets it then wakes the
// waiting thread (WakeDeadlineSender).
DeadlineSendResult SendWithDeadline(HWND window, std::function<LRESULT()> call, DWORD timeoutMs,
                                    const std::atomic<bool>* abandon = nullptr);

// The calling thread's wake-up, for another thread that sets what it passed as `abandon`.
Waker& DeadlineSenderWaker();
void WakeDeadlineSender(Waker& waker);

// What the window manager keeps of a window, read without a message to its thread.
struct WindowSnapshot {
    std::wstring className;
    std::wstring text;
    DWORD style = 0;
    DWORD exStyle = 0;
    LONG_PTR id = 0;
    HWND parent = nullptr;
    HWND owner = nullptr;
    DWORD threadId = 0;
};

// False when `window` names no window.
bool ReadWindowSnapshot(HWND window, WindowSnapshot& snapshot);

}

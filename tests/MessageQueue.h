#pragma once
// The message pump tests run between steps.
#include "platform/base/SystemInfo.h"
#include "platform/window/MessageFunctions.h"

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <thread>

namespace qvtest {

// Handles every message the thread's queue holds now.
inline void DrainQueue()
{
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
}

// Dispatches the calling thread's messages, waiting for each next one, until `done` holds;
// false once the patience (ten seconds unless told) has passed.
inline bool PumpUntil(const std::function<bool()>& done,
                      std::chrono::steady_clock::duration patience = std::chrono::seconds(10))
{
    const auto deadline = std::chrono::steady_clock::now() + patience;
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        MsgWaitForMultipleObjectsEx(0, nullptr, 10, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
        DrainQueue();
    }
    return true;
}

// Runs `work` on a thread of its own while this thread dispatches its messages (a server of this
// thread answers the work's calls), until the work has finished. A work still running after
// `patience` ends the test program with a message: its thread cannot be stopped, and what it
// refers to lives in the caller's frame, so waiting on is all that is left, which would hang.
inline void ServeMessagesWhile(const std::function<void()>& work,
                               std::chrono::steady_clock::duration patience = std::chrono::minutes(2))
{
    std::atomic<bool> finished{false};
    const DWORD self = GetCurrentThreadId();
    std::thread worker([&] {
        work();
        finished = true;
        // Wakes the pump's wait.
        PostThreadMessageW(self, WM_NULL, 0, 0);
    });
    if (!PumpUntil([&] { return finished.load(); }, patience)) {
        std::fprintf(stderr, "ServeMessagesWhile: the work did not finish in time; the test program ends\n");
        std::fflush(stderr);
        std::abort();
    }
    worker.join();
}
}

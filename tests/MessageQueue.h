#pragma once
// The message pump tests run between steps.
#include "platform/window/MessageFunctions.h"

#include <chrono>
#include <functional>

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
}

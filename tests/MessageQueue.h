#pragma once
// The message pump tests run between steps.
#include "platform/window/MessageFunctions.h"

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

}

#pragma once
// The windows of each thread that wait for WM_PAINT: those whose update region is not empty or
// whose frame is still to be drawn. Retrieving WM_PAINT and GetQueueStatus look at these alone,
// never at every window of the thread, however many child windows it holds. Internal to the
// platform layer; every function runs under WindowLock() (unique for the changes).
#include "platform/base/Types.h"

#include <vector>

namespace platform {

struct WindowRecord;

// Puts the window in its thread's set or takes it out, as its update region and frame flag say
// now. Called after every change to either.
void NotePaintStateUnlocked(const WindowRecord& window);
// The window goes: it leaves its thread's set.
void ForgetPaintStateUnlocked(const WindowRecord& window);
// The thread's waiting windows, in no order; empty when none waits.
std::vector<HWND> WaitingForPaintUnlocked(DWORD threadId);

}

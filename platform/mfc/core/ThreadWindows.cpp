#include "platform/mfc/core/ThreadWindows.h"

#include "platform/base/SystemInfo.h"
#include "platform/window/WindowFunctions.h"
#include "platform/window/WindowTree.h"

namespace {

BOOL CollectCallingThreadWindow(HWND window, LPARAM data)
{
    if (GetWindowThreadProcessId(window, nullptr) == GetCurrentThreadId())
        reinterpret_cast<std::vector<HWND>*>(data)->push_back(window);
    return TRUE;
}

}

namespace platform {

std::vector<HWND> CallingThreadTopLevelWindows()
{
    std::vector<HWND> windows;
    EnumWindows(&CollectCallingThreadWindow, reinterpret_cast<LPARAM>(&windows));
    return windows;
}

}

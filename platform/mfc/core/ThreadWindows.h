#pragma once
// The top-level windows of the calling thread, for the class library's broadcasts to them.
#include "platform/base/Types.h"

#include <vector>

namespace platform {

// In the order the window manager lists top-level windows.
std::vector<HWND> CallingThreadTopLevelWindows();
}

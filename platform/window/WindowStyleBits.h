#pragma once
// A window's style and extended style as the DWORD bit sets that code tests against the WS_, ES_,
// SS_ and BS_ constants (the window-long accessors answer them widened to LONG_PTR).
#include "platform/window/WindowFunctions.h"

namespace platform {

inline DWORD StyleOf(HWND window)
{
    return static_cast<DWORD>(GetWindowLongPtrW(window, GWL_STYLE));
}

inline DWORD ExStyleOf(HWND window)
{
    return static_cast<DWORD>(GetWindowLongPtrW(window, GWL_EXSTYLE));
}

}

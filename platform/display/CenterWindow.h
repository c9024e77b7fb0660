#pragma once
// Centring a window, as dialogs and floating windows appear when they have no place of their own.
#include "platform/base/Types.h"

namespace platform {

// A child is centred in its parent's client area. A top-level window is centred on its owner
// when the owner is visible and not minimised, else on the work area of its own monitor, and is
// then moved, keeping its size, as far as needed to lie inside that monitor's work area (its
// left and top edges win when it is larger). False when the window does not exist or no monitor
// is attached.
BOOL CenterWindow(HWND window);

}

#pragma once
// Where a maximised flat frame goes. With no system border to hang over the monitor's edges it
// takes the work area of the monitor it is put on, leaving the task bar free.
#include "platform/base/Types.h"
#include "platform/window/Forward.h"

// Turns the move and the size that `position` asks for `window` into the work area of the
// monitor nearest the rectangle asked for; a position that neither moves nor sizes, or one with
// no monitor, is left as it is.
void PlaceMaximizedInWorkArea(HWND window, WINDOWPOS& position);

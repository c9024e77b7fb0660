#pragma once
// Asks for WM_MOUSELEAVE once the pointer leaves `window`; answers whether tracking runs.
#include "platform/window/InputFunctions.h"

namespace platform {

inline BOOL TrackMouseLeave(HWND window)
{
    TRACKMOUSEEVENT track{};
    track.cbSize = sizeof(track);
    track.dwFlags = TME_LEAVE;
    track.hwndTrack = window;
    return ::TrackMouseEvent(&track);
}

}

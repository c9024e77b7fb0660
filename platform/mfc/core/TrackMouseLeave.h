#pragma once
// Asking for WM_MOUSELEAVE once the pointer leaves a window, and no longer asking for it.
#include "platform/window/InputFunctions.h"

namespace platform {

// Asks for WM_MOUSELEAVE once the pointer leaves `window`; answers whether tracking runs.
inline BOOL TrackMouseLeave(HWND window)
{
    TRACKMOUSEEVENT track{};
    track.cbSize = sizeof(track);
    track.dwFlags = TME_LEAVE;
    track.hwndTrack = window;
    return ::TrackMouseEvent(&track);
}

// Stops the leave tracking of `window`, for a while that something else holds the pointer
// (a menu, a tooltip): no WM_MOUSELEAVE comes for it until tracking is asked for again.
inline BOOL CancelMouseLeave(HWND window)
{
    TRACKMOUSEEVENT cancel{};
    cancel.cbSize = sizeof(cancel);
    cancel.dwFlags = TME_LEAVE | TME_CANCEL;
    cancel.hwndTrack = window;
    return ::TrackMouseEvent(&cancel);
}
}

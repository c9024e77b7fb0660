#pragma once
// Pointer-leave tracking renewed from the current pointer move: the tracking in force is cancelled
// first, so the renewed one starts from here even when a leave was already pending.
#include "platform/window/InputFunctions.h"

// `area` is 0 for the client area or TME_NONCLIENT for the whole window.
inline void RenewLeaveTracking(HWND window, DWORD area = 0)
{
    TRACKMOUSEEVENT track{};
    track.cbSize = sizeof track;
    track.dwFlags = TME_CANCEL | area | TME_LEAVE;
    track.hwndTrack = window;
    track.dwHoverTime = HOVER_DEFAULT;
    TrackMouseEvent(&track);
    track.dwFlags = area | TME_LEAVE;
    TrackMouseEvent(&track);
}

// Asks for one WM_MOUSELEAVE when the pointer leaves the client area, for controls that ask once
// per visit and clear their own flag when the leave comes; true when the request was taken.
inline bool RequestLeaveTracking(HWND window)
{
    TRACKMOUSEEVENT track{};
    track.cbSize = sizeof track;
    track.dwFlags = TME_LEAVE;
    track.hwndTrack = window;
    track.dwHoverTime = HOVER_DEFAULT;
    return TrackMouseEvent(&track) != FALSE;
}

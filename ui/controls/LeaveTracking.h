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

#pragma once
// What the touch pages share: the touch frame of the calling thread, its active image view, and
// handing one view's cine mode and interval to other image views.
#include <vector>

class IFrameView;
class IFrameImageView;
class CTouchModeFrameWnd;

namespace touch {

// The calling thread's main window when it is the touch frame, else null.
CTouchModeFrameWnd* GetTouchFrame();
// The frame's active view when it is an image view, else null.
IFrameImageView* GetActiveImageView(CTouchModeFrameWnd& frame);
// Every image view among `views` other than `except` takes the cine mode and interval.
void PassCineToViews(const std::vector<IFrameView*>& views, const IFrameImageView* except, int mode, int interval);
}

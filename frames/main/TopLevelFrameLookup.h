#pragma once
// Finding the frame of a top-level window from any interface thread. Window objects are kept per
// thread, so the DICOM print and touch-mode frames, which run on interface threads of their own,
// are found through their threads' slots.
#include "platform/base/Types.h"

class CGenericFrameWnd;

namespace frames {

// The frame whose window is `window`, when it is one of ours: looked up among the calling
// thread's windows, else the main window of the DICOM print or touch-mode thread; null otherwise.
CGenericFrameWnd* FrameOfTopLevelWindow(HWND window);
}

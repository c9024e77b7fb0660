#pragma once
// What the application needs of the program's main frame, which the frame windows register
// while the program starts: making the frame object, its first show, and the change of a
// thread's look. Until they do, no main frame exists and a look change is applied to the thread
// alone.
#include "platform/base/Types.h"

class CFrameWnd;

// The main frame's resource: its menu, icon and title.
inline constexpr UINT kMainFrameResourceId = 128;

// The main frame's own steps.
class IMainFrameStart {
public:
    virtual ~IMainFrameStart() = default;
    // Restores the stored placement, shows the frame and brings it to the foreground.
    virtual void ShowFirstTime() = 0;
};

// A new main frame object whose window is not created yet (it deletes itself with its window);
// the object is also an IMainFrameStart.
using MainFrameMaker = CFrameWnd* (*)();
// Null removes the maker.
void RegisterMainFrameMaker(MainFrameMaker maker);
// A new main frame object, or null without a maker.
[[nodiscard]] CFrameWnd* MakeMainFrame();
// The frame's first show; a frame that is not a main frame is only shown.
void ShowMainFrameFirstTime(CFrameWnd& frame);

// Applies a look to the frames of the calling thread and tells every part of the program
// (notification 1 with the look).
using ThreadLookChange = void (*)(int look);
// Null returns to the change without frames.
void RegisterThreadLookChange(ThreadLookChange change);
void ChangeThreadLook(int look);

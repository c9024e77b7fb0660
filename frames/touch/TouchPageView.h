#pragma once
// The view the touch panel's window/level and zoom pages work on, and what they share in
// looking after it: the frame of the calling thread, the view found in its active pane, and the
// view mode that dragging on the view follows while a page is shown.
#include <span>

class IFrameView;
class CGenericFrameWnd;
class IFrameImageView;
class CWnd;

namespace frames {

// A control a touch page binds, with the name it answers to as an accessible child.
struct TouchPageControl {
    int id;
    const wchar_t* name;
};
// Whether the page's template made every control.
bool HasTouchPageControls(const CWnd& page, std::span<const TouchPageControl> controls);
// The controls take their names.
void NameTouchPageControls(CWnd& page, std::span<const TouchPageControl> controls);

// The calling thread's frame (the touch frame on the touch thread), or null.
CGenericFrameWnd* GetTouchPageFrame();

// The active pane's selected view when it is an image view that shows an object; when the
// selected view is an image view showing nothing, the first image view of the pane in cell
// order that shows an object; otherwise null.
IFrameView* FindTouchPageView(CGenericFrameWnd* frame);
// The view as an image view (null for a null view).
IFrameImageView* AsTouchImageView(IFrameView* view);

// Once studies are open, the touch frame gives the active view the view mode of the panel's
// selected page; nothing on any other frame.
void ApplyTouchTabViewMode();

// While the page is visible and the frame's view mode is neither `mode` nor its active variant,
// the view takes `mode`.
void FollowTouchPageViewMode(CWnd& page, CGenericFrameWnd* frame, IFrameView& view, int mode);
}

#pragma once
// The view the tool pages follow: the main frame's active view. A page keeps no pointer to a view
// between calls; every handler asks anew.
class CGenericFrameWnd;
class IFrameView;

namespace toolspanel {

// The main window's frame; null without one or without its window.
CGenericFrameWnd* ActiveMainFrame();

// The active view of the main window's frame, of any kind; null without a main frame or its
// window, and while it has no active view.
IFrameView* ActiveFrameView();

}

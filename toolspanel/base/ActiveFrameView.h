#pragma once
// The view the tool pages follow: the main frame's active view. A page keeps no pointer to a view
// between calls; every handler asks anew.
class IFrameView;

namespace toolspanel {

// The active view of the main window's frame, of any kind; null without a main frame or its
// window, and while it has no active view.
IFrameView* ActiveFrameView();

}

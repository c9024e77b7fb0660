#pragma once
// The view the tool pages follow: the main frame's active view. A page keeps no pointer to a view
// between calls; every handler asks anew.
class CGenericFrameWnd;
class CMainFrame;
class IFrameView;

namespace toolspanel {

// The main window's frame; null without one or without its window.
CGenericFrameWnd* ActiveMainFrame();
// The same as the viewer's CMainFrame, for the pages that use its own parameters and commands;
// null as above and when the main window is a frame of another kind.
CMainFrame* ActiveViewerFrame();

// The active view of the main window's frame, of any kind; null without a main frame or its
// window, and while it has no active view.
IFrameView* ActiveFrameView();

}

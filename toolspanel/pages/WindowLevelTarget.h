#pragma once
// The view the window/level page's grey-scale strip shows and whose colour map it chooses.
class IFrameView;

namespace toolspanel {

// The main frame's active view; when that is no view context, or one that shows neither a series
// nor an image, the view of its segment at or after the segment's grid position (the active view
// itself without a segment or such a view); null without an active view.
IFrameView* GetWindowLevelTargetView();

}

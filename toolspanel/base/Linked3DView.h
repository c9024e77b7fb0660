#pragma once
// The 3D view the 3D pages work through when the active view is no 3D view itself: the 3D view an
// image view refers to, or the one a section view is linked with.
class IFrameView;

namespace toolspanel {

// The view's linked 3D view (a view that is a 3D view); null for other views and without one.
IFrameView* Linked3DViewOf(IFrameView& view);

}

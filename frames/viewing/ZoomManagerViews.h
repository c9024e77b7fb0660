#pragma once
// What the zoom manager collects and measures of the views of its frame: the frame of the calling
// thread, its views in working-area, pane and cell order (every view, or the views of the active
// panes), and the physical sizes of a bitmap view on its calibrated monitor.
#include <optional>
#include <vector>

class IFrameView;
class IFrameBitmapView;
class CGenericFrameWnd;
class IFramePane;
class IFrameWorkingArea;

namespace frames::zoom {

// The calling thread's main window when it is a generic frame with a window, else null.
CGenericFrameWnd* GetThreadFrame();

// The views of every cell of every pane of the frame's working areas, in that order.
std::vector<IFrameView*> GetEveryView(CGenericFrameWnd& frame);
// Of each working area only its active pane (all its panes when it has none), without pinned
// cells and cells whose view is not in use.
std::vector<IFrameView*> GetActivePaneViews(CGenericFrameWnd& frame);
// The views of every cell of the pane, and of every pane of the working area.
std::vector<IFrameView*> GetPaneViews(IFramePane& pane);
std::vector<IFrameView*> GetWorkingAreaViews(IFrameWorkingArea& area);

// Whether the view's window exists.
bool HasWindow(IFrameView& view);

// Width and height in millimetres.
struct PhysicalSize {
    double width = 0;
    double height = 0;
};
// The image's pixels times its pixel spacing; none without an image or spacing.
std::optional<PhysicalSize> GetImageSize(IFrameBitmapView& view);
// The client area on the screen times the pixel size of the monitor that holds it; none without a
// window or on a monitor that is not calibrated.
std::optional<PhysicalSize> GetViewSize(IFrameView& view);
// How many screen millimetres one image millimetre takes when the image fits the view:
// min(view height / image height, view width / image width). None for an export view, a view
// without an image graph, or when a size is unavailable or zero.
std::optional<double> GetFitScale(IFrameView& view, IFrameBitmapView& bitmap);

// Sets zoom and pan through the view's segment, so that the views synchronised with it follow;
// on the view itself when it has no segment.
void SetZoomPanThroughSegment(IFrameView& view, IFrameBitmapView& bitmap, double zoom, double panX, double panY);
}

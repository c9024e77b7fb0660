#pragma once
// What the frames' zoom manager and the touch panel ask of a bitmap view (an image or section
// view) beyond what every view answers: its zoom mode and the zoom and pan of its picture. The
// zoom factor is relative to the fitted size (1 shows the whole image fitted into the view); the
// display zoom and pan are those of the view's data provider. Zoom modes: 0 fit to view, 1 true
// size, 2 right size, 3 one to one, 4 image roaming, 5 right-size image roaming. The bitmap view
// implements it itself; the operations with a body here answer for a bitmap view that lacks the
// ability.
#include "core/geometry/Point2.h"

class IFrameView;

class IFrameBitmapView {
public:
    virtual ~IFrameBitmapView() = default;

    // The bitmap view as a view (every bitmap view is one).
    virtual IFrameView* AsFrameView() = 0;
    // Whether the view is the off-screen export view.
    virtual bool IsExportView() = 0;
    virtual bool HasImageGraph() = 0;
    // The zoom mode; with `apply` the view lays itself out for it at once.
    virtual void SetZoomMode(int mode, bool apply) = 0;

    // --- Zoom and pan
    // The display zoom and pan (always given: the answer is true); setting them does not repaint.
    virtual bool GetZoomAndPan(double& zoom, double& x, double& y) const = 0;
    virtual void SetZoomAndPan(double zoom, double x, double y) = 0;
    // The pan offset, in the units of the zoom/pan stage; setting it does not repaint.
    virtual void GetPan(double& x, double& y) = 0;
    virtual void SetPan(double x, double y) = 0;
    // The zoom and pan held by the zoom/pan stage of the view's graph (in native-size display the
    // zoom and pan that show the same picture); 1 and (0, 0) without a graph.
    virtual void GetRoamingZoomPan(double& zoom, double& panX, double& panY) = 0;
    virtual void GetImageOrigin(double& x, double& y)
    {
        x = 0;
        y = 0;
    }
    // The image's pixels times its pixel spacing; false without an image or when either spacing
    // is 0 or less.
    [[nodiscard]] virtual bool GetPhysicalImageSize(zolib::Point2& size) = 0;
    // How far the pan moves so that the image keeps its anchor (the centre or the aligned edge)
    // when the zoom goes from `fromZoom` to `toZoom`, for the view's image, client rectangle and
    // alignment.
    virtual void GetReanchoringShift(double fromZoom, double toZoom, double& x, double& y) = 0;

    // --- Image roaming
    // Computes the roaming layout (mode 4) or the right-size roaming layout (mode 5); the view
    // reports its counts to the frame's zoom manager and reads the common maxima back.
    virtual void ComputeRoamingLayout(bool /*rightSize*/) {}
    // The view positions itself anew for roaming.
    virtual void PositionForRoaming() {}
};

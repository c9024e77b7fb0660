/*
 * The setters write the same fields the getters read, so a test can seed a zoom or pan before a
 * call and read back what the frames set afterwards. The zoom and pan setters leave no record;
 * only the mode change and the two roaming calls do, through the inherited Record.
 */
#pragma once
// The bitmap view of the frames' tests: the fake view with the zoom and pan of a bitmap view,
// which it answers from fields and records in `calls`. It answers as a bitmap view while
// `bitmapView` holds.
#include "frames/roles/IFrameBitmapView.h"
#include "tests/frames/fakes/FakeView.h"

#include <optional>
#include <string>

namespace framestest {

class FakeBitmapView : public FakeView, public IFrameBitmapView {
public:
    using FakeView::FakeView;

    bool bitmapView = true;
    bool exportView = false;
    bool imageGraph = false;
    double panX = 0;
    double panY = 0;
    // Kept apart from the plain zoom and pan: SetZoomAndPan and SetPan leave the roaming values as
    // they are, so a test sets these directly.
    double roamingZoom = 1;
    double roamingPanX = 0;
    double roamingPanY = 0;
    double originX = 0;
    double originY = 0;
    std::optional<zolib::Point2> physicalSize; // none: the image has no size in millimetres
    double shiftX = 0;
    double shiftY = 0;

    // With the flag off the caller gets null although the object is still of this class, which
    // lets one fake play a view of another kind.
    IFrameBitmapView* AsFrameBitmapView() override { return bitmapView ? this : nullptr; }
    IFrameView* AsFrameView() override { return this; }
    bool IsExportView() override { return exportView; }
    bool HasImageGraph() override { return imageGraph; }
    void SetZoomMode(int mode, bool apply) override
    {
        // The mode is stored whether or not it is applied; only the record differs. Mode 2 gives
        // "zoom mode 2, applied" with apply set and "zoom mode 2" without it.
        zoomMode = mode;
        Record("zoom mode " + std::to_string(mode) + (apply ? ", applied" : ""));
    }
    bool GetZoomAndPan(double& zoomOut, double& x, double& y) const override
    {
        zoomOut = zoom;
        x = panX;
        y = panY;
        return true;
    }
    void SetZoomAndPan(double zoomIn, double x, double y) override
    {
        zoom = zoomIn;
        panX = x;
        panY = y;
    }
    void GetPan(double& x, double& y) override
    {
        x = panX;
        y = panY;
    }
    void SetPan(double x, double y) override
    {
        panX = x;
        panY = y;
    }
    void GetRoamingZoomPan(double& zoomOut, double& x, double& y) override
    {
        zoomOut = roamingZoom;
        x = roamingPanX;
        y = roamingPanY;
    }
    void GetImageOrigin(double& x, double& y) override
    {
        x = originX;
        y = originY;
    }
    bool GetPhysicalImageSize(zolib::Point2& size) override
    {
        // Without a size the caller's point is left untouched, so only the return value tells that
        // it holds no answer.
        if (!physicalSize)
            return false;
        size = *physicalSize;
        return true;
    }
    // The two input values are ignored: the shift is whatever the test put in the fields, zero by
    // default.
    void GetReanchoringShift(double, double, double& x, double& y) override
    {
        x = shiftX;
        y = shiftY;
    }
    void ComputeRoamingLayout(bool rightSize) override
    {
        Record(rightSize ? "right-size roaming layout" : "roaming layout");
    }
    void PositionForRoaming() override { Record("position for roaming"); }
};

}

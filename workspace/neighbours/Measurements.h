#pragma once
// What the segments use of the measurements and the mouse tools: the calling thread's value-ratio
// measurement with its two measured regions, the frame's tools, and the measurement drawn or
// edited when its view or working area goes. The stand-in answers until measurements/ registers
// its services: each thread's value ratio holds no region, and no tool or measurement is told.
#include "app/core/ServiceSlot.h"
#include "core/geometry/Plane.h"

#include <memory>

class CWorkingAreaWnd;
class ISegmentView;

// One region measured in a view, on the plane the view showed.
class IMeasuredRegion {
public:
    virtual ~IMeasuredRegion() = default;
    // Whether the region has a valid position in the view.
    virtual bool AcceptsView(const ISegmentView& view) const = 0;
};

class IValueRatio {
public:
    struct Side {
        std::shared_ptr<IMeasuredRegion> region;
        ISegmentView* view = nullptr; // The views outlive the measurement's use of them.
        zolib::Plane plane;
    };
    virtual ~IValueRatio() = default;
    virtual bool IsClosed() const = 0;
    // Side 0 is A, side 1 is B.
    virtual Side GetSide(int side) const = 0;
    // Replaces the side whose region is the same object.
    virtual void SetSide(const std::shared_ptr<IMeasuredRegion>& region, ISegmentView* view) = 0;
};

namespace workspace {

class MeasurementServices {
public:
    virtual ~MeasurementServices() = default;

    // The calling thread's value-ratio measurement (made on first use).
    virtual IValueRatio& GetThreadValueRatio() = 0;
    // The thread's value-ratio measurement is shown the view (its ShowOnView).
    virtual void ShowValueRatioOnView(ISegmentView& view) = 0;
    // Every registered mouse tool gets the view (the tools handler's SetViewForAllTools).
    virtual void SetViewForAllTools(ISegmentView* view) = 0;
    // The measurement being drawn or edited ends (in that view, or in whichever view with null),
    // as before the panes that hold it are rebuilt.
    virtual void EndCurrentMeasurement(ISegmentView* view) = 0;
    // The measurement manager lets go of a working area that is hidden: the measurement being
    // drawn or edited in its selected view ends, the tool of that view starts over and every
    // view of its panes is cleaned up.
    virtual void ReleaseWorkingArea(CWorkingAreaWnd& area) = 0;
};

class MeasurementStandIn : public MeasurementServices {
public:
    // No value-ratio measurement runs before the measurement tools exist: each thread has one
    // that holds no region.
    IValueRatio& GetThreadValueRatio() override;
    void ShowValueRatioOnView(ISegmentView&) override {}
    void SetViewForAllTools(ISegmentView*) override {}
    void EndCurrentMeasurement(ISegmentView*) override {}
    void ReleaseWorkingArea(CWorkingAreaWnd&) override {}
};

// Null returns to the stand-in.
void SetMeasurementServices(std::unique_ptr<MeasurementServices> services);
MeasurementServices& GetMeasurementServices();
// A test's answers while the override lives.
app::ServiceOverride<MeasurementServices> OverrideMeasurementServices(MeasurementServices& services);
}

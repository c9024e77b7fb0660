#pragma once
// What the frames use of the measurement objects: a measurement's kind, the images and series it
// refers to, whether a view shows it, and placing it in a view. Until measurements/ registers the
// subsystem's services at start-up, no measurement exists, so nothing is asked of one.
#include "app/core/ServiceSlot.h"
#include "core/events/intrusive_ptr.h"
#include "platform/base/Types.h"
#include "platform/gdi/LogFont.h"

#include <array>

#include <functional>
#include <memory>
#include <string>
#include <vector>

class IFrameView;
class CMeasurement;
class IFramePane;
class Study_C;

namespace odm {
class SeriesBase_C;
}

// What the measurement display commands read of one measurement, all at one moment under the
// measurement's own lock.
struct MeasurementLook {
    COLORREF colour = 0; // the colour set, not one a view draws it in
    LOGFONTW labelFont{};
    std::array<bool, 6> valueSwitches{}; // SHOW_SIZE, SHOW_PERIMETER, SHOW_MIN, SHOW_MAX, SHOW_MEAN, SHOW_DEV
    bool locked = false;
    bool densityProfile = false;
    bool profileForView = false; // a density profile that holds its graph for the view asked about
    bool ctr = false;
};

class MeasurementObjectServices {
public:
    virtual ~MeasurementObjectServices() = default;

    // 0 drawn on images (one point group per image), 1 drawn on a plane; others are neither.
    virtual int GetKind(CMeasurement& measurement) = 0;
    // Runs `work` under the lock of the measurement's container.
    virtual void RunUnderContainerLock(CMeasurement& measurement, const std::function<void()>& work) = 0;
    // Whether every point group already has its image list.
    virtual bool HasAllGroupImageLists(CMeasurement& measurement) = 0;
    // The SOP Instance UIDs the measurement refers to, in its order.
    virtual std::vector<std::string> GetReferencedUIDs(CMeasurement& measurement) = 0;
    virtual int GetGroupCount(CMeasurement& measurement) = 0;
    // The series of a point group, or null.
    virtual utility::intrusive_ptr<odm::SeriesBase_C> GetGroupSeries(CMeasurement& measurement, int group) = 0;
    // The open study the measurement belongs to, or null.
    virtual utility::intrusive_ptr<Study_C> GetStudy(CMeasurement& measurement) = 0;
    // The measurement's visibility test for the view.
    virtual bool IsVisibleInView(CMeasurement& measurement, IFrameView& view) = 0;
    // Places the measurement in the pane's selected view: replaces a view of a class that cannot
    // show it, moves the view to the measurement's first image or plane. False when the view
    // cannot be made or refuses the selection.
    virtual bool ShowInView(CMeasurement& measurement, IFramePane& pane, IFrameView& view) = 0;
    // --- The measurement display commands
    // The measurement's look; whether a profile holds its graph is asked for `view` (none: no).
    virtual MeasurementLook ReadLook(CMeasurement& measurement, IFrameView* view) = 0;

    // --- Clearing and editing measurements -----------------------------------------------------
    // Whether the measurement carries its own pixel calibration.
    virtual bool HasOwnCalibration(CMeasurement& measurement) = 0;
    // Whether the measurement has points on what the view shows.
    virtual bool HasPointsOnView(CMeasurement& measurement, IFrameView& view) = 0;
};

// The subsystem's answers before it registers: no object, false, 0, no action; work to run under
// a container's lock runs at once. A partial implementation derives from it and overrides only
// what it answers.
class MeasurementObjectStandIn : public MeasurementObjectServices {
public:
    int GetKind(CMeasurement&) override { return 0; }
    void RunUnderContainerLock(CMeasurement&, const std::function<void()>& work) override { work(); }
    bool HasAllGroupImageLists(CMeasurement&) override { return false; }
    std::vector<std::string> GetReferencedUIDs(CMeasurement&) override { return {}; }
    int GetGroupCount(CMeasurement&) override { return 0; }
    utility::intrusive_ptr<odm::SeriesBase_C> GetGroupSeries(CMeasurement&, int) override;
    utility::intrusive_ptr<Study_C> GetStudy(CMeasurement&) override;
    bool IsVisibleInView(CMeasurement&, IFrameView&) override { return false; }
    bool ShowInView(CMeasurement&, IFramePane&, IFrameView&) override { return false; }
    // The measurement display commands.
    MeasurementLook ReadLook(CMeasurement&, IFrameView*) override { return {}; }

    // Clearing and editing measurements.
    bool HasOwnCalibration(CMeasurement&) override { return false; }
    bool HasPointsOnView(CMeasurement&, IFrameView&) override { return false; }
};

// Null returns to the stand-in.
void SetMeasurementObjectServices(std::unique_ptr<MeasurementObjectServices> services);
MeasurementObjectServices& GetMeasurementObjectServices();
// A test's answers while the override lives.
app::ServiceOverride<MeasurementObjectServices> OverrideMeasurementObjectServices(MeasurementObjectServices& services);

#pragma once
// What segments ask of the measurement tools: the calling thread's value-ratio measurement.
// The measurement subsystem registers its implementation at start-up; until then there is no
// measurement and the segment's calls do nothing.
#include "core/geometry/Plane.h"

#include <memory>

class ISegmentView;

// One region measured in a view, on the plane the view showed.
class IMeasuredRegion {
public:
    virtual ~IMeasuredRegion() = default;
    // Whether the region has a valid position in the view.
    [[nodiscard]] virtual bool AcceptsView(const ISegmentView& view) const = 0;
};

class IValueRatio {
public:
    struct Side {
        std::shared_ptr<IMeasuredRegion> region;
        ISegmentView* view = nullptr; // The views outlive the measurement's use of them.
        zolib::Plane plane;
    };
    virtual ~IValueRatio() = default;
    [[nodiscard]] virtual bool IsClosed() const = 0;
    // Side 0 is A, side 1 is B.
    [[nodiscard]] virtual Side GetSide(int side) const = 0;
    // Replaces the side whose region is the same object.
    virtual void SetSide(const std::shared_ptr<IMeasuredRegion>& region, ISegmentView* view) = 0;
};

class WorkspaceServices {
public:
    virtual ~WorkspaceServices() = default;
    // The calling thread's value-ratio measurement (made on first use).
    [[nodiscard]] virtual IValueRatio& GetThreadValueRatio() = 0;

    // Installs the services (null unregisters).
    static void Register(std::shared_ptr<WorkspaceServices> services);
    [[nodiscard]] static std::shared_ptr<WorkspaceServices> Get();
};

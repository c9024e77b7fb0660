#pragma once
// What the sections, section views and section lines use of the 3D views: a 3D view's side of the
// sections of its scene, which a section's highlight and move reach it through, its section of an
// index, the move of one of its sections by a section-line drag, and the box its rotation centre
// moves in, which clips the lines of its sections when they have no volume of their own. The
// stand-in answers until volume3d/ registers its services: no 3D view shows a section, has a
// section of any index or a rotation-centre box.
#include "app/core/ServiceSlot.h"
#include "core/geometry/Point3.h"

#include <array>
#include <memory>
#include <optional>

class IFrameView;

namespace mpr {

class CSection;
class SectionViewsOfSection;

class ThreeDViewServices {
public:
    virtual ~ThreeDViewServices() = default;

    // The side of the 3D view that shows sections; null when the view shows none.
    virtual SectionViewsOfSection* GetSectionViewsOf3DView(IFrameView& view3D) = 0;
    // The 3D view's section of index 0 to 2 (the view keeps it); null when it has none there.
    virtual CSection* GetSectionOf3DView(IFrameView& view3D, int index) = 0;
    // The eight corners of the 3D view's rotation-centre box in patient coordinates, in the
    // box's corner order; none without a volume.
    virtual std::optional<std::array<zolib::Point3, 8>> GetRotationCentreBox(IFrameView& view3D) = 0;
    // The 3D view's section moved to pass through a patient point, its offset clamped to the
    // scene box; true when the plane changed.
    virtual bool MoveSectionPlane(IFrameView& view3D, CSection& section, const zolib::Point3& point) = 0;
};

class ThreeDViewStandIn : public ThreeDViewServices {
public:
    SectionViewsOfSection* GetSectionViewsOf3DView(IFrameView&) override { return nullptr; }
    CSection* GetSectionOf3DView(IFrameView&, int) override { return nullptr; }
    std::optional<std::array<zolib::Point3, 8>> GetRotationCentreBox(IFrameView&) override { return std::nullopt; }
    bool MoveSectionPlane(IFrameView&, CSection&, const zolib::Point3&) override { return false; }
};

// Null returns to the stand-in.
void SetThreeDViewServices(std::unique_ptr<ThreeDViewServices> services);
ThreeDViewServices& GetThreeDViewServices();
// A test's answers while the override lives.
app::ServiceOverride<ThreeDViewServices> OverrideThreeDViewServices(ThreeDViewServices& services);

}

#pragma once
// What the sections and section views use of the 3D views: a 3D view's side of the sections of its
// scene, which a section's highlight and move reach it through. The stand-in answers until
// volume3d/ registers its services: no 3D view shows a section.
#include "app/core/ServiceSlot.h"

#include <memory>

class IFrameView;

namespace mpr {

class SectionViewsOfSection;

class ThreeDViewServices {
public:
    virtual ~ThreeDViewServices() = default;

    // The side of the 3D view that shows sections; null when the view shows none.
    virtual SectionViewsOfSection* GetSectionViewsOf3DView(IFrameView& view3D) = 0;
};

class ThreeDViewStandIn : public ThreeDViewServices {
public:
    SectionViewsOfSection* GetSectionViewsOf3DView(IFrameView&) override { return nullptr; }
};

// Null returns to the stand-in.
void SetThreeDViewServices(std::unique_ptr<ThreeDViewServices> services);
ThreeDViewServices& GetThreeDViewServices();
// A test's answers while the override lives.
app::ServiceOverride<ThreeDViewServices> OverrideThreeDViewServices(ThreeDViewServices& services);

}

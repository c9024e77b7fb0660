#pragma once
// What the sections and section views use of the 3D views: a 3D view's side of the sections of its
// scene, which a section's highlight and move reach it through, whether a view is a 3D view and
// whether it shows a series. The stand-in answers until volume3d/ registers its services: no view
// is a 3D view, none shows a series and none shows a section in 3D.
#include "app/core/ServiceSlot.h"

#include <memory>

class IFrameView;

namespace odm {
class SeriesBase_C;
}

namespace mpr {

class SectionViewsOfSection;

class ThreeDViewServices {
public:
    virtual ~ThreeDViewServices() = default;

    // The side of the 3D view that shows sections; null when the view shows none.
    virtual SectionViewsOfSection* GetSectionViewsOf3DView(IFrameView& view3D) = 0;
    // Whether the view is a 3D view; no view is one until the 3D views answer.
    virtual bool Is3DView(IFrameView& /*view*/) { return false; }
    // Whether the 3D view shows the series (its base series); false for a null series.
    virtual bool ShowsSeries(IFrameView& /*view3D*/, const odm::SeriesBase_C* /*series*/) { return false; }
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

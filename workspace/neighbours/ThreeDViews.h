#pragma once
// What the segments use of the 3D views: the 3D view made in place of a view. The stand-in answers
// until volume3d/ registers its services: no 3D view is made, and the view shows the selection's
// object itself.
#include "app/core/ServiceSlot.h"
#include "objectmodel/SeriesSubset.h"
#include "workspace/Forward.h"

#include <memory>

namespace workspace {

class ThreeDViewServices {
public:
    virtual ~ThreeDViewServices() = default;

    // A 3D view of the selection in place of `view` when its series can be shown in three
    // dimensions; null otherwise (the view then shows the selection's object and stays).
    virtual ISegmentView* Open3DViewInCell(ISegmentView& view, const ImageSelection& selection) = 0;
};

class ThreeDViewStandIn : public ThreeDViewServices {
public:
    ISegmentView* Open3DViewInCell(ISegmentView&, const ImageSelection&) override { return nullptr; }
};

// Null returns to the stand-in.
void SetThreeDViewServices(std::unique_ptr<ThreeDViewServices> services);
ThreeDViewServices& GetThreeDViewServices();
// A test's answers while the override lives.
app::ServiceOverride<ThreeDViewServices> OverrideThreeDViewServices(ThreeDViewServices& services);
}

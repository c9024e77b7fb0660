#include "mpr/sections/SectionViewsOfSection.h"

#include "frames/neighbours/ViewTypes.h"
#include "frames/roles/IFrameView.h"
#include "mpr/neighbours/ThreeDViews.h"

namespace mpr {

SectionViewsOfSection* FindSectionViewsOfSection(IFrameView& view)
{
    // The 3D views come later in the program: they answer through their services.
    if (frames::HasViewTypeBits(view.GetViewType(), frames::ViewType::ThreeD))
        return GetThreeDViewServices().GetSectionViewsOf3DView(view);
    return dynamic_cast<SectionViewsOfSection*>(&view);
}

}

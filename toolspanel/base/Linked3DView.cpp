#include "toolspanel/base/Linked3DView.h"

#include "frames/neighbours/ThreeDViews.h"
#include "frames/roles/IFrameView.h"
#include "views/base/CBaseView.h"
#include "views/neighbours/Sections.h"

namespace toolspanel {

namespace {

IFrameView* AsThreeD(IFrameView* view)
{
    return view != nullptr && view->As3DView() != nullptr ? view : nullptr;
}

}

IFrameView* Linked3DViewOf(IFrameView& view)
{
    // The section services answer for section views only; the 3D views' slot for image views.
    if (auto* base = dynamic_cast<CBaseView*>(&view)) {
        if (CBaseView* ofSection = views::GetSectionServices().GetLinked3DViewOfSection(*base))
            return AsThreeD(ofSection);
    }
    return AsThreeD(GetThreeDViewServices().GetLinked3DView(view));
}

}

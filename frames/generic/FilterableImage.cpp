/*
 * Picks the image by the view's type bits, in a fixed order of tests. The first matching kind
 * decides: if its context, section or reformation is missing, the result is null and no later kind
 * is tried.
 */
#include "frames/generic/FilterableImage.h"

#include "app/core/CViewContext.h"
#include "frames/neighbours/CurvedReformation.h"
#include "frames/neighbours/SectionViews.h"
#include "frames/neighbours/ViewTypes.h"
#include "frames/roles/IFrameView.h"
#include "objectmodel/Image.h"

namespace frames {

utility::intrusive_ptr<odm::Image> FilterableImageOf(IFrameView& view)
{
    const std::uint32_t type = view.GetViewType();
    if (HasViewTypeBits(type, ViewType::Image)) {
        CViewContext* context = view.GetViewContext();
        return context != nullptr ? context->GetCurrentImage() : nullptr;
    }
    if (HasViewTypeBits(type, ViewType::Section) || HasViewTypeBits(type, ViewType::CprTransversal)) {
        CSectionView* section = GetSectionViewServices().AsSectionView(view);
        return section != nullptr ? GetSectionViewServices().GetFirstSlice(*section) : nullptr;
    }
    // Compares the converted type for equality, where the tests above look for bits; transversal
    // views have already returned by then.
    if (ToViewType(type) == ViewType::CurvedReformation) {
        CCPRView* reformation = GetSectionViewServices().AsCprView(view);
        return reformation != nullptr ? GetCurvedReformationServices().GetCprImage(*reformation) : nullptr;
    }
    return nullptr;
}

}

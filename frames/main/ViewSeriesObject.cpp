#include "frames/main/ViewSeriesObject.h"

#include "app/core/CViewContext.h"
#include "frames/neighbours/ScreenSegments.h"
#include "frames/neighbours/ViewBase.h"
#include "frames/roles/IFrameSegment.h"
#include "objectmodel/Image.h"

namespace frames {

utility::intrusive_ptr<odm::SeriesBase_C> GetViewSeriesObject(CBaseView* view, bool sourceOfDerived)
{
    if (view == nullptr)
        return nullptr;
    ViewBaseServices& views = GetViewBaseServices();
    if (CViewContext* context = views.GetViewContext(*view)) {
        const utility::intrusive_ptr<odm::Image> image = sourceOfDerived ? context->GetCurrentImage() : nullptr;
        utility::intrusive_ptr<odm::SeriesBase_C> shown =
            image && image->HasSourceReferences()
                ? image->GetSourceSeries()
                : utility::dynamic_pointer_cast<odm::SeriesBase_C>(context->GetCurrentSeries());
        if (shown)
            return shown;
    }
    IFrameSegment* segment = views.GetSegment(*view);
    return segment != nullptr ? GetScreenSegmentServices().GetCurrentSeries(*segment) : nullptr;
}

}

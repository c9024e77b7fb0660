/*
 * Asks the view's context for a series first and turns to the view's segment only when the context
 * yields none.
 */
#include "frames/main/ViewSeriesObject.h"

#include "app/core/CViewContext.h"
#include "frames/neighbours/ScreenSegments.h"
#include "frames/roles/IFrameSegment.h"
#include "frames/roles/IFrameView.h"
#include "objectmodel/Image.h"

namespace frames {

utility::intrusive_ptr<odm::SeriesBase_C> GetViewSeriesObject(IFrameView* view, bool sourceOfDerived)
{
    if (view == nullptr)
        return nullptr;
    if (CViewContext* context = view->GetViewContext()) {
        // Without sourceOfDerived the image stays null, so the choice below goes straight to the
        // context's current series.
        const utility::intrusive_ptr<odm::Image> image = sourceOfDerived ? context->GetCurrentImage() : nullptr;
        utility::intrusive_ptr<odm::SeriesBase_C> shown =
            image && image->HasSourceReferences()
                ? image->GetSourceSeries()
                : utility::dynamic_pointer_cast<odm::SeriesBase_C>(context->GetCurrentSeries());
        // A derived image whose source series is null falls through to the segment; the context's
        // own series is not tried.
        if (shown)
            return shown;
    }
    IFrameSegment* segment = view->GetFrameSegment();
    return segment != nullptr ? GetScreenSegmentServices().GetCurrentSeries(*segment) : nullptr;
}

}

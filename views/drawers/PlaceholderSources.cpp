/*
 * Finds the series or image behind a view by asking at run time which interface the view
 * implements.
 */
#include "views/drawers/PlaceholderSources.h"

#include "app/core/CViewContext.h"
#include "objectmodel/Image.h"
#include "objectmodel/Series.h"
#include "views/base/CBaseView.h"
#include "views/image/CImageView.h"

namespace views {

utility::intrusive_ptr<odm::Series> SeriesShownIn(CBaseView* view)
{
    // dynamic_cast yields null for a null view as well as for a view of another type, so one test
    // covers both.
    auto* context = dynamic_cast<CViewContext*>(view);
    return context != nullptr ? context->GetShownObject(false) : nullptr;
}

utility::intrusive_ptr<odm::Image> ImageShownIn(CBaseView* view)
{
    auto* context = dynamic_cast<CViewContext*>(view);
    return context != nullptr ? context->GetCurrentImage() : nullptr;
}

utility::intrusive_ptr<odm::Image> ImageOfImageView(CBaseView* view)
{
    // The narrower cast is the point here: a view that is a CViewContext but no CImageView gives
    // null, although ImageShownIn may find an image for it.
    auto* imageView = dynamic_cast<CImageView*>(view);
    return imageView != nullptr ? imageView->GetCurrentImage() : nullptr;
}

}

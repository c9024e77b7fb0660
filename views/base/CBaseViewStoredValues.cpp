// The stored value range of what a view shows.
#include "views/base/CBaseView.h"

#include "app/core/CViewContext.h"
#include "objectmodel/Image.h"

namespace {

utility::intrusive_ptr<odm::Image> ShownImage(CBaseView& view)
{
    auto* context = dynamic_cast<CViewContext*>(&view);
    return context != nullptr ? context->GetCurrentImage() : nullptr;
}

}

double CBaseView::GetMinStoredValue()
{
    const utility::intrusive_ptr<odm::Image> image = ShownImage(*this);
    return image ? image->GetMinStoredValue(false) : 0;
}

double CBaseView::GetMaxStoredValue()
{
    const utility::intrusive_ptr<odm::Image> image = ShownImage(*this);
    return image ? image->GetMaxStoredValue(false) : 0;
}

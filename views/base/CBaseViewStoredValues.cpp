// The stored value range of what a view shows, and its modality values.
#include "views/base/CBaseView.h"

#include "app/core/CViewContext.h"
#include "objectmodel/Image.h"
#include "views/image/CImageView.h"

namespace {

using ImagePtr = utility::intrusive_ptr<odm::Image>;

// The image whose values the view shows when it shows no slab: the current image, or the image
// that replaced it (a subtraction of it, say) once the view shows that one in its place.
ImagePtr DisplayedImage(CBaseView& view)
{
    auto* context = dynamic_cast<CViewContext*>(&view);
    ImagePtr image = context != nullptr ? context->GetCurrentImage() : nullptr;
    if (image && image->HasLinkedImage())
        if (ImagePtr linked = image->GetLinkedImage())
            return linked;
    return image;
}

// The image view, when it shows a slab: the slab's values are then the graph's.
CImageView* SlabView(CBaseView& view)
{
    auto* imageView = dynamic_cast<CImageView*>(&view);
    return imageView != nullptr && imageView->ShowsSlab() ? imageView : nullptr;
}
}

double CBaseView::GetMinStoredValue()
{
    if (CImageView* slab = SlabView(*this))
        return slab->GetMinPixelValue();
    const ImagePtr image = DisplayedImage(*this);
    return image ? image->GetMinStoredValue(false) : 0;
}

double CBaseView::GetMaxStoredValue()
{
    if (CImageView* slab = SlabView(*this))
        return slab->GetMaxPixelValue();
    const ImagePtr image = DisplayedImage(*this);
    return image ? image->GetMaxStoredValue(false) : 0;
}

double CBaseView::ToModalityValue(double stored)
{
    // A slab's values take the view's rescale, which is the graph's while it shows one.
    if (SlabView(*this) == nullptr) {
        auto* context = dynamic_cast<CViewContext*>(this);
        const ImagePtr current = context != nullptr ? context->GetCurrentImage() : nullptr;
        const ImagePtr displayed = DisplayedImage(*this);
        if (displayed && displayed != current)
            return displayed->RescaleValue(stored, true, true);
    }
    return RescaleValue(stored);
}

// What the image view tells of the key object selections its images belong to.
#include "views/image/CImageView.h"

#include "objectmodel/Slice_C.h"
#include "workspace/segments/CSegment.h"

namespace {

bool HasKeyObjectLinks(const utility::intrusive_ptr<odm::Image>& image)
{
    // A null image, or one of another class, casts to null here and counts as having no links.
    const auto* slice = dynamic_cast<const Slice_C*>(image.get());
    return slice != nullptr && !slice->GetKeyObjectSelections().empty();
}

}

int CImageView::GetKeyObjectState()
{
    const ImagePtr current = GetCurrentImage();
    if (!current || current->HasSourceReferences())
        return 0;
    const CSegment* segment = GetSegment();
    // With a slab mode other than 0, one linked image in the view's image entry is enough for 2,
    // even if the current image itself has no link.
    if (segment != nullptr && segment->GetSlabMode() != 0) {
        for (const ImagePtr& image : GetImageEntryOfView())
            if (HasKeyObjectLinks(image))
                return 2;
        return 0;
    }
    return HasKeyObjectLinks(current) ? 2 : 0;
}

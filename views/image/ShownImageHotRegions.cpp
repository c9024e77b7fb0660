/*
 * Answers for whatever image the owning view shows, by handing the slice's graphic annotations to
 * the presentation state services. Each call fetches the image anew; none, or one that is not a
 * slice, gives no regions, no texts and no dropped highlight.
 */
#include "views/image/ShownImageHotRegions.h"

#include "objectmodel/Slice_C.h"
#include "views/image/CImageView.h"
#include "views/neighbours/PresentationStates.h"

namespace views {
namespace {

// The annotations belong to the slice; the reference keeps it alive through the call.
Slice_C* AsSlice(const utility::intrusive_ptr<odm::Image>& image)
{
    return dynamic_cast<Slice_C*>(image.get());
}

}

bool ShownImageHotRegions::HasRegions() const
{
    // A temporary reference is enough here, as the pointer is only compared with null.
    return AsSlice(m_owner.GetCurrentImage()) != nullptr;
}

std::vector<std::pair<std::wstring, std::wstring>> ShownImageHotRegions::GetTextsAt(CBaseView& view, POINT point,
                                                                                    bool& highlightChanged)
{
    const utility::intrusive_ptr<odm::Image> image = m_owner.GetCurrentImage();
    Slice_C* slice = AsSlice(image);
    // On this way out highlightChanged keeps the value the caller gave it.
    if (slice == nullptr)
        return {};
    return GetPresentationStateServices().HitTestFindings(slice->GetGraphicAnnotations(), view, point,
                                                          highlightChanged);
}

bool ShownImageHotRegions::DropHighlight()
{
    const utility::intrusive_ptr<odm::Image> image = m_owner.GetCurrentImage();
    Slice_C* slice = AsSlice(image);
    return slice != nullptr && GetPresentationStateServices().ClearActiveLayer(slice->GetGraphicAnnotations());
}

}

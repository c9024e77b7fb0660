// The frames' image-selection questions, answered by the selection rules of the views. The frames
// hold selections only by pointer; an empty selection reaches them as none.
#include "views/services/FrameViewServices.h"

#include "objectmodel/SeriesBase_C.h"
#include "views/base/BaseViewCast.h"
#include "views/image/CImageSelection.h"
#include "views/base/ViewSelection.h"

#include <cstdint>
#include <memory>
#include <utility>

namespace views {
namespace {

// Taken by value so that the subset can be moved into the shared selection. The series alone
// decides emptiness: a subset that names a series but holds nothing else still becomes a
// selection.
std::shared_ptr<CImageSelection> SharedUnlessEmpty(odm::SeriesSubset selection)
{
    if (!selection.series)
        return nullptr;
    return std::make_shared<CImageSelection>(std::move(selection));
}

}

std::shared_ptr<CImageSelection> FrameViewBaseServices::BuildImageSelection(
    int mode, const utility::intrusive_ptr<odm::SeriesBase_C>& series)
{
    // The `views::` qualifier is needed: inside this class the bare name would find the member
    // function, not the free one.
    return SharedUnlessEmpty(views::BuildImageSelection(static_cast<std::uint32_t>(mode), series));
}

bool FrameViewBaseServices::CanShowSelectionInViewMode(int mode, const CImageSelection& selection)
{
    return views::CanShowSelectionInViewMode(static_cast<std::uint32_t>(mode), selection);
}

odm::SeriesSubset FrameViewBaseServices::BuildKeySelection(int viewType,
                                                           const utility::intrusive_ptr<odm::SeriesBase_C>& series,
                                                           const std::vector<std::int32_t>& key)
{
    // This result skips SharedUnlessEmpty, so a caller recognises an empty one by its null series,
    // not by a null pointer.
    return views::BuildImageSelection(static_cast<std::uint32_t>(viewType), series, key);
}

odm::SeriesSubset FrameViewBaseServices::GetSelectionSubset(const CImageSelection& selection)
{
    // Returned by value, so the caller holds a SeriesSubset of its own.
    return selection;
}

bool FrameViewBaseServices::IsSameSelection(const CImageSelection& first, const CImageSelection& second)
{
    // Equality is that of the selections' own operator, not of their addresses.
    return first == second;
}

std::shared_ptr<CImageSelection> FrameViewBaseServices::GetVolumeSelectionForView(int viewType, IFrameView* view)
{
    return SharedUnlessEmpty(
        views::GetVolumeSelectionForView(static_cast<std::uint32_t>(viewType), views::BaseViewOf(view)));
}

}

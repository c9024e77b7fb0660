/*
 * Ties an image set to a key object selection and tells whether a series belongs to that
 * selection, within the study of the set's first image. The selection is read through
 * GetSelection, which copies the pointer under the set's lock, so callers can go on using it after
 * the lock is released.
 */
#include "presentation/keyobjects/CObjectSelectionImageSet.h"

#include "objectmodel/Image.h"
#include "objectmodel/SeriesBase_C.h"
#include "objectmodel/VirtualImage_C.h"
#include "presentation/keyobjects/KeyObjectSelection.h"
#include "studies/Study_C.h"

#include <utility>

namespace presentation {
namespace {

const odm::Series* SeriesOfSlice(const odm::VirtualSlice& slice)
{
    // The image decides when there is one, even if it has no series; the placeholder is asked only
    // without an image.
    if (const utility::intrusive_ptr<odm::Image> image = slice.GetImage())
        return image->GetSeries().get();
    if (const utility::intrusive_ptr<odm::VirtualImage_C> placeholder = slice.GetVirtualImage())
        return placeholder->GetSeries().get();
    return nullptr;
}

}

CObjectSelectionImageSet::CObjectSelectionImageSet(SelectionPtr selection, Filler filler)
    : CImageSet(std::move(filler)), m_selection(std::move(selection))
{
}

CObjectSelectionImageSet::CObjectSelectionImageSet(const CObjectSelectionImageSet& other)
    : CImageSet(), IObjectSelectionImageSet(), m_selection(other.GetSelection())
{
    CopyFrom(other);
}

CObjectSelectionImageSet::~CObjectSelectionImageSet() = default;

std::unique_ptr<CImageSet> CObjectSelectionImageSet::Clone() const
{
    // The copy constructor calls GetSelection on this set and locks it again, so the same thread
    // must be able to take the lock twice.
    const auto guard = Lock();
    return std::make_unique<CObjectSelectionImageSet>(*this);
}

bool CObjectSelectionImageSet::ContainsSeries(const odm::Series* series) const
{
    // The first image is read under the set's lock, the slices asked for after it is released.
    const utility::intrusive_ptr<odm::Image> first = GetImage(0);
    // An empty set has no first image, hence no study to search, and contains no series.
    if (first == nullptr || series == nullptr)
        return false;
    const utility::intrusive_ptr<kos::KeyObjectSelection> selection = kos::KeyObjectSelection::From(GetSelection());
    const kos::KeyObjectSelection::StudyPtr study = Study_C::OfImage(first.get());
    if (selection == nullptr || study == nullptr)
        return false;
    const kos::KeyObjectSelection::SliceContainerPtr slices = kos::GetKeyObjectVirtualSlices(selection, study);
    // Series are matched by address, not by UID.
    for (const odm::VirtualSlice& slice : slices->OwnElements())
        if (SeriesOfSlice(slice) == series)
            return true;
    return false;
}

CObjectSelectionImageSet::SelectionPtr CObjectSelectionImageSet::GetSelection() const
{
    const auto guard = Lock();
    return m_selection;
}

const void* CObjectSelectionImageSet::GetObjectSelection() const
{
    // The temporary pointer ends here, so the result stays valid only while this set or another
    // holder keeps the selection.
    return GetSelection().get();
}

}

// The mammography segment: the whole set split per mammogram and per tomosynthesis stack, one
// split set shown at a time.
#include "workspace/segments/CSegment_MammoImage.h"

#include "objectmodel/Image.h"
#include "workspace/segments/CImageSet.h"
#include "workspace/segments/MammographySplitSets.h"

#include <algorithm>

namespace {

// The image a selection is to show, held for the length of a scope and dropped on every path.
class MammoObjectOfSelection {
public:
    MammoObjectOfSelection(CSegment::ImagePtr& slot, const CSegment::ImagePtr& image) : m_slot(slot) { m_slot = image; }
    MammoObjectOfSelection(const MammoObjectOfSelection&) = delete;
    MammoObjectOfSelection& operator=(const MammoObjectOfSelection&) = delete;
    ~MammoObjectOfSelection() { m_slot = nullptr; }

private:
    CSegment::ImagePtr& m_slot;
};

}

CSegment_MammoImage::CSegment_MammoImage() = default;
CSegment_MammoImage::~CSegment_MammoImage() = default;

std::uint64_t CSegment_MammoImage::GetCurrentSetIndex() const
{
    // An empty split list means the whole set is shown, reported as set 0 of 1.
    return m_splitSets.empty() ? 0 : m_currentSet;
}

std::uint64_t CSegment_MammoImage::GetSetCount() const
{
    return m_splitSets.empty() ? 1 : m_splitSets.size();
}

std::int32_t CSegment_MammoImage::GetSegmentType() const
{
    return 1;
}

CImageSet& CSegment_MammoImage::GetCurrentImageSet()
{
    if (m_splitSets.empty())
        return GetImageSet();
    // The empty case has to return first, because size() - 1 would wrap around on an empty list.
    // The clamp turns an index past the end into the last split set.
    return *m_splitSets[std::min<std::size_t>(m_currentSet, m_splitSets.size() - 1)];
}

const CImageSet& CSegment_MammoImage::GetCurrentImageSetConst() const
{
    if (m_splitSets.empty())
        return GetImageSetConst();
    return *m_splitSets[std::min<std::size_t>(m_currentSet, m_splitSets.size() - 1)];
}

// ------------------------------------------------------------------ content

CSegment::ImagePtr CSegment_MammoImage::CopyImageSetFrom(const CImageSet& source, ImagePtr object, bool firstImage)
{
    // The base copy runs first, since the split is built from GetImageSet().
    object = CSegment_Image::CopyImageSetFrom(source, std::move(object), firstImage);
    RebuildSplitSets();
    if (!object) {
        // Without an object from the base, the image held by a running SetImageSelection picks the
        // split set; the result stays null.
        if (m_objectOfSelection)
            ShowSplitSetOf(m_objectOfSelection);
        return object;
    }
    // With firstImage the caller gets the start of the split set holding the object: if the object
    // is third in set 2, set 2 becomes current and its image 0 is returned. An object found in no
    // split set is returned as it is, with set 0 current.
    if (ShowSplitSetOf(object) && firstImage)
        return GetCurrentImageSetConst().GetImage(0);
    return object;
}

void CSegment_MammoImage::SetImageSelection(const ImageSelection& selection, bool notify, const ImagePtr& image,
                                            PackedPosition viewPosition, const FusionSettings* fusion, bool keep,
                                            std::int32_t slabMode, double thickness, bool flag)
{
    // Dropping the old split makes GetCurrentImageSet fall back to the whole set until
    // RebuildSplitSets runs again.
    m_splitSets.clear();
    m_currentSet = 0;
    const MammoObjectOfSelection showing(m_objectOfSelection, image);
    CSegment_Image::SetImageSelection(selection, notify, image, viewPosition, fusion, keep, slabMode, thickness, flag);
}

void CSegment_MammoImage::RebuildImageSet()
{
    // Resplitting comes first, so that the base looks up positions with the new split in place.
    ResplitStayingOnShownSet();
    CSegment_Image::RebuildImageSet();
}

void CSegment_MammoImage::RefreshImageSet()
{
    ResplitStayingOnShownSet();
    CSegment_Image::RefreshImageSet();
}

// ------------------------------------------------------------------ the split sets

void CSegment_MammoImage::RebuildSplitSets()
{
    m_currentSet = 0;
    m_splitSets = BuildMammographySplitSets(GetImageSet());
}

void CSegment_MammoImage::ResplitStayingOnShownSet()
{
    // The set is remembered by its first image, since its index may shift: if set 0 of three
    // disappears in the refresh, the former set 2 is found again at index 1.
    const ImagePtr shown = GetCurrentImageSetConst().GetImage(0);
    GetImageSet().Refresh();
    RebuildSplitSets();
    if (shown)
        ShowSplitSetOf(shown);
}

// Picks the first split set that contains the image; when none does, returns false and leaves the
// current index alone.
bool CSegment_MammoImage::ShowSplitSetOf(const ImagePtr& image)
{
    for (std::size_t index = 0; index < m_splitSets.size(); ++index) {
        if (m_splitSets[index]->IndexOf(image) != CImageSet::kNoIndex) {
            m_currentSet = index;
            return true;
        }
    }
    return false;
}

void CSegment_MammoImage::EraseSplitSet(std::size_t index)
{
    if (index >= m_splitSets.size())
        return;
    m_splitSets.erase(m_splitSets.begin() + static_cast<std::ptrdiff_t>(index));
    // Keeps the same set shown when an earlier one goes: with set 2 current, erasing set 0 makes
    // it set 1. Erasing set 2 itself leaves the index, which now names the set that followed.
    if (index < m_currentSet)
        --m_currentSet;
    // The displayed set went at the end: the last set is shown, the whole set when none is left.
    if (m_currentSet >= m_splitSets.size())
        m_currentSet = m_splitSets.empty() ? 0 : m_splitSets.size() - 1;
}

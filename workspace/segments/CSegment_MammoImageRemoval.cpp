// The mammography segment when images or a study leave the open studies: the split sets lose
// them as the whole set does, and a split set left empty goes.
#include "workspace/segments/CSegment_MammoImage.h"

#include "objectmodel/Image.h"
#include "workspace/segments/CImageSet.h"

namespace {

// The cells laid out anew over the displayed set: on the same set the window stays where it was,
// another set is shown from its start.
void LayOutDisplayedMammoSet(CSegment& segment, bool sameSet)
{
    PackedPosition position = segment.RebuildPositionTable(-1, false);
    if (sameSet)
        position = segment.GetScrollPosition();
    else if (position.IsNone())
        position = segment.GetDefaultStartPosition();
    segment.SetScrollOffset(position, {0, 0});
}

}

bool CSegment_MammoImage::ContainsSeries(const odm::Series* series) const
{
    return GetImageSetConst().ContainsSeries(series);
}

bool CSegment_MammoImage::ContainsImage(const ImagePtr& image) const
{
    return GetImageSetConst().ContainsImage(image);
}

bool CSegment_MammoImage::ContainsStudy(const std::string& studyInstanceUid) const
{
    return GetImageSetConst().ContainsStudy(studyInstanceUid);
}

bool CSegment_MammoImage::OnImageRemoved(const ImagePtr& image)
{
    // The 2D segment takes the image out of the displayed set and brings the views up to date.
    const bool filled = CSegment_Image::OnImageRemoved(image);
    if (m_splitSets.empty() || !ContainsImage(image))
        return filled;
    GetImageSet().RemoveImage(image);
    for (std::size_t index = 0; index < m_splitSets.size();) {
        CImageSet& set = *m_splitSets[index];
        if (index == m_currentSet || set.RemoveImage(image) == CImageSet::kNoIndex || !set.IsEmpty()) {
            ++index;
            continue;
        }
        EraseSplitSet(index);
    }
    // The 2D answer counted the whole set while it still held the image.
    return filled && HasImages();
}

bool CSegment_MammoImage::OnStudyClosing(const std::string& studyInstanceUid)
{
    // The 2D segment takes the study's images out of the whole set.
    const bool filled = CSegment_Image::OnStudyClosing(studyInstanceUid);
    bool refresh = false;
    bool displayedGone = false;
    for (std::size_t index = 0; index < m_splitSets.size();) {
        CImageSet& set = *m_splitSets[index];
        if (!set.ContainsStudy(studyInstanceUid)) {
            ++index;
            continue;
        }
        const bool displayed = index == m_currentSet;
        if (set.RemoveStudy(studyInstanceUid) != 0) {
            refresh = refresh || displayed;
            ++index;
            continue;
        }
        displayedGone = displayedGone || displayed;
        EraseSplitSet(index);
        refresh = true;
    }
    if (refresh) {
        LayOutDisplayedMammoSet(*this, !displayedGone);
        UpdateAllViews(false, false);
    }
    return filled;
}

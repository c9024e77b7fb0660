// The 2D image segment's content changes: a new selection, taking over another segment, images
// and studies that leave the open studies, rebuilding the image set, the display mode, leaving a
// linked pair and changed registrations.
#include "workspace/segments/CSegment_Image.h"

#include "objectmodel/Image.h"
#include "objectmodel/SeriesBase_C.h"
#include "settings/CachedGetters.h"
#include "workspace/segments/CSegment_MPR.h"
#include "workspace/segments/ISegmentImageView.h"
#include "workspace/segments/ISegmentView.h"

namespace {

// Sets a flag for the length of a scope, on every path out of it.
class ImageSegmentFlagScope {
public:
    ImageSegmentFlagScope(bool& flag, bool value) : m_flag(flag) { m_flag = value; }
    ImageSegmentFlagScope(const ImageSegmentFlagScope&) = delete;
    ImageSegmentFlagScope& operator=(const ImageSegmentFlagScope&) = delete;
    ~ImageSegmentFlagScope() { m_flag = false; }

private:
    bool& m_flag;
};

// The object an image view shows, or null for any other view.
CSegment::ImagePtr ImageSegmentShownObject(const ISegmentView* view)
{
    const auto* imageView = dynamic_cast<const ISegmentImageView*>(view);
    return imageView ? imageView->GetShownImage() : nullptr;
}

}

void CSegment_Image::SetImageSelection(const ImageSelection& selection, bool notify, const ImagePtr& image,
                                       PackedPosition viewPosition, const FusionSettings* fusion, bool keep,
                                       std::int32_t slabMode, double thickness, bool flag)
{
    const ImageSegmentFlagScope changing(m_seriesChanging, selection.series != GetSeries());
    CSegmentWithImageSet::SetImageSelection(selection, notify, image, viewPosition, fusion, keep, slabMode, thickness,
                                            flag);
}

void CSegment_Image::CopyFrom(const CSegment& other, bool rereadSlab)
{
    // The fusion and mammography segments are 2D segments too.
    if (const auto* image = dynamic_cast<const CSegment_Image*>(&other)) {
        m_seriesChanging = image->m_seriesChanging;
        // The MPR segments pinned out of the other segment now belong to this one.
        m_mprSegments = image->m_mprSegments;
        for (CSegment* segment : m_mprSegments)
            if (auto* mpr = dynamic_cast<CSegment_MPR*>(segment))
                mpr->SetSourceSegment(this);
    }
    CSegmentWithImageSet::CopyFrom(other, rereadSlab);
}

bool CSegment_Image::OnImageRemoved(const ImagePtr& image)
{
    if (!ContainsImage(image))
        return true;
    if (m_primarySegment && IsSynchronised()) {
        // A follower keeps its place in the group: it takes a copy without the image.
        const std::unique_ptr<CImageSet> copy = GetImageSet().Clone();
        copy->RemoveImage(image);
        ImagePtr nothing;
        SetImageSet(copy.get(), {0, 0}, nothing, m_slabMode, m_slabThickness, false);
        UpdateSliceOrder();
        UpdateAllViews(false, false);
        return true;
    }
    if (RemoveImageFromSet(image) != -1)
        UpdateAllViews(false, false);
    return HasImages();
}

bool CSegment_Image::OnStudyClosing(const std::string& studyInstanceUid)
{
    if (m_primarySegment && IsSynchronised()) {
        UpdateSliceOrder();
        UpdateAllViews(false, false);
        return false;
    }
    if (!ContainsStudy(studyInstanceUid))
        return true;
    const std::int32_t remaining = RemoveStudyFromSet(studyInstanceUid);
    if (remaining != 0)
        UpdateAllViews(false, false);
    return remaining != 0;
}

void CSegment_Image::RebuildImageSet()
{
    const CinePause paused = PauseCine();
    PackedPosition gridPosition;
    const ISegmentView* reference = GetActiveView(true, &gridPosition);
    const ImagePtr object = ImageSegmentShownObject(reference);
    CSegmentWithImageSet::RebuildImageSet();
    if (object) {
        const PackedPosition position = GetPositionOfImage(object);
        if (!position.IsNone())
            SetScrollOffset(position, gridPosition);
    }
    if (m_primarySegment && IsSynchronised())
        UpdateSliceOrder();
    UpdateAllViews(false, false);
}

void CSegment_Image::SetDisplayMode(SegmentDisplayMode mode)
{
    const SegmentDisplayMode oldMode = m_displayMode;
    // The view whose object stays in place: the selected view when it shows something, else the
    // first one at or after the scroll position that shows something, else the first one there.
    ISegmentView* reference = GetSelectedView(nullptr, false);
    if (!dynamic_cast<ISegmentImageView*>(reference) || reference->IsEmpty()) {
        reference = GetViewAtOrAfter(true, nullptr);
        if (!dynamic_cast<ISegmentImageView*>(reference))
            reference = GetViewAtOrAfter(false, nullptr);
        if (!dynamic_cast<ISegmentImageView*>(reference))
            reference = nullptr;
    }
    const ImagePtr object = ImageSegmentShownObject(reference);

    CSegmentWithImageSet::SetDisplayMode(mode);

    if (!m_primarySegment || !IsSynchronised()) {
        if (!reference)
            return;
        // The view's place in the new layout (the first place when the layout left it out).
        PackedPosition gridPosition = GetViewGridPosition(reference);
        if (gridPosition.IsNone())
            gridPosition = {0, 0};
        const PackedPosition position = GetPositionOfImage(object);
        if (!position.IsNone())
            SetScrollOffset(position, gridPosition);
        if (oldMode == SegmentDisplayMode::Matrix && m_displayMode == SegmentDisplayMode::Stack)
            UpdateSelectionKeyFromColumn();
        OnScrollPositionChanged();
    }
    SendImagesChanged();
}

void CSegment_Image::Unlink()
{
    m_sliceOrder.clear();
    m_sliceOrderPlanes.clear();
    CSegmentWithImageSet::Unlink();
}

bool CSegment_Image::OnCorrelationsChanged(bool quiet)
{
    // Structures drawn from correlated series follow the new registrations.
    if (Settings::Get3DViewShowVoisFromCorrelatedSeries() && !quiet) {
        for (const auto& entry : m_viewGrid) {
            if (entry.first->HasWindow())
                entry.first->Invalidate(FALSE);
        }
    }
    return true;
}

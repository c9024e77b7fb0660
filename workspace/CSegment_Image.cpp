// The 2D image segment's panes, views, queries and content operations.
#include "workspace/CSegment_Image.h"

#include "objectmodel/Image.h"

CSegment_Image::CSegment_Image() = default;
CSegment_Image::~CSegment_Image() = default;

// This number matches CSegmentManager::GetDefaultSegmentKind; the two must change together if 2D
// image segments are to stay the default.
std::int32_t CSegment_Image::GetSegmentType() const
{
    return 0;
}

ISegmentView* CSegment_Image::CreateView(ISegmentPane&, std::int32_t)
{
    return nullptr;
}

void CSegment_Image::SetPanes(const std::vector<ISegmentPane*>& panes)
{
    // The base class name is needed in this and the other forwarding calls: without it the method
    // would call itself without end. The 2D segment adds no step of its own before or after the
    // base class's work.
    CSegmentWithImageSet::SetPanes(panes);
}

void CSegment_Image::RemovePane(ISegmentPane* pane, bool releaseWhenEmpty)
{
    // The flag goes on unchanged, so what happens when the last pane leaves is decided in the base
    // class.
    CSegmentWithImageSet::RemovePane(pane, releaseWhenEmpty);
}

void CSegment_Image::AdoptView(ISegmentView* view)
{
    CSegmentWithImageSet::AdoptView(view);
}

void CSegment_Image::OnViewPinnedAway(ISegmentView* view)
{
    CSegmentWithImageSet::OnViewPinnedAway(view);
}

void CSegment_Image::ClearIfNoViews()
{
    CSegmentWithImageSet::ClearIfNoViews();
}

void CSegment_Image::Clear()
{
    CSegmentWithImageSet::Clear();
}

bool CSegment_Image::IsViewEmpty(const ISegmentView* view) const
{
    // The base class alone decides what counts as empty; a test special to 2D views would have to
    // be combined with its answer here.
    return CSegmentWithImageSet::IsViewEmpty(view);
}

bool CSegment_Image::IsViewShowingLocalizer(const ISegmentView* view) const
{
    return CSegmentWithImageSet::IsViewShowingLocalizer(view);
}

std::int32_t CSegment_Image::GetScrollStep(const ISegmentView* view, std::int32_t kind) const
{
    return CSegmentWithImageSet::GetScrollStep(view, kind);
}

std::int32_t CSegment_Image::GetImageCount() const
{
    // The set counts in unsigned 32-bit numbers while segments report a signed one. A count of 12
    // stays 12, but one above 2147483647 would not fit the result.
    return static_cast<std::int32_t>(GetImageSetConst().GetCount());
}

CSegment::ImagePtr CSegment_Image::GetImageAtPosition(PackedPosition) const
{
    return nullptr;
}

// On false the plane is left as the caller passed it, so the result must be tested before the
// plane is used. The same holds for GetImagePlaneOfView.
bool CSegment_Image::GetImagePlaneAtPosition(PackedPosition, zolib::Plane&) const
{
    return false;
}

bool CSegment_Image::GetImagePlaneOfView(const ISegmentView*, zolib::Plane&) const
{
    return false;
}

bool CSegment_Image::GetImageViewSettings(const ImagePtr& image, ImageData::ViewSettings& settings) const
{
    return CSegmentWithImageSet::GetImageViewSettings(image, settings);
}

bool CSegment_Image::RefusesSynchronisation(std::int32_t syncType) const
{
    return CSegmentWithImageSet::RefusesSynchronisation(syncType);
}

PointDistance CSegment_Image::GetPointDistanceInView(const ISegmentView* view, const zolib::Point3& point) const
{
    return CSegmentWithImageSet::GetPointDistanceInView(view, point);
}

bool CSegment_Image::IsPointInCellRange(const ISegmentView* view, const zolib::Point3& point) const
{
    return CSegmentWithImageSet::IsPointInCellRange(view, point);
}

// Nine arguments are handed on in the order they arrive. The flags, the slab mode and the
// thickness convert to one another implicitly, so two of them swapped would still compile; check
// the order against the base class when changing the signature.
void CSegment_Image::SetImageSelection(const ImageSelection& selection, bool notify, const ImagePtr& image,
                                       PackedPosition viewPosition, const FusionSettings* fusion, bool keep,
                                       std::int32_t slabMode, double thickness, bool flag)
{
    CSegmentWithImageSet::SetImageSelection(selection, notify, image, viewPosition, fusion, keep, slabMode, thickness,
                                            flag);
}

void CSegment_Image::CopyFrom(const CSegment& other, bool rereadSlab)
{
    CSegmentWithImageSet::CopyFrom(other, rereadSlab);
}

bool CSegment_Image::OnImageRemoved(const ImagePtr& image)
{
    // The base class's result is returned as it is, here and in OnStudyClosing, so callers see no
    // difference between a 2D segment and its base.
    return CSegmentWithImageSet::OnImageRemoved(image);
}

bool CSegment_Image::OnStudyClosing(const std::string& studyInstanceUid)
{
    return CSegmentWithImageSet::OnStudyClosing(studyInstanceUid);
}

void CSegment_Image::RebuildImageSet()
{
    CSegmentWithImageSet::RebuildImageSet();
}

void CSegment_Image::SetDisplayMode(std::int32_t mode)
{
    CSegmentWithImageSet::SetDisplayMode(mode);
}

void CSegment_Image::Unlink()
{
    CSegmentWithImageSet::Unlink();
}

bool CSegment_Image::OnCorrelationsChanged(bool quiet)
{
    return CSegmentWithImageSet::OnCorrelationsChanged(quiet);
}

// Only a synchronised follower orders its slices anew; that comes with synchronisation.
void CSegment_Image::UpdateSliceOrder() {}

// Both the found image and anything put into slabImages come from the base class; the pointer is
// passed on without a null test here.
CSegment::ImagePtr CSegment_Image::FindSliceNearPlane(const zolib::Plane& plane,
                                                      std::vector<ImagePtr>* slabImages) const
{
    return CSegmentWithImageSet::FindSliceNearPlane(plane, slabImages);
}

// The list is returned by value, so a caller can loop over it without a null test, and changing it
// does not affect the segment.
std::vector<CSegment*> CSegment_Image::GetMprSegments() const
{
    return {};
}

void CSegment_Image::AddMprSegment(CSegment*) {}
void CSegment_Image::RemoveMprSegment(CSegment*) {}

bool CSegment_Image::HasMprSegment(const CSegment*) const
{
    return false;
}

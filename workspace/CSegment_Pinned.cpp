// The pinned segment: its identity, its one view and its positions.
#include "workspace/CSegment_Pinned.h"

CSegment_Pinned::CSegment_Pinned() {}

CSegment_Pinned::~CSegment_Pinned() {}

// A fixed number for every pinned segment that does not override it; CSegment_MammoImage answers
// 1.
std::int32_t CSegment_Pinned::GetSegmentType() const
{
    return 5;
}

// Makes no view for any pane or kind, so a caller must be ready for null. A view made elsewhere
// comes in through AdoptView.
ISegmentView* CSegment_Pinned::CreateView(ISegmentPane&, std::int32_t)
{
    return nullptr;
}

void CSegment_Pinned::AdoptView(ISegmentView* view)
{
    CSegmentWithImageSet::AdoptView(view);
}

void CSegment_Pinned::OnViewPinnedAway(ISegmentView* view)
{
    CSegmentWithImageSet::OnViewPinnedAway(view);
}

// The panes are ignored. CSegment_MPR::SetPanes forwards to this method, so it has no effect there
// either.
void CSegment_Pinned::SetPanes(const std::vector<ISegmentPane*>&) {}

void CSegment_Pinned::RemovePane(ISegmentPane*, bool) {}

// Losing its views does not empty the segment; Clear does that through the base.
void CSegment_Pinned::ClearIfNoViews() {}

void CSegment_Pinned::RebuildViewMap(bool restorePosition)
{
    CSegmentWithImageSet::RebuildViewMap(restorePosition);
}

void CSegment_Pinned::Clear()
{
    CSegmentWithImageSet::Clear();
}

void CSegment_Pinned::UpdateSliceOrder() {}

void CSegment_Pinned::SetPaneGrid(std::int32_t, std::int32_t, std::int32_t) {}

void CSegment_Pinned::AddMprSegment(CSegment*) {}

void CSegment_Pinned::RemoveMprSegment(CSegment*) {}

// Answers null for every plane and never writes to the list, so a caller's vector keeps whatever
// it held before.
CSegment::ImagePtr CSegment_Pinned::FindSliceNearPlane(const zolib::Plane&, std::vector<ImagePtr>*) const
{
    return nullptr;
}

bool CSegment_Pinned::RefusesSynchronisation(std::int32_t) const
{
    return true;
}

// A count of 0 agrees with GetImageAtPosition, which has no image at any position: a loop bounded
// by this count never asks for one.
std::int32_t CSegment_Pinned::GetImageCount() const
{
    return 0;
}

std::int32_t CSegment_Pinned::GetColumnLength(std::int32_t column) const
{
    return CSegmentWithImageSet::GetColumnLength(column);
}

PackedPosition CSegment_Pinned::GetViewPosition(const ISegmentView* view) const
{
    return CSegmentWithImageSet::GetViewPosition(view);
}

CSegment::ImagePtr CSegment_Pinned::GetImageAtPosition(PackedPosition) const
{
    return nullptr;
}

// The plane is left unwritten, so it must not be read after a false result. GetImagePlaneOfView
// follows the same rule.
bool CSegment_Pinned::GetImagePlaneAtPosition(PackedPosition, zolib::Plane&) const
{
    return false;
}

bool CSegment_Pinned::GetImagePlaneOfView(const ISegmentView*, zolib::Plane&) const
{
    return false;
}

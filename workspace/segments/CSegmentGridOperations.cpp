// The small operations on a segment's grid and link flags: the display mode, which views the
// segment takes, invalidating its views and the grid and link predicates.
#include "workspace/segments/CSegment.h"

#include "frames/neighbours/ViewTypes.h"
#include "workspace/segments/ISegmentImageView.h"
#include "workspace/segments/ISegmentView.h"

namespace {

constexpr std::int32_t kPairMemberFlag = 0x1;
constexpr std::int32_t kLinkedPairFlags = 0x3;
constexpr std::int32_t kCprPairFlags = 0x7;

}

void CSegment::SetDisplayMode(SegmentDisplayMode mode)
{
    // A matrix lays out columns of its own: it leaves its synchronisation rather than follow.
    const bool linked = IsSynchronised() || IsLinkedPair();
    if (mode == SegmentDisplayMode::Matrix && linked)
        MarkUnsynced();
    m_displayMode = mode;
    RebuildPositionTable(-1, false);
    RebuildViewMap(true);
    if (mode != SegmentDisplayMode::Matrix && linked)
        Resynchronise(PackedPosition::None(), PackedPosition::None());
}

bool CSegment::AcceptsView(const ISegmentView* view) const
{
    if (!view)
        return false;
    const std::int32_t kind = view->GetViewKind();
    switch (GetSegmentType()) {
    case 0:
        return frames::ToViewType(kind) == frames::ViewType::Image;
    case 1: {
        const auto* imageView = dynamic_cast<const ISegmentImageView*>(view);
        return frames::ToViewType(kind) == frames::ViewType::Image && imageView && imageView->IsInMammoFrame();
    }
    case 2:
        return frames::ToViewType(kind) == frames::ViewType::Section;
    case 3:
        return frames::ToViewType(kind) == frames::ViewType::FusionImage;
    case 4:
        return frames::ToViewType(kind) == frames::ViewType::FusionSection;
    case 5:
        return true;
    default:
        return false;
    }
}

bool CSegment::IsInsideGrid(PackedPosition gridPosition) const
{
    return gridPosition.column >= 0 && gridPosition.column < m_gridSize.column && gridPosition.row >= 0 &&
           gridPosition.row < m_gridSize.row;
}

void CSegment::InvalidateViews(bool /*erase*/)
{
    // A view's invalidation always erases its background.
    for (const auto& entry : m_viewGrid) {
        if (entry.first->HasWindow())
            entry.first->Invalidate(FALSE);
    }
}

void CSegment::RemoveViewFromGrid(const ISegmentView* view)
{
    m_viewGrid.erase(const_cast<ISegmentView*>(view));
}

bool CSegment::IsPairMember() const
{
    return (m_linkFlags & kPairMemberFlag) == kPairMemberFlag;
}

bool CSegment::IsLinkedPair() const
{
    return (m_linkFlags & kLinkedPairFlags) == kLinkedPairFlags;
}

bool CSegment::IsCprPair() const
{
    return (m_linkFlags & kCprPairFlags) == kCprPairFlags;
}

bool CSegment::IsOtherLinkedPair() const
{
    return IsLinkedPair() && !IsCprPair();
}

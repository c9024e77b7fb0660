// The jumps of the segment's window over its position table to either end of the stack and to
// the point the user selected, and the questions a synchronised or paired segment asks about
// its own images and views.
#include "app/state/Global_C.h"
#include "objectmodel/Image.h"
#include "workspace/segments/CImageSet.h"
#include "workspace/segments/CSegment.h"
#include "workspace/segments/ISegmentPane.h"
#include "workspace/segments/ISegmentView.h"

#include <vector>

void CSegment::ScrollToStart()
{
    if (CanScrollBack())
        JumpToScrollEnd(false);
}

void CSegment::ScrollToEnd()
{
    if (CanScrollForward())
        JumpToScrollEnd(true);
}

void CSegment::JumpToScrollEnd(bool toEnd)
{
    const CinePause paused = PauseCine();
    PackedPosition gridPosition;
    ISegmentView* view = GetSelectedView(&gridPosition, true);
    if (m_primarySegment && view)
        BecomePrimary(gridPosition, GetViewPosition(view));

    if (!toEnd) {
        m_scrollPosition.row = 0;
    } else {
        // A stack ends with its last image in the last view; a matrix with its last row of cells
        // in the last grid row.
        const std::int32_t rows =
            m_displayMode == SegmentDisplayMode::Stack ? GetColumnLength(m_scrollPosition.column) : m_tableRows;
        m_scrollPosition.row = rows - m_gridSize.row;
    }

    FollowScrollMove(view);
}

void CSegment::GoToSelectedPoint()
{
    // A synchronised secondary goes where its primary takes it.
    if (m_primarySegment && IsSynchronised())
        return;
    Global_C* global = Global_C::Existing();
    if (!global)
        return;
    const Global_C::PointSelection selection = global->GetPointSelection();
    const PackedPosition position = FindPosition(selection);
    if (position.IsNone())
        return;
    if (FindView({position.column - m_scrollPosition.column, position.row - m_scrollPosition.row})) {
        // A view shows the point's cell: only the point's mark moves.
        InvalidateViews(false);
        return;
    }
    SetScrollOffset(position, {0, 0});
    OnScrollPositionChanged();
}

bool CSegment::IsClosestImageToPoint(const zolib::Point3& point, const ImagePtr& image, double& distance) const
{
    // Asked for every registration point on every paint: the entries are read in place under the
    // set's lock rather than copied out.
    const CImageSet& set = GetCurrentImageSetConst();
    const auto lock = set.Lock();
    std::vector<CImageSet::ITEM>& entries = set.EntriesLocked();
    zolib::Plane plane;
    if (entries.empty() || !image || !GetImagePlane(image, plane))
        return false;
    distance = plane.DistanceTo(point);
    if (distance == 0.0)
        return true;
    for (CImageSet::ITEM& entry : entries) {
        entry.Refresh();
        zolib::Plane otherPlane;
        if (entry.image != image && GetImagePlane(entry.image, otherPlane) && otherPlane.DistanceTo(point) < distance)
            return false;
    }
    return true;
}

void CSegment::GetPairedViewRow(PackedPosition& gridPosition) const
{
    const ISegmentView* wanted = FindView(gridPosition);
    if (!wanted)
        return;
    std::int32_t row = 0;
    for (std::size_t paneIndex = 0; paneIndex < m_panes.size(); ++paneIndex) {
        const ISegmentPane* pane = m_panes[paneIndex];
        if (!pane)
            continue;
        const ISegmentPane* opposite = m_primarySegment && paneIndex < m_primarySegment->m_panes.size()
                                           ? m_primarySegment->m_panes[paneIndex]
                                           : nullptr;
        for (const ISegmentView* view : pane->GetViews(false, false)) {
            if (view == wanted) {
                gridPosition = {0, row};
                return;
            }
            // A cell facing a pinned view of the primary has no row of the pair.
            const ISegmentView* counterpart = opposite ? opposite->GetView(pane->GetCellIndex(view)) : nullptr;
            if (!(counterpart && counterpart->IsPinned()))
                ++row;
        }
    }
}

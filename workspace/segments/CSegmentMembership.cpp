// A segment's own side of a synchronisation: joining, leaving, handing over and taking over a
// group, and what other code asks about the segment's place in one.
#include "workspace/segments/CSegment.h"

#include "objectmodel/Image.h"
#include "objectmodel/SeriesBase_C.h"
#include "settings/BehaviourSettings.h"
#include "workspace/segments/CSegmentSyncGroup.h"
#include "workspace/segments/ISegmentPane.h"
#include "workspace/segments/ISegmentView.h"
#include "workspace/segments/SyncPlaneMapping.h"

#include <algorithm>

namespace {

// The group that holds the segment's link, null for a segment that follows no group (also the
// partner of a linked pair, which has a primary segment but no group behind it).
CSegmentSyncGroup* MembershipGroupOf(const CSegment& segment)
{
    // The link lives in the primary's group, not in the secondary. A segment that leads a group
    // and follows none gets null here, which is why callers look at their own m_syncGroup first.
    const CSegment* primary = segment.GetPrimarySegment();
    return primary ? primary->GetSyncGroup() : nullptr;
}

// The pane sets its grid and its working area lays its panes out again.
void SetGridOfMembershipPane(ISegmentPane* pane, std::int32_t columns, std::int32_t rows)
{
    if (!pane)
        return;
    pane->SetGrid(columns, rows);
    pane->UpdateWorkingArea();
}

// A primary's pane takes a new grid. When every view follows, the pane of the same index of each
// secondary takes it too; otherwise the followed view is chosen again, keeping its cell when the
// cell still fits the new grid.
void SetMembershipPrimaryPaneGrid(CSegment& segment, CSegmentSyncGroup& group, ISegmentPane& pane,
                                  std::int32_t paneIndex, std::int32_t columns, std::int32_t rows)
{
    const bool allViews = Settings::GetSyncAllViews();
    PackedPosition survivingCell = PackedPosition::None();
    if (!allViews) {
        // The view is looked up before the key is cleared, and the key stays None while the grid
        // changes, so the group does not name a position of the old grid.
        if (const ISegmentView* followed = segment.FindView(group.GetSyncViewKey())) {
            group.SetSyncViewKey(PackedPosition::None());
            // Here the column is the pane's index and the row is the running number of the cell
            // within that pane.
            survivingCell = segment.GetPaneCellOfView(followed);
            if (survivingCell.column == paneIndex && survivingCell.row >= 0) {
                // At least 1, since it is the divisor below.
                const std::int32_t oldColumns = std::max(pane.GetColumns(), 1);
                const std::int32_t column = survivingCell.row % oldColumns;
                const std::int32_t row = survivingCell.row / oldColumns;
                // Cell 5 of a grid with 3 columns is column 2, row 1. In a grid of 4 by 2 it
                // becomes 2 + 4 * 1 = 6; in one of 2 by 2 column 2 no longer exists and the cell
                // is given up.
                survivingCell.row = column < columns && row < rows ? column + columns * row : -1;
            }
            if (survivingCell.row < 0)
                survivingCell = PackedPosition::None();
        }
    }
    // Has to come after the calculation above, which reads the pane's old column count. The view
    // map is rebuilt next, so that the lookups below see the new grid.
    SetGridOfMembershipPane(&pane, columns, rows);
    segment.RebuildViewMap(true);
    if (allViews) {
        group.SetPaneGrid(static_cast<std::uint32_t>(paneIndex), columns, rows);
        return;
    }
    // A selected view goes before the surviving cell, and the first view found is the last resort.
    // If there is none at all, the key stays None.
    ISegmentView* followed = segment.GetSelectedView(nullptr, false);
    if (!followed && !survivingCell.IsNone())
        followed = segment.GetViewByPaneCell(survivingCell);
    if (!followed)
        followed = segment.GetViewAtOrAfter(false, nullptr);
    if (followed) {
        group.SetSyncViewKey(segment.GetViewGridPosition(followed));
        followed->Invalidate(FALSE);
    }
}

}

// Makes the given segment follow this one, or the one this one follows, and brings the segment's
// own followers along. Both need the same number of panes. Returns false when the segment is
// refused at the start or the group ends up without a link.
bool CSegment::LinkSecondary(std::int32_t syncType, CSegment* segment)
{
    if (!segment || segment == this || segment->m_panes.size() != m_panes.size() || !segment->AllPanesAllowGrid())
        return false;
    // An existing link in either direction counts as success, and its sync type is left as it is.
    if (IsPrimaryOf(segment) || segment->IsPrimaryOf(this))
        return true;

    // When both follow the same primary, this segment leaves first; otherwise the request would be
    // handed back to that primary below.
    if (m_primarySegment && m_primarySegment == segment->m_primarySegment)
        StopSynchronisation(true);
    if (segment->m_primarySegment)
        segment->StopSynchronisation(true);
    // A segment is never primary and secondary at once: the request goes to the one it follows.
    if (m_primarySegment && m_primarySegment->m_syncGroup)
        return m_primarySegment->LinkSecondary(syncType, segment);

    CSegmentSyncGroup& group = LeadSyncGroup();

    std::vector<CSegment*> newSecondaries;
    // The followers are read before the segment gives up its own group, because the list comes
    // from that group.
    if (segment->m_syncGroup) {
        newSecondaries = segment->GetSecondaries();
        segment->StopSynchronisation(true);
    }
    const bool refusedMpr = segment->IsMprSegment() && !Settings::GetExperimentalMprSynchronization();
    const bool disabledPairMember = segment->IsPairMember() && !segment->m_panes.empty() && segment->m_panes.front() &&
                                    segment->m_panes.front()->IsDisabled();
    // A refused segment is left out, but followers it brought are still linked. The segment itself
    // goes in front of them.
    if (!refusedMpr && !segment->IsOtherLinkedPair() && !disabledPairMember)
        newSecondaries.insert(newSecondaries.begin(), segment);

    // The followers take the new sync type too, whatever type they had in their old group.
    for (CSegment* secondary : newSecondaries)
        group.AddLink(syncType, this, secondary);

    // Happens when no candidate was left or none was taken; a group without links is not kept.
    if (group.GetLinks().empty()) {
        StopSynchronisation(false);
        return false;
    }
    InvalidateViews(true);
    return true;
}

// A primary dissolves its whole group, a secondary takes only itself out, and a segment that is
// neither is left alone.
void CSegment::StopSynchronisation(bool redraw)
{
    if (m_syncGroup) {
        // The links are released while the group still exists; the reset then destroys it.
        m_syncGroup->ReleaseAll();
        m_syncGroup.reset();
        if (redraw)
            InvalidateViews(true);
    } else if (m_primarySegment) {
        // The primary drops the link, and may dissolve its group in turn if that was the last one.
        // A partner of a linked pair whose primary has no group stays as it is.
        m_primarySegment->RemoveSecondary(this, redraw);
    }
}

void CSegment::RemoveSecondary(CSegment* segment, bool redraw)
{
    if (!m_syncGroup || !segment)
        return;
    m_syncGroup->RemoveLink(segment, redraw);
    // The last link going takes the group with it.
    if (m_syncGroup->GetLinks().empty())
        StopSynchronisation(redraw);
}

void CSegment::RemoveSecondariesOfType(std::int32_t syncType)
{
    if (!m_syncGroup)
        return;
    m_syncGroup->RemoveLinksOfType(syncType);
    if (m_syncGroup->GetLinks().empty())
        StopSynchronisation(true);
    else
        Resynchronise(PackedPosition::None(), PackedPosition::None());
}

// A primary addresses its group without naming a segment, a secondary names itself.
void CSegment::MarkUnsynced()
{
    if (m_syncGroup)
        m_syncGroup->MarkUnsynced(nullptr);
    else if (CSegmentSyncGroup* group = MembershipGroupOf(*this))
        group->MarkUnsynced(this);
}

// Swaps places with the primary this segment follows. Without a group behind that primary nothing
// changes and the result is false.
bool CSegment::BecomePrimary(PackedPosition gridPosition, PackedPosition cell)
{
    CSegmentSyncGroup* group = MembershipGroupOf(*this);
    if (!group)
        return false;
    return group->SwapPrimary(this, m_primarySegment, gridPosition, cell);
}

bool CSegment::BecomePrimaryFromView(const ISegmentView* view)
{
    // A segment that follows no other has nothing to take over, which counts as success.
    if (!m_primarySegment)
        return true;
    const PackedPosition gridPosition = GetViewGridPosition(view);
    const PackedPosition cell = GetViewPosition(view);
    // The swap needs both the view's place in the grid and the cell it shows.
    if (gridPosition.IsNone() || cell.IsNone())
        return false;
    BecomePrimary(gridPosition, cell);
    return true;
}

// A primary starts the synchronisation for its group, a secondary asks the primary's group for
// itself alone. False when the segment has no group in either role.
bool CSegment::Resynchronise(PackedPosition gridPosition, PackedPosition cell)
{
    if (m_syncGroup)
        return m_syncGroup->Resync(this, nullptr, gridPosition, cell, true);
    if (CSegmentSyncGroup* group = MembershipGroupOf(*this))
        return group->Resync(m_primarySegment, this, gridPosition, cell, true);
    return false;
}

void CSegment::CopyPaneGridsFromPrimary()
{
    if (IsLinkedPair())
        return;
    if (m_syncGroup) {
        m_syncGroup->CopyPaneGrids();
        return;
    }
    if (!m_primarySegment)
        return;
    // The pane counts may differ, so just the panes both have are matched; a missing pane of the
    // primary leaves its counterpart's grid unchanged.
    const std::size_t shared = std::min(m_panes.size(), m_primarySegment->m_panes.size());
    for (std::size_t i = 0; i < shared; ++i) {
        if (const ISegmentPane* source = m_primarySegment->m_panes[i])
            SetGridOfMembershipPane(m_panes[i], source->GetColumns(), source->GetRows());
    }
    for (ISegmentPane* pane : m_panes) {
        if (!pane)
            continue;
        pane->RefreshAll();
        pane->DrawCellFrames();
    }
    // The view map and then the position table are rebuilt after all grids are set, and the views
    // are updated last, when the scroll position is final.
    RebuildViewMap(false);
    RebuildPositionTable(-1, true);
    if (IsSynchronised()) {
        // The start position follows the primary's row without the secondary's own bounds.
        if (CSegmentSyncGroup* group = MembershipGroupOf(*this))
            m_scrollPosition = group->GetStartPosition(this);
    }
    UpdateAllViews(false, true);
}

// Clears this segment's side only: a link held by the primary's group remains. Leaving a group
// goes through StopSynchronisation instead.
void CSegment::Unlink()
{
    if (!m_primarySegment)
        return;
    m_primarySegment = nullptr;
    if (Settings::GetSyncAllViews())
        RebuildViewMap(false);
}

// A primary sets the grid itself. A secondary changes just its own pane while one view follows,
// but passes the request to its primary when all views do, so that the grids stay equal.
void CSegment::SetPaneGrid(std::int32_t paneIndex, std::int32_t columns, std::int32_t rows)
{
    // Tested before the conversion to unsigned, where a negative index would turn into a huge one.
    if (paneIndex < 0)
        return;
    const auto index = static_cast<std::size_t>(paneIndex);
    // May be null for an index past the end; the branches below cope with that.
    ISegmentPane* pane = index < m_panes.size() ? m_panes[index] : nullptr;

    if (m_syncGroup) {
        if (!IsLinkedPair() && pane)
            SetMembershipPrimaryPaneGrid(*this, *m_syncGroup, *pane, paneIndex, columns, rows);
        return;
    }
    CSegment* primary = m_primarySegment;
    if (!primary)
        return;
    if (!Settings::GetSyncAllViews()) {
        SetGridOfMembershipPane(pane, columns, rows);
        return;
    }
    // The group is addressed directly, because SetPaneGrid on a linked pair that leads a group
    // returns without setting anything.
    if (primary->IsLinkedPair() || primary->GetSegmentType() == 5) {
        if (primary->m_syncGroup)
            primary->m_syncGroup->SetPaneGrid(static_cast<std::uint32_t>(paneIndex), columns, rows);
    } else if (primary->m_primarySegment != this) {
        // Two partners of a linked pair name each other: the grid goes over once, not back.
        primary->SetPaneGrid(paneIndex, columns, rows);
    }
}

// Takes the plane of the primary's image, moves it into this segment's space as the link type
// asks, and looks for the slice nearest to it. Null when the image is missing or has no plane, or
// when the segment follows no group.
CSegment::ImagePtr CSegment::FindMatchingImage(const ImagePtr& primaryImage, std::vector<ImagePtr>* slabImages) const
{
    zolib::Plane plane;
    if (!primaryImage || !GetImagePlane(primaryImage, plane))
        return nullptr;
    const CSegmentSyncGroup* group = MembershipGroupOf(*this);
    if (!group)
        return nullptr;

    if (group->GetLinkType(this) == SyncLink::kAutomatic) {
        // Within one series the plane is valid as it stands. The cast makes both sides of the
        // comparison pointers to the same base class.
        const auto primarySeries = primaryImage->GetSeries();
        const SeriesPtr ownSeries = GetSeries();
        // Without a correlation that can carry it, the plane stays as the primary's image has it.
        if (primarySeries && ownSeries && primarySeries.get() != static_cast<const odm::Series*>(ownSeries.get()))
            CarryPlaneBetweenSeries(primarySeries.get(), ownSeries.get(), plane);
    } else {
        // A manual link is described by its own plane together with the group's reference plane,
        // and the image's plane is moved by means of these two.
        const zolib::Plane linkPlane = group->GetLinkPlane(this);
        plane = MoveAlongManualLink(linkPlane, linkPlane, plane, group->referencePlane);
    }
    return FindSliceNearPlane(plane, slabImages);
}

// Looks in this segment's own group alone, so it is false for a partner that is merely named as
// primary segment.
bool CSegment::IsPrimaryOf(const CSegment* segment) const
{
    return m_syncGroup && segment && m_syncGroup->FindLink(segment) != m_syncGroup->End();
}

std::int32_t CSegment::GetSyncType() const
{
    const CSegmentSyncGroup* group = MembershipGroupOf(*this);
    // The link is checked first, so the type is asked only for a segment the group really holds. A
    // primary gets 0 as well, unless it follows another group.
    if (!group || group->FindLink(this) == group->End())
        return 0;
    return group->GetLinkType(this);
}

// Returned by value, so a caller such as LinkSecondary can keep the list after the group is gone.
std::vector<CSegment*> CSegment::GetSecondaries() const
{
    return m_syncGroup ? m_syncGroup->GetSecondaries() : std::vector<CSegment*>{};
}

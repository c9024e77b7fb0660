// How the secondaries of a group follow their primary: pane grids, zoom and pan, view maps, the
// followed view of first-view-only mode, the start position and the position itself.
//
// Each operation walks the secondaries the group held when it began and asks again, before each
// one, whether its link is still there (and synced where only synced links take part): what a
// secondary does in between may release links.
#include "workspace/segments/CSegmentSyncGroup.h"

#include "objectmodel/SeriesBase_C.h"
#include "settings/BehaviourSettings.h"
#include "settings/CachedGetters.h"
#include "workspace/segments/CSegment.h"
#include "workspace/segments/ISegmentPane.h"
#include "workspace/segments/ISegmentView.h"

#include <algorithm>

void CSegmentSyncGroup::SetPaneGrid(std::uint32_t paneIndex, std::int32_t columns, std::int32_t rows)
{
    for (CSegment* secondary : GetSecondaries()) {
        if (FindLink(secondary) == m_links.end() || secondary->IsLinkedPair())
            continue;
        const std::vector<ISegmentPane*>& panes = secondary->GetPanes();
        if (paneIndex >= panes.size() || !panes[paneIndex])
            continue;
        ISegmentPane* pane = panes[paneIndex];
        pane->SetGrid(columns, rows);
        pane->UpdateWorkingArea();
    }
}

void CSegmentSyncGroup::CopyPaneGrids()
{
    for (CSegment* secondary : GetSecondaries()) {
        if (FindLink(secondary) != m_links.end())
            secondary->CopyPaneGridsFromPrimary();
    }
}

void CSegmentSyncGroup::ResetZoomAndPanOfSynced()
{
    for (CSegment* secondary : GetSecondaries()) {
        if (IsLinkSynced(secondary))
            secondary->ResetZoomAndPan(false);
    }
}

void CSegmentSyncGroup::SetZoomAndPanOfSynced(ISegmentView* view, double zoom, double panX, double panY)
{
    for (CSegment* secondary : GetSecondaries()) {
        if (IsLinkSynced(secondary))
            secondary->SetZoomAndPan(view, zoom, panX, panY, false, true, nullptr, nullptr);
    }
}

void CSegmentSyncGroup::RebuildSyncedViewMaps()
{
    for (CSegment* secondary : GetSecondaries()) {
        if (IsLinkSynced(secondary))
            secondary->RebuildViewMap(false);
    }
}

void CSegmentSyncGroup::UpdateFirstViewKey()
{
    if (Settings::GetSyncAllViews())
        return;
    const auto link = std::find_if(m_links.begin(), m_links.end(), [](const SyncLink& entry) {
        return entry.secondary && entry.secondary->m_primarySegment;
    });
    if (link == m_links.end())
        return;
    const CSegment& primary = *link->secondary->m_primarySegment;
    // The view that stops being followed loses its mark.
    if (ISegmentView* followed = primary.FindView(m_followedView))
        followed->Invalidate(FALSE);
    PackedPosition selected;
    if (primary.GetSelectedView(&selected, false))
        m_followedView = selected;
    else
        m_followedView.row = std::max(0, -primary.m_scrollPosition.row);
}

PackedPosition CSegmentSyncGroup::GetStartPosition(const CSegment* secondary) const
{
    if (!secondary)
        return PackedPosition::None();
    if (Settings::GetSyncAllViews())
        return {secondary->m_scrollPosition.column, m_primary->m_scrollPosition.row};
    return secondary->GetSynchronisedScrollPosition(m_followedView);
}

void CSegmentSyncGroup::RelayoutSecondaries(bool withStartPosition)
{
    for (CSegment* secondary : GetSecondaries()) {
        if (!IsLinkSynced(secondary))
            continue;
        secondary->RebuildPositionTable(-1, true);
        if (withStartPosition)
            secondary->m_scrollPosition = GetStartPosition(secondary);
    }
}

void CSegmentSyncGroup::RestartSecondaries()
{
    PlaceSecondariesAtStart();
    FollowPrimary();
}

void CSegmentSyncGroup::PlaceSecondariesAtStart()
{
    for (CSegment* secondary : GetSecondaries()) {
        if (IsLinkSynced(secondary))
            secondary->m_scrollPosition = GetStartPosition(secondary);
    }
}

void CSegmentSyncGroup::FollowPrimary()
{
    for (CSegment* secondary : GetSecondaries()) {
        const auto link = FindLink(secondary);
        if (link != m_links.end() && link->synced)
            ApplyPrimaryPosition(*link);
    }
}

// The links of a group: adding and looking them up, releasing secondaries (each returns to the
// image its active view showed) and handing the group or a link to another segment.
#include "workspace/segments/CSegmentSyncGroup.h"

#include "objectmodel/SeriesBase_C.h"
#include "settings/BehaviourSettings.h"
#include "settings/CachedGetters.h"
#include "workspace/segments/CImageSet.h"
#include "workspace/segments/CSegment.h"
#include "workspace/segments/ISegmentView.h"
#include "workspace/segments/IViewContext.h"

#include <algorithm>

CSegmentSyncGroup::~CSegmentSyncGroup()
{
    ForgetLinks();
}

bool CSegmentSyncGroup::AddLink(std::int32_t syncType, CSegment* primary, CSegment* secondary)
{
    // A segment never follows itself; nor can a link be made without both sides.
    if (syncType == 0 || !primary || !secondary || secondary == primary)
        return false;
    if (FindLinkOf(secondary) == m_links.end()) {
        SyncLink link;
        link.syncType = syncType;
        link.secondary = secondary;
        m_links.push_back(std::move(link));
    }
    secondary->m_primarySegment = primary;
    Resync(primary, secondary, PackedPosition::None(), PackedPosition::None(), false);
    if (Settings::GetSyncAllViews())
        secondary->CopyPaneGridsFromPrimary();
    else
        UpdateFirstViewKey();
    secondary->InvalidateViews(false);
    if (IsLinkSynced(secondary))
        LayOutAtStart(*secondary);
    // A failed match leaves the link unsynced; it is matched again when a selection changes.
    return true;
}

void CSegmentSyncGroup::RecordLink(CSegment& secondary, std::int32_t syncType, bool synced)
{
    if (FindLink(&secondary) != m_links.end() || &secondary == m_primary)
        return;
    SyncLink link;
    link.secondary = &secondary;
    link.syncType = syncType;
    link.synced = synced;
    m_links.push_back(std::move(link));
    secondary.m_primarySegment = m_primary;
}

CSegmentSyncGroup::Links::const_iterator CSegmentSyncGroup::FindLink(const CSegment* segment) const
{
    return std::find_if(m_links.begin(), m_links.end(),
                        [segment](const SyncLink& link) { return link.secondary == segment; });
}

CSegmentSyncGroup::Links::iterator CSegmentSyncGroup::FindLinkOf(const CSegment* segment)
{
    return std::find_if(m_links.begin(), m_links.end(),
                        [segment](const SyncLink& link) { return link.secondary == segment; });
}

std::vector<CSegment*> CSegmentSyncGroup::GetSecondaries() const
{
    std::vector<CSegment*> secondaries;
    secondaries.reserve(m_links.size());
    for (const SyncLink& link : m_links) {
        if (link.secondary)
            secondaries.push_back(link.secondary);
    }
    return secondaries;
}

std::int32_t CSegmentSyncGroup::GetLinkType(const CSegment* segment) const
{
    const auto link = FindLink(segment);
    return link == m_links.end() ? SyncLink::kManual : link->syncType;
}

bool CSegmentSyncGroup::IsLinkSynced(const CSegment* segment) const
{
    const auto link = FindLink(segment);
    return link != m_links.end() && link->synced;
}

zolib::Plane CSegmentSyncGroup::GetLinkPlane(const CSegment* segment) const
{
    const auto link = FindLink(segment);
    return link == m_links.end() ? zolib::Plane() : link->plane;
}

const SyncSliceFilter* CSegmentSyncGroup::GetSliceFilter(const CSegment* segment) const
{
    const auto link = FindLink(segment);
    return link == m_links.end() ? nullptr : &link->sliceFilter;
}

PackedPosition CSegmentSyncGroup::GetSyncViewKey() const
{
    return Settings::GetSyncAllViews() ? PackedPosition::None() : m_followedView;
}

void CSegmentSyncGroup::SetSyncViewKey(PackedPosition position)
{
    // While every view follows there is no followed view to remember.
    if (!Settings::GetSyncAllViews())
        m_followedView = position;
}

PackedPosition CSegmentSyncGroup::GetSelectedViewKey() const
{
    for (const SyncLink& link : m_links) {
        if (!link.synced || !link.secondary)
            continue;
        PackedPosition position;
        if (link.secondary->GetSelectedView(&position, false))
            return position;
    }
    return PackedPosition::None();
}

// ---------------------------------------------------------------------------------- releasing

void CSegmentSyncGroup::ReleaseAll()
{
    // The links leave the group before anyone is redrawn: a secondary that redraws finds itself
    // in no group.
    Links links;
    links.swap(m_links);
    LetGo(links);
    referenceSeries.reset();
}

void CSegmentSyncGroup::LetGo(const Links& released)
{
    for (const SyncLink& link : released) {
        CSegment* secondary = link.secondary;
        if (!secondary)
            continue;
        ForgetPrimaryOf(*secondary);
        secondary->InvalidateViews(false);
        ResetSecondaryPosition(secondary);
    }
}

// A secondary the group lets go drops what it kept only to follow (its kind's Unlink, which also
// lays its views out again when every view follows); the primary is cleared here too, so that no
// kind can leave it pointing to this group's primary.
void CSegmentSyncGroup::ForgetPrimaryOf(CSegment& secondary) const
{
    secondary.Unlink();
    if (secondary.m_primarySegment == m_primary)
        secondary.m_primarySegment = nullptr;
}

void CSegmentSyncGroup::ForgetLinks()
{
    Links links;
    links.swap(m_links);
    for (SyncLink& link : links) {
        if (link.secondary && link.secondary->m_primarySegment == m_primary)
            link.secondary->m_primarySegment = nullptr;
    }
}

// Keeps the destructor of a secondary from leaving a dangling link; nobody is redrawn.
void CSegmentSyncGroup::RemoveLinkWithoutUpdate(CSegment& segment)
{
    const auto link = FindLinkOf(&segment);
    if (link == m_links.end())
        return;
    m_links.erase(link);
    if (segment.m_primarySegment == m_primary)
        segment.m_primarySegment = nullptr;
}

bool CSegmentSyncGroup::RemoveLink(CSegment* segment, bool redraw)
{
    const auto link = FindLinkOf(segment);
    if (!segment || link == m_links.end())
        return false;
    m_links.erase(link);
    ForgetPrimaryOf(*segment);
    if (redraw) {
        segment->InvalidateViews(false);
        ResetSecondaryPosition(segment);
    }
    return true;
}

void CSegmentSyncGroup::RemoveLinksOfType(std::int32_t syncType)
{
    // The links of the type leave the group first, in their order; the others keep theirs.
    Links removed;
    const auto kept = std::stable_partition(m_links.begin(), m_links.end(),
                                            [syncType](const SyncLink& link) { return link.syncType != syncType; });
    std::move(kept, m_links.end(), std::back_inserter(removed));
    m_links.erase(kept, m_links.end());
    LetGo(removed);
}

void CSegmentSyncGroup::MarkUnsynced(CSegment* segment)
{
    std::vector<CSegment*> marked;
    for (SyncLink& link : m_links) {
        if (!link.secondary || (segment && link.secondary != segment))
            continue;
        link.synced = false;
        marked.push_back(link.secondary);
    }
    const bool allViews = Settings::GetSyncAllViews();
    for (CSegment* secondary : marked) {
        secondary->InvalidateViews(false);
        if (allViews)
            secondary->RebuildViewMap(false);
        ResetSecondaryPosition(secondary);
    }
}

void CSegmentSyncGroup::LayOutAtStart(CSegment& secondary)
{
    secondary.RebuildPositionTable(-1, true);
    secondary.m_scrollPosition = GetStartPosition(&secondary);
    secondary.UpdateAllViews(false, false);
}

void CSegmentSyncGroup::ResetSecondaryPosition(CSegment* segment)
{
    if (!segment)
        return;
    PackedPosition gridPosition;
    std::int32_t imageIndex = -1;
    if (const ISegmentView* view = segment->GetActiveView(false, &gridPosition)) {
        if (const auto image = GetContextImageOfView(*view)) {
            const std::uint32_t index = segment->GetCurrentImageSetConst().IndexOf(image);
            if (index != CImageSet::kNoIndex)
                imageIndex = static_cast<std::int32_t>(index);
        }
    }
    const PackedPosition cell = segment->RebuildPositionTable(imageIndex, false);
    segment->SetScrollOffset(cell, gridPosition);
    segment->UpdateAllViews(false, false);
}

// ---------------------------------------------------------------------------------- handing over

// The group moves from its primary to `newPrimary`, which owns no group: the segment that owns
// the group and the group's primary stay one.
void CSegmentSyncGroup::TransferOwnership(CSegment& newPrimary)
{
    if (!m_primary || m_primary->m_syncGroup.get() != this || newPrimary.m_syncGroup)
        return;
    newPrimary.m_syncGroup = std::move(m_primary->m_syncGroup);
    m_primary = &newPrimary;
}

bool CSegmentSyncGroup::MoveToPrimary(CSegment* oldPrimary, CSegment* newPrimary)
{
    if (!oldPrimary || !newPrimary || oldPrimary->m_syncGroup.get() != this || newPrimary->m_syncGroup ||
        newPrimary->m_primarySegment)
        return false;
    TransferOwnership(*newPrimary);
    for (CSegment* secondary : GetSecondaries())
        secondary->m_primarySegment = newPrimary;
    for (CSegment* secondary : GetSecondaries())
        Resync(newPrimary, secondary, PackedPosition::None(), PackedPosition::None(), false);
    return true;
}

bool CSegmentSyncGroup::ReplaceSecondary(CSegment* oldSecondary, CSegment* newSegment)
{
    if (!oldSecondary || !newSegment || newSegment->m_syncGroup || newSegment->m_primarySegment ||
        FindLinkOf(oldSecondary) == m_links.end())
        return false;
    newSegment->m_primarySegment = oldSecondary->m_primarySegment;
    ForgetPrimaryOf(*oldSecondary);
    oldSecondary->InvalidateViews(false);
    // Found again: the old secondary's redraw may have changed the links.
    const auto link = FindLinkOf(oldSecondary);
    if (link == m_links.end()) {
        newSegment->m_primarySegment = nullptr;
        return false;
    }
    link->secondary = newSegment;
    Resync(m_primary, newSegment, PackedPosition::None(), PackedPosition::None(), true);
    return true;
}

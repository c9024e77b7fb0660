/*
 * Keeps the links between a primary segment and its secondaries, recording each relation twice: as
 * a SyncLink in m_links and as the secondary's m_primarySegment. RecordLink sets both sides, and
 * RemoveLinkWithoutUpdate and ForgetLinks undo both, so code that changes one side must change the
 * other. The queries about a single link go through FindLink and fall back to a default when there
 * is none. Links hold raw pointers that the destructor follows, so a secondary must be unlinked
 * before it dies.
 */
#include "workspace/CSegmentSyncGroup.h"

#include "settings/BehaviourSettings.h"
#include "settings/CachedGetters.h"
#include "workspace/CSegment.h"

#include <algorithm>

CSegmentSyncGroup::~CSegmentSyncGroup()
{
    ForgetLinks();
}

bool CSegmentSyncGroup::AddLink(std::int32_t, CSegment*, CSegment*)
{
    return false;
}

// A segment already linked, or the primary itself, is ignored. Recording a segment with type 1 and
// again with type 2 therefore leaves one link of type 1, with its first synced flag.
void CSegmentSyncGroup::RecordLink(CSegment& secondary, std::int32_t syncType, bool synced)
{
    if (FindLink(&secondary) != m_links.end() || &secondary == m_primary)
        return;
    SyncLink link;
    link.secondary = &secondary;
    link.syncType = syncType;
    link.synced = synced;
    // Growing the vector can move its elements, so iterators from FindLink and pointers from
    // GetSliceFilter must not be kept across this call.
    m_links.push_back(std::move(link));
    secondary.m_primarySegment = m_primary;
}

CSegmentSyncGroup::Links::const_iterator CSegmentSyncGroup::FindLink(const CSegment* segment) const
{
    return std::find_if(m_links.begin(), m_links.end(),
                        [segment](const SyncLink& link) { return link.secondary == segment; });
}

// Same search as FindLink, but the iterator allows the link to be changed or erased.
CSegmentSyncGroup::Links::iterator CSegmentSyncGroup::FindLinkOf(const CSegment* segment)
{
    return std::find_if(m_links.begin(), m_links.end(),
                        [segment](const SyncLink& link) { return link.secondary == segment; });
}

std::vector<CSegment*> CSegmentSyncGroup::GetSecondaries() const
{
    return {};
}

std::int32_t CSegmentSyncGroup::GetLinkType(const CSegment* segment) const
{
    const auto link = FindLink(segment);
    // A result of 2 does not prove that a link exists, because an unlinked segment gives it too;
    // use FindLink to tell them apart.
    return link == m_links.end() ? SyncLink::kManual : link->syncType;
}

// False means either no link or a link that is currently not synchronised.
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
    // The pointer leads into the link itself, so it is valid only until m_links changes.
    return link == m_links.end() ? nullptr : &link->sliceFilter;
}

PackedPosition CSegmentSyncGroup::GetSyncViewKey() const
{
    // The setting hides the stored position without erasing it, so switching the setting off
    // brings the last followed view back.
    return Settings::GetSyncAllViews() ? PackedPosition::None() : m_followedView;
}

void CSegmentSyncGroup::SetSyncViewKey(PackedPosition position)
{
    m_followedView = position;
}

PackedPosition CSegmentSyncGroup::GetSelectedViewKey() const
{
    return PackedPosition::None();
}

void CSegmentSyncGroup::ReleaseAll()
{
    ForgetLinks();
}

void CSegmentSyncGroup::ForgetLinks()
{
    Links links;
    // The swap empties m_links before any secondary is touched. A second call finds nothing to do,
    // so ReleaseAll followed by the destructor is harmless.
    links.swap(m_links);
    for (SyncLink& link : links) {
        // The comparison leaves a secondary alone if it has since been given another primary.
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

bool CSegmentSyncGroup::RemoveLink(CSegment*, bool)
{
    return false;
}

void CSegmentSyncGroup::RemoveLinksOfType(std::int32_t) {}
void CSegmentSyncGroup::MarkUnsynced(CSegment*) {}
void CSegmentSyncGroup::ResetSecondaryPosition(CSegment*) {}

bool CSegmentSyncGroup::MoveToPrimary(CSegment*, CSegment*)
{
    return false;
}

bool CSegmentSyncGroup::ReplaceSecondary(CSegment*, CSegment*)
{
    return false;
}

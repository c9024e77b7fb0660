#include "workspace/CSegmentSyncGroup.h"

#include "settings/BehaviourSettings.h"
#include "settings/CachedGetters.h"
#include "workspace/CSegment.h"

#include <algorithm>

CSegmentSyncGroup::~CSegmentSyncGroup()
{
    ReleaseAll();
}

void CSegmentSyncGroup::AddLink(CSegment& secondary, std::int32_t syncType, bool synced)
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

PackedPosition CSegmentSyncGroup::GetSyncViewKey() const
{
    return Settings::GetSyncAllViews() ? PackedPosition::None() : m_followedView;
}

void CSegmentSyncGroup::RemoveLinkWithoutUpdate(CSegment& segment)
{
    const auto link = std::find_if(m_links.begin(), m_links.end(),
                                   [&segment](const SyncLink& entry) { return entry.secondary == &segment; });
    if (link == m_links.end())
        return;
    m_links.erase(link);
    if (segment.m_primarySegment == m_primary)
        segment.m_primarySegment = nullptr;
}

void CSegmentSyncGroup::ReleaseAll()
{
    Links links;
    links.swap(m_links);
    for (SyncLink& link : links) {
        if (link.secondary && link.secondary->m_primarySegment == m_primary)
            link.secondary->m_primarySegment = nullptr;
    }
}

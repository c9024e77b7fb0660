// The manager's magic synchronisation: its mode, pairing every segment with a primary of its
// pane count, segments that join a running synchronisation, and re-applying the synchronised
// views mode.
#include "workspace/CSegmentManager.h"

#include "workspace/CSegment.h"
#include "workspace/CSegmentSyncGroup.h"

void CSegmentManager::StartMagicSynchronisation(std::int32_t, bool) {}
void CSegmentManager::StopSynchronisation() {}
void CSegmentManager::JoinRunningSynchronisation(CSegment*) {}
void CSegmentManager::MapPrimariesByPaneCount(std::map<std::int32_t, CSegment*>&) const {}

CSegment* CSegmentManager::FindSyncPartner(std::int32_t, std::int32_t) const
{
    return nullptr;
}

void CSegmentManager::GetAutomaticSynchronisations(std::vector<AutomaticSynchronisation>&) const {}
void CSegmentManager::ApplySyncViewsMode(bool, bool) {}

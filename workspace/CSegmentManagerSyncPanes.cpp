// Synchronisations made and cancelled by pane, and the grid of a synchronised pane.
#include "workspace/CSegmentManager.h"

bool CSegmentManager::SynchronisePanes(std::int32_t, ISegmentPane*, ISegmentPane*, bool)
{
    return false;
}

bool CSegmentManager::RemovePaneFromSynchronisation(ISegmentPane*, bool)
{
    return false;
}

bool CSegmentManager::SetPaneGridOfSynchronised(ISegmentPane*, std::int32_t, std::int32_t)
{
    return false;
}

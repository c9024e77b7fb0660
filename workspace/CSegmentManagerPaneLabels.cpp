// The pane labels of the identify, link, remove and split modes: what a click would do.
#include "workspace/CSegmentManager.h"

std::vector<SyncPaneLabel> CSegmentManager::GetIdentifyLabels() const
{
    return {};
}

std::vector<SyncPaneLabel> CSegmentManager::GetLinkLabels(ISegmentPane*, ISegmentPane*) const
{
    return {};
}

std::vector<SyncPaneLabel> CSegmentManager::GetRemoveLabels(ISegmentPane*) const
{
    return {};
}

std::vector<SyncPaneLabel> CSegmentManager::GetSplitLabels(ISegmentPane*) const
{
    return {};
}

std::vector<SyncPaneLabel> CSegmentManager::MakePaneLabels(const std::vector<ISegmentPane*>&, std::uint32_t)
{
    return {};
}

std::uint32_t CSegmentManager::PickLabelColour()
{
    return 0;
}

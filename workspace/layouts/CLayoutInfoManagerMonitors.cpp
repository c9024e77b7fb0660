#include "workspace/layouts/CLayoutInfoManager.h"

std::int32_t CLayoutInfoManager::RefreshMonitors()
{
    return 0;
}

bool CLayoutInfoManager::MonitorOfRect(const RECT&, std::int32_t& number, std::int32_t& row) const
{
    number = -1;
    row = -1;
    return false;
}

bool CLayoutInfoManager::GetMonitorRect(std::int32_t, std::int32_t, RECT&, const std::vector<std::int32_t>*, bool) const
{
    return false;
}

bool CLayoutInfoManager::PickMonitorNumber(bool, std::int32_t&, std::int32_t&) const
{
    return false;
}

bool CLayoutInfoManager::FindFreeMonitorRect(RECT&)
{
    return false;
}

void CLayoutInfoManager::RehomeFrames() {}

void CLayoutInfoManager::NumberScreensByMonitor(::Layouts::LAYOUTINFO&) {}

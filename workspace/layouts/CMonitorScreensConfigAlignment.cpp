#include "workspace/layouts/CMonitorScreensConfig.h"

void CMonitorScreensConfig::FromCurrentMonitors(CMonitorScreensConfig& config)
{
    config = CMonitorScreensConfig{};
}

std::int32_t CMonitorScreensConfig::AlignScreensToMainFrame(bool)
{
    return -1;
}

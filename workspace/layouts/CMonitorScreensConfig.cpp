#include "workspace/layouts/CMonitorScreensConfig.h"

#include "core/records/CRLTBuffer.h"

CMonitorScreensConfig::CMonitorScreensConfig(const CMonitorScreensConfig& other)
    : CValidator(), monitors(other.monitors), screenLists(other.screenLists)
{
}

CMonitorScreensConfig& CMonitorScreensConfig::operator=(const CMonitorScreensConfig& other)
{
    monitors = other.monitors;
    screenLists = other.screenLists;
    valid = true;
    return *this;
}

CMonitorScreensConfig CMonitorScreensConfig::FromRLT(const CRLTBuffer&)
{
    CMonitorScreensConfig config;
    config.valid = false;
    return config;
}

std::unique_ptr<CRLTBuffer> CMonitorScreensConfig::ToRLT() const
{
    return nullptr;
}

bool CMonitorScreensConfig::SameScreens(const std::vector<Monitor>&) const
{
    return false;
}

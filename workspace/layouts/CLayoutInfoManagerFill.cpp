#include "workspace/layouts/CLayoutInfoManager.h"

bool CLayoutInfoManager::FillLayoutWithSeries()
{
    return false;
}

LayoutContent& CLayoutInfoManager::BuildLayoutSelection(LayoutContent& content, CBaseView&, std::int32_t)
{
    return content;
}

bool CompareWorkingAreaPosition(const CWorkingAreaWnd*, const CWorkingAreaWnd*)
{
    return false;
}

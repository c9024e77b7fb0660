#include "workspace/layouts/CLayoutInfoManager.h"

bool CLayoutInfoManager::ApplyLayout(::Layouts::LAYOUTINFO*, bool, const LayoutContent&)
{
    return false;
}

bool CLayoutInfoManager::ApplyLayoutToFrames(std::unique_ptr<::Layouts::LAYOUTINFO>, CMonitorScreensConfig, bool, bool)
{
    return false;
}

bool CLayoutInfoManager::CloseAllEmbeddedWorkingAreas(CMainFrame&)
{
    return true;
}

void CLayoutInfoManager::PlaceMainFrameInMonitor(CMainFrame*, const RECT&, const ::Layouts::SCREEN*) {}

void CLayoutInfoManager::LinkLayoutPanes(CMainFrame&, const ::Layouts::LAYOUTINFO&) {}

std::unique_ptr<::Layouts::SCREEN> MakeDefaultScreen()
{
    return std::make_unique<::Layouts::SCREEN>();
}

#include "workspace/layouts/CLayoutInfoManager.h"

CMonitorScreensConfig& BuildScreenAssignment(const Layouts::LAYOUTINFO&, CMonitorScreensConfig& assignment,
                                             CLayoutInfoManager::ScreenQuestion)
{
    return assignment;
}

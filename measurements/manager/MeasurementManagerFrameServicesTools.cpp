#include "measurements/manager/MeasurementManagerFrameServices.h"

#include "measurements/tools/CMouseTool.h"
#include "measurements/tools/CToolsHandler.h"

// Stubs: the tools helper writes the bodies.
CToolsHandler* MeasurementManagerFrameServices::CreateToolsHandler(CGenericFrameWnd&)
{
    return nullptr;
}

void MeasurementManagerFrameServices::DeleteToolsHandler(CToolsHandler* handler)
{
    delete handler;
}

void MeasurementManagerFrameServices::OnViewModeChanged(CToolsHandler&, int, int) {}

bool MeasurementManagerFrameServices::InsertToolOnce(CToolsHandler&, CMouseTool* tool)
{
    delete tool;
    return false;
}

#include "measurements/manager/MeasurementViewServices.h"

#include "measurements/tools/CMouseTool.h"
#include "measurements/tools/CToolsHandler.h"

namespace measurements {

// Stubs: the tools helper writes the bodies.
void MeasurementViewServices::SetViewForAllTools(CToolsHandler&, CBaseView&) {}

void MeasurementViewServices::ActivateTool(CToolsHandler&, CMouseTool*) {}

void MeasurementViewServices::DeactivateTool(CToolsHandler&, CMouseTool*) {}

void MeasurementViewServices::CancelActiveTools(CToolsHandler&) {}

void MeasurementViewServices::DropToolsOfView(CToolsHandler&, CBaseView&) {}

HCURSOR MeasurementViewServices::GetMouseToolCursor(CMouseTool*)
{
    return nullptr;
}

int MeasurementViewServices::HitTestMouseTool(CMouseTool*, CBaseView&, POINT)
{
    return -1;
}

bool MeasurementViewServices::ActivateToolExclusively(CMouseTool*)
{
    return false;
}

void MeasurementViewServices::StartMouseToolDrag(CMouseTool*, CBaseView&, POINT) {}

}

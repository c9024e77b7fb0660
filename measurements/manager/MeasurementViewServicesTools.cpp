#include "measurements/manager/MeasurementViewServices.h"

#include "measurements/tools/CMouseTool.h"
#include "measurements/tools/CToolsHandler.h"

namespace measurements {

void MeasurementViewServices::SetViewForAllTools(CToolsHandler& handler, CBaseView& view)
{
    handler.SetViewForAllTools(&view);
}

void MeasurementViewServices::ActivateTool(CToolsHandler& handler, CMouseTool* tool)
{
    if (tool != nullptr)
        handler.ActivateTool(*tool);
}

void MeasurementViewServices::DeactivateTool(CToolsHandler& handler, CMouseTool* tool)
{
    if (tool != nullptr)
        handler.DeactivateTool(*tool);
}

void MeasurementViewServices::CancelActiveTools(CToolsHandler& handler)
{
    handler.CancelActiveDrags();
}

void MeasurementViewServices::DropToolsOfView(CToolsHandler& handler, CBaseView& view)
{
    handler.ReleaseView(view);
}

HCURSOR MeasurementViewServices::GetMouseToolCursor(CMouseTool* tool)
{
    return tool != nullptr ? tool->GetCursor() : nullptr;
}

int MeasurementViewServices::HitTestMouseTool(CMouseTool*, CBaseView&, POINT)
{
    // A tool without handles has no part at any point; a tool with handles answers through its
    // own row.
    return -1;
}

bool MeasurementViewServices::ActivateToolExclusively(CMouseTool* tool)
{
    return tool != nullptr && tool->GetOwner().ActivateTool(*tool);
}

void MeasurementViewServices::StartMouseToolDrag(CMouseTool* tool, CBaseView& view, POINT point)
{
    if (tool == nullptr)
        return;
    // The press may come from a view the tool was not given yet (the view is not the active one).
    if (tool->GetView() != &view)
        tool->SetView(&view);
    tool->OnButtonDown(point);
}
}

namespace measurements {

CMouseTool* MeasurementViewServices::GetRoiSegmentationTool(CToolsHandler&)
{
    return nullptr;
}

bool MeasurementViewServices::HasTracedContour(CMouseTool*, CBaseView&)
{
    return false;
}

void MeasurementViewServices::DrawTracedContour(CMouseTool*, CDC&) {}

bool MeasurementViewServices::IsRoiSegmentationToolReadyOn(CMouseTool*, CBaseView&)
{
    return false;
}

void MeasurementViewServices::DrawRoiSegmentationConstraint(CMouseTool*, CDC&) {}

bool MeasurementViewServices::HitsRoiSegmentationHandle(CBaseView&, POINT)
{
    return false;
}

bool MeasurementViewServices::MoveRoiSegmentationTool(CBaseView&, UINT, POINT)
{
    return false;
}

void MeasurementViewServices::ReleaseRoiSegmentationTool(CBaseView&, POINT) {}

}

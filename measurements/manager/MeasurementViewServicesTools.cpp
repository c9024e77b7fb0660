/*
 * Passes a view's tool calls to the frame's tools handler or straight to the tool. Calls that
 * concern segmentation first narrow the generic tool with dynamic_cast, which also turns null into
 * null, so a missing tool and one of another class are treated alike. For the segmentation box, a
 * view asks HitsRoiSegmentationHandle, moves through MoveRoiSegmentationTool and ends with
 * ReleaseRoiSegmentationTool; these find the tool through the view's own handler.
 */
#include "measurements/manager/MeasurementViewServices.h"

#include "measurements/tools/CMouseTool.h"
#include "measurements/tools/CRoiSegmentationTool.h"
#include "measurements/tools/CToolsHandler.h"
#include "views/base/CBaseView.h"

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

int MeasurementViewServices::HitTestMouseTool(CMouseTool* tool, CBaseView& view, POINT point)
{
    // Only the segmentation box has handles; its tool answers for the view it works in.
    auto* segmentation = dynamic_cast<CRoiSegmentationTool*>(tool);
    // -1 stands for no handle, while 0 is already a valid one. Unlike AttachedOn, this does not
    // ask whether the tool is attached.
    return segmentation != nullptr && segmentation->GetView() == &view ? segmentation->HitTestBox(point) : -1;
}

bool MeasurementViewServices::ActivateToolExclusively(CMouseTool* tool)
{
    // The tool's owner does the activation, so the caller needs no handler, and its result is
    // passed back, which ActivateTool above does not do.
    return tool != nullptr && tool->GetOwner().ActivateTool(*tool);
}

void MeasurementViewServices::StartMouseToolDrag(CMouseTool* tool, CBaseView& view, POINT point)
{
    if (tool == nullptr)
        return;
    // The press may come from a view the tool was not given yet (the view is not the active one).
    if (tool->GetView() != &view)
        tool->SetView(&view);
    // The press carries a point but no view, so the tool's view has to be set before this call.
    tool->OnButtonDown(point);
}
}

namespace measurements {

CMouseTool* MeasurementViewServices::GetRoiSegmentationTool(CToolsHandler& handler)
{
    return handler.FindTool<CRoiSegmentationTool>();
}

namespace {

// The segmentation tool when `tool` is one and it is attached with `view` as its view.
CRoiSegmentationTool* AttachedOn(CMouseTool* tool, CBaseView& view)
{
    auto* segmentation = dynamic_cast<CRoiSegmentationTool*>(tool);
    return segmentation != nullptr && segmentation->IsAttached() && segmentation->GetView() == &view ? segmentation
                                                                                                     : nullptr;
}

// The segmentation tool of the view's frame when the view is its view.
CRoiSegmentationTool* SegmentationToolOf(CBaseView& view)
{
    // A view may have no handler, and a handler may have no segmentation tool; both give null, as
    // does a tool that currently works in another view of the frame.
    CToolsHandler* handler = view.GetToolsHandler();
    CRoiSegmentationTool* tool = handler != nullptr ? handler->FindTool<CRoiSegmentationTool>() : nullptr;
    return tool != nullptr && tool->GetView() == &view ? tool : nullptr;
}

}

bool MeasurementViewServices::HasTracedContour(CMouseTool* tool, CBaseView& view)
{
    return AttachedOn(tool, view) != nullptr;
}

void MeasurementViewServices::DrawTracedContour(CMouseTool* tool, CDC& dc)
{
    // No view is passed in, so whether the tool belongs to the view being painted is not tested
    // here; HasTracedContour answers that.
    if (auto* segmentation = dynamic_cast<CRoiSegmentationTool*>(tool))
        segmentation->PaintMask(dc);
}

bool MeasurementViewServices::IsRoiSegmentationToolReadyOn(CMouseTool* tool, CBaseView& view)
{
    return AttachedOn(tool, view) != nullptr;
}

void MeasurementViewServices::DrawRoiSegmentationConstraint(CMouseTool* tool, CDC& dc)
{
    if (auto* segmentation = dynamic_cast<CRoiSegmentationTool*>(tool))
        segmentation->DrawBox(dc);
}

bool MeasurementViewServices::HitsRoiSegmentationHandle(CBaseView& view, POINT point)
{
    CRoiSegmentationTool* tool = SegmentationToolOf(view);
    return tool != nullptr && tool->HitTestBox(point) >= 0;
}

bool MeasurementViewServices::MoveRoiSegmentationTool(CBaseView& view, UINT, POINT point)
{
    CRoiSegmentationTool* tool = SegmentationToolOf(view);
    // False tells the view that the move was not taken; an inactive tool leaves the move to it.
    if (tool == nullptr || !tool->IsActive())
        return false;
    tool->OnMouseMove(point);
    return true;
}

void MeasurementViewServices::ReleaseRoiSegmentationTool(CBaseView& view, POINT point)
{
    CRoiSegmentationTool* tool = SegmentationToolOf(view);
    if (tool == nullptr)
        return;
    // The tool gets the release point first and is deactivated afterwards, so the drag ends at
    // that point. Deactivation goes through the handler rather than the tool alone.
    tool->OnButtonUp(point);
    tool->DeactivateThroughHandler();
}
}

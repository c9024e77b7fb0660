/*
 * Makes and deletes a frame's tools handler, fills it with tools and passes view mode changes on
 * to it. The handler is a plain heap object that the caller gives back through DeleteToolsHandler.
 */
#include "measurements/manager/MeasurementManagerFrameServices.h"

#include "measurements/tools/CMouseTool.h"
#include "measurements/tools/CRoiSegmentationTool.h"
#include "measurements/tools/CToolsHandler.h"

#include <typeindex>
#include <typeinfo>

CToolsHandler* MeasurementManagerFrameServices::CreateToolsHandler(CGenericFrameWnd&)
{
    return new CToolsHandler();
}

void MeasurementManagerFrameServices::DeleteToolsHandler(CToolsHandler* handler)
{
    delete handler;
}

void MeasurementManagerFrameServices::OnViewModeChanged(CToolsHandler& handler, int oldMode, int newMode)
{
    handler.NotifyActionChanged(oldMode, newMode);
}

// Takes the tool over whatever the outcome: if the handler refuses it, the tool is deleted here,
// so the caller must not use its pointer after false.
bool MeasurementManagerFrameServices::InsertToolOnce(CToolsHandler& handler, CMouseTool* tool)
{
    if (tool == nullptr)
        return false;
    // The key is the class the tool was made as, not the base the caller holds it by.
    if (handler.AddTool(CToolsHandler::ClassKey(typeid(*tool)), tool))
        return true;
    delete tool;
    return false;
}

CMouseTool* MeasurementManagerFrameServices::CreateRoiSegmentationTool(CToolsHandler& handler)
{
    return new CRoiSegmentationTool(handler);
}

// The frame's scope manager and its scope type, as the frames' scope commands use them.
#include "workspace/WorkspaceScreenSegmentServices.h"

#include "workspace/CScopeManager.h"

CScopeManager* WorkspaceScreenSegmentServices::CreateScopeManager(CGenericFrameWnd& frame)
{
    return ScreenSegmentStandIn::CreateScopeManager(frame);
}

void WorkspaceScreenSegmentServices::DeleteScopeManager(CScopeManager* manager)
{
    ScreenSegmentStandIn::DeleteScopeManager(manager);
}

int WorkspaceScreenSegmentServices::GetScope(CScopeManager& manager)
{
    return ScreenSegmentStandIn::GetScope(manager);
}

void WorkspaceScreenSegmentServices::SetScope(CScopeManager& manager, int scope)
{
    ScreenSegmentStandIn::SetScope(manager, scope);
}

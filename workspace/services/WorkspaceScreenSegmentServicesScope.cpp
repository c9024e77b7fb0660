// The frame's scope manager and its scope type, as the frames' scope commands use them.
#include "workspace/services/WorkspaceScreenSegmentServices.h"

#include "frames/generic/CGenericFrameWnd.h"
#include "workspace/segments/CScopeManager.h"

CScopeManager* WorkspaceScreenSegmentServices::CreateScopeManager(CGenericFrameWnd& frame)
{
    // The DICOM print frame has none: operations of its views stay with their segments.
    if (frame.GetFrameKind() == frames::kDicomPrintFrameKind)
        return nullptr;
    return new CScopeManager(&frame);
}

void WorkspaceScreenSegmentServices::DeleteScopeManager(CScopeManager* manager)
{
    delete manager;
}

int WorkspaceScreenSegmentServices::GetScope(CScopeManager& manager)
{
    return manager.GetScopeType();
}

void WorkspaceScreenSegmentServices::SetScope(CScopeManager& manager, int scope)
{
    (void)manager.SetScopeType(scope);
}

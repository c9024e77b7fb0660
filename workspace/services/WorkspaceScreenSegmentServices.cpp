// The screen segments' answers to the frames.
#include "workspace/services/WorkspaceScreenSegmentServices.h"

#include "frames/generic/CGenericFrameWnd.h"
#include "frames/roles/IFrameView.h"
#include "workspace/segments/CSegment.h"
#include "workspace/segments/CScopeManager.h"
#include "workspace/segments/CSegmentManager.h"
#include "workspace/segments/ScopeManagerCast.h"
#include "workspace/segments/SegmentManagerCast.h"

#include <memory>

IFrameSegmentManager* WorkspaceScreenSegmentServices::CreateSegmentManager(CGenericFrameWnd&)
{
    return new CSegmentManager();
}

void WorkspaceScreenSegmentServices::DeleteSegmentManager(IFrameSegmentManager* manager)
{
    delete AsSegmentManager(manager);
}

IFrameScopeManager* WorkspaceScreenSegmentServices::CreateScopeManager(CGenericFrameWnd& frame)
{
    if (frame.GetFrameKind() == frames::kDicomPrintFrameKind)
        return nullptr;
    return new CScopeManager(&frame);
}

void WorkspaceScreenSegmentServices::DeleteScopeManager(IFrameScopeManager* manager)
{
    delete AsScopeManager(manager);
}

void WorkspaceScreenSegmentServices::ToggleSlabOnEachSlice()
{
    CSegment::ToggleSlabOnEachSlice();
}

void RegisterScreenSegmentServices()
{
    SetScreenSegmentServices(std::make_unique<WorkspaceScreenSegmentServices>());
}

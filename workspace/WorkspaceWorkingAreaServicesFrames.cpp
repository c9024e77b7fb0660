/*
 * Answers each request about working-area frames and analyses areas with a fixed result: null,
 * false or no action. The parameters are not read and no state changes, so callers of the pointer
 * functions have to be ready for null.
 */
#include "workspace/WorkspaceWorkingAreaServices.h"

CWorkingAreaFrameWnd* WorkspaceWorkingAreaServices::CreateWorkingAreaFrame(LPCWSTR, LPCWSTR, DWORD, const RECT&, CWnd*)
{
    return nullptr;
}

CWorkingAreaWnd* WorkspaceWorkingAreaServices::GetFrameWorkingArea(CWorkingAreaFrameWnd&)
{
    return nullptr;
}

CFrameWnd* WorkspaceWorkingAreaServices::GetExtraScreenFrameWindow(CWorkingAreaFrameWnd&)
{
    return nullptr;
}

void WorkspaceWorkingAreaServices::SetExtraFrameFullScreen(CWorkingAreaFrameWnd&, bool) {}

bool WorkspaceWorkingAreaServices::IsExtraScreenFrame(HWND)
{
    return false;
}

CEmbeddedWorkingAreaGenericOwner* WorkspaceWorkingAreaServices::GetFrameEmbeddedOwner(CWorkingAreaFrameWnd&)
{
    return nullptr;
}

void WorkspaceWorkingAreaServices::SetAnalysesArea(CWorkingAreaWnd&, bool) {}

bool WorkspaceWorkingAreaServices::IsAnalysesArea(CWorkingAreaWnd&)
{
    return false;
}

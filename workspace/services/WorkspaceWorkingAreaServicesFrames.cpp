// The frames' side of the extra working-area frames: making one, reaching its working area,
// window and embedded-area owner, and its full-screen switch.
#include "workspace/services/WorkspaceWorkingAreaServices.h"

#include "platform/mfc/core/CWnd.h"
#include "ui/neighbours/WorkingAreas.h"
#include "workspace/areas/CWorkingAreaFrameWnd.h"
#include "workspace/areas/CWorkingAreaWnd.h"

CWorkingAreaFrameWnd* WorkspaceWorkingAreaServices::CreateWorkingAreaFrame(LPCWSTR className, LPCWSTR title,
                                                                           DWORD style, const RECT& rect, CWnd* owner)
{
    // The frame object goes with its window; a creation that failed before the window existed
    // leaves it to be deleted here.
    auto* frame = new CWorkingAreaFrameWnd();
    bool alive = true;
    frame->WatchLifetime(&alive);
    if (frame->Create(className, title, style, rect, owner) == FALSE) {
        if (alive)
            delete frame;
        return nullptr;
    }
    frame->WatchLifetime(nullptr);
    return frame;
}

IFrameWorkingArea* WorkspaceWorkingAreaServices::GetFrameWorkingArea(CWorkingAreaFrameWnd& frame)
{
    return frame.GetWorkingArea();
}

CFrameWnd* WorkspaceWorkingAreaServices::GetExtraScreenFrameWindow(CWorkingAreaFrameWnd& frame)
{
    return &frame;
}

void WorkspaceWorkingAreaServices::SetExtraFrameFullScreen(CWorkingAreaFrameWnd& frame, bool on)
{
    frame.SetFullScreen(on);
}

bool WorkspaceWorkingAreaServices::IsExtraScreenFrame(HWND window)
{
    return window != nullptr && dynamic_cast<CWorkingAreaFrameWnd*>(CWnd::FromHandlePermanent(window)) != nullptr;
}

CEmbeddedWorkingAreaGenericOwner* WorkspaceWorkingAreaServices::GetFrameEmbeddedOwner(CWorkingAreaFrameWnd& frame)
{
    return &frame;
}

bool IsWorkingAreaFrameWindowObject(CWnd* window)
{
    return dynamic_cast<CWorkingAreaFrameWnd*>(window) != nullptr;
}

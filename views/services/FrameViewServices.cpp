#include "views/services/FrameViewServices.h"

#include "frames/neighbours/ViewTypes.h"
#include "views/base/BaseViewCast.h"
#include "views/base/CBaseView.h"
#include "views/base/ViewMouseHooks.h"
#include "views/render/DirectDrawMonitorList.h"
#include "workspace/panes/CMultipleViewPane.h"
#include "workspace/segments/CSegment.h"

#include <bit>
#include <memory>

namespace views {

IFrameView* FrameViewBaseServices::GetViewOfWindow(HWND window)
{
    return window != nullptr ? dynamic_cast<CBaseView*>(CWnd::FromHandlePermanent(window)) : nullptr;
}

IFrameView* FrameViewBaseServices::FindViewAtScreenPoint(POINT point)
{
    return FindViewAtPoint(point);
}

BOOL FrameViewBaseServices::RefreshCursorOfViewUnderMouse()
{
    return CBaseView::RefreshCursorOfViewUnderMouse();
}

void FrameViewBaseServices::InstallViewMouseHooks(bool install)
{
    // A second install on a hooked thread installs nothing and still succeeds; a failure to hook
    // leaves the thread without view hooks, which the frames cannot mend either.
    (void)::InstallViewMouseHooks(install);
}

void FrameViewBaseServices::RefreshDisplayDevices()
{
    // A failed enumeration leaves the list empty; the next DirectDraw draw tries again and falls
    // back to a memory DC meanwhile, so there is nothing to report.
    (void)RefreshDirectDrawMonitors();
}

UINT_PTR FrameViewBaseServices::ViewToMessageValue(IFrameView* view)
{
    return std::bit_cast<UINT_PTR>(BaseViewOf(view));
}

IFrameView* FrameViewBaseServices::ViewFromMessageValue(UINT_PTR value)
{
    return std::bit_cast<CBaseView*>(value);
}

void RegisterFrameViewServices()
{
    SetViewBaseServices(std::make_unique<FrameViewBaseServices>());
}

}

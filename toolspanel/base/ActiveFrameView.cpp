#include "toolspanel/base/ActiveFrameView.h"

#include "frames/generic/CGenericFrameWnd.h"
#include "frames/main/CMainFrame.h"
#include "platform/mfc/core/CWinApp.h"
#include "platform/window/WindowFunctions.h"

namespace toolspanel {

CGenericFrameWnd* ActiveMainFrame()
{
    auto* frame = dynamic_cast<CGenericFrameWnd*>(AfxGetMainWnd());
    return frame != nullptr && ::IsWindow(frame->GetSafeHwnd()) != FALSE ? frame : nullptr;
}

CMainFrame* ActiveViewerFrame()
{
    return dynamic_cast<CMainFrame*>(ActiveMainFrame());
}

IFrameView* ActiveFrameView()
{
    CGenericFrameWnd* frame = ActiveMainFrame();
    return frame != nullptr ? frame->GetActiveView() : nullptr;
}
}

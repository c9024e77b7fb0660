#include "toolspanel/base/ActiveFrameView.h"

#include "frames/generic/CGenericFrameWnd.h"
#include "platform/mfc/core/CWinApp.h"
#include "platform/window/WindowFunctions.h"

namespace toolspanel {

IFrameView* ActiveFrameView()
{
    auto* frame = dynamic_cast<CGenericFrameWnd*>(AfxGetMainWnd());
    if (frame == nullptr || ::IsWindow(frame->GetSafeHwnd()) == FALSE)
        return nullptr;
    return frame->GetActiveView();
}

}

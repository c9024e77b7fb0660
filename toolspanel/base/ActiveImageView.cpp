#include "toolspanel/base/ActiveImageView.h"

#include "frames/main/CMainFrame.h"
#include "platform/mfc/core/CWinApp.h"
#include "views/image/CImageView.h"

namespace toolspanel {

CImageView* ActiveImageView()
{
    auto* frame = dynamic_cast<CMainFrame*>(AfxGetMainWnd());
    if (frame == nullptr || ::IsWindow(frame->GetSafeHwnd()) == FALSE)
        return nullptr;
    return dynamic_cast<CImageView*>(frame->GetActiveView());
}

}

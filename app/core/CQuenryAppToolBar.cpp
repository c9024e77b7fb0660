#include "app/core/CQuenryApp.h"

#include "platform/mfc/bars/CMFCToolBar.h"
#include "platform/mfc/frames/CFrameWnd.h"

namespace {

constexpr DWORD kToolBarStyle =
    WS_CHILD | WS_VISIBLE | CBRS_TOP | CBRS_GRIPPER | CBRS_TOOLTIPS | CBRS_FLYBY | CBRS_SIZE_DYNAMIC;
constexpr int kDisabledLuminance = 50;

}

bool CQuenryApp::CreateToolBar(UINT resourceId, CMFCToolBar& toolbar, CFrameWnd& frame)
{
    if (toolbar.GetSafeHwnd() == nullptr &&
        toolbar.CreateEx(&frame, TBSTYLE_FLAT, kToolBarStyle, CRect(1, 1, 1, 1), resourceId) == FALSE)
        return false;
    // A locked bar draws its disabled buttons from a grey copy of its own images, made at the
    // library's disabled luminance.
    CMFCToolBarImages::SetDisabledImageLuminance(kDisabledLuminance);
    return toolbar.LoadToolBar(resourceId, 0, 0, TRUE) != FALSE;
}

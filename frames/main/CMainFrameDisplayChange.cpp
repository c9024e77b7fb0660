// The main frame after the display configuration changed: monitors and display devices are
// read again, the 3D views are re-created, and frames in full screen fit their monitors anew.
#include "app/state/Global_C.h"
#include "app/state/StateMembers.h"
#include "frames/main/CMainFrame.h"
#include "frames/main/MainFrameMessages.h"
#include "frames/neighbours/ViewBase.h"
#include "platform/mfc/frames/CFrameWnd.h"
#include "platform/window/WindowFunctions.h"

LRESULT CMainFrame::OnDisplayChange(WPARAM, LPARAM)
{
    if (Global_C* state = Global_C::Existing(); state != nullptr && state->GetMonitors() != nullptr)
        state->GetMonitors()->Refresh();
    GetViewBaseServices().RefreshDisplayDevices();
    // Every 3D view is made again for the new display devices.
    PostMessage(frames::WM_RECREATE_3D_VIEWS, 0, 0);
    if (GetFullScreenMode() != 0) {
        RecalcLayoutWithWorkingArea(TRUE);
        for (CWorkingAreaFrameWnd* extra : m_extraScreenFrames) {
            if (CFrameWnd* window = ExtraScreenFrameWindow(extra); window != nullptr)
                window->RecalcLayout(TRUE);
        }
    }
    return 1;
}

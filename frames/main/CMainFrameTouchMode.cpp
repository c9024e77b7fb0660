// The switch to the touch-screen window: the program's other top-level windows hide while it is
// shown, and come back when its thread ends (0x40C).
#include "frames/main/CMainFrame.h"

#include "app/core/CGuiThread.h"
#include "app/core/GuiThreadSlot.h"
#include "frames/neighbours/BarsPanes.h"
#include "frames/neighbours/MeasurementManager.h"
#include "platform/mfc/core/CCmdUI.h"
#include "platform/window/WindowFunctions.h"

void CMainFrame::OnTouchMode()
{
    GuiThreadSlot& slot = GetTouchModeThreadSlot();
    // A thread that is still starting or already ending is left alone.
    CGuiThread* thread = slot.Peek();
    if (thread != nullptr && !thread->IsRunningLoop())
        return;
    if (WarnIfCorrelationDialogOpen())
        return;
    HideOrRestoreWindows(m_hiddenWindows, false, true, true, true, false);
    MeasurementManagerServices& measurements = GetMeasurementManagerServices();
    if (CMeasurementManager* manager = measurements.GetMeasurementManager(); manager != nullptr)
        measurements.ReleaseLinkedMeasurementViews(*manager);
    if (thread != nullptr) {
        if (const HWND window = slot.GetMainWindow(); window != nullptr) {
            ::ShowWindow(window, SW_SHOW);
            return;
        }
    }
    if (GetBarsPaneServices().StartTouchModeThread())
        return;
    // Without a touch-screen window nothing would be left on screen: the windows come back.
    HideOrRestoreWindows(m_hiddenWindows, true, true, true, true, false);
    m_hiddenWindows.clear();
}

void CMainFrame::OnUpdateTouchMode(CCmdUI* cmdUI)
{
    const HWND window = GetTouchModeThreadSlot().GetMainWindow();
    cmdUI->Enable(TRUE);
    cmdUI->SetCheck(window != nullptr && ::IsWindowVisible(window) != FALSE ? 1 : 0);
}

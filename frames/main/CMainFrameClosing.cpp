// The main window's close sequence, its tool windows, its destruction and the reaction to a
// changed display configuration. The order of the close steps matters: the questions that may
// keep the window open come first, the other frames' threads stop before the loaders, and the
// loaders stop before the closing is announced and the window goes.
#include "app/core/CGuiThread.h"
#include "app/core/CQuenryApp.h"
#include "app/core/GuiThreadSlot.h"
#include "app/notify/NotificationManagerHolder.h"
#include "app/state/Global_C.h"
#include "app/state/StateMembers.h"
#include "frames/main/CMainFrame.h"
#include "frames/neighbours/BarsPanes.h"
#include "frames/neighbours/Layouts.h"
#include "frames/neighbours/Registration.h"
#include "frames/neighbours/Rois.h"
#include "frames/neighbours/Signatures.h"
#include "frames/neighbours/ToolsPanel.h"
#include "frames/neighbours/VolumeRendering.h"
#include "frames/neighbours/WorkingAreas.h"
#include "frames/roles/IFrameSegmentManager.h"
#include "frames/roles/IFrameWorkingArea.h"
#include "platform/mfc/docking/CDockablePane.h"
#include "platform/mfc/frames/CFrameWnd.h"
#include "platform/window/MessageBox.h"
#include "platform/window/WindowFunctions.h"
#include "platform/window/WindowGeometry.h"
#include "settings/GeneralTextSettings.h"
#include "settings/WindowPlacement.h"
#include "studies/OnDemandLoad.h"
#include "ui/dialogs/CMemoryStatisticsDlg.h"

#include <string>
#include <utility>
#include <vector>

namespace {

// Told to every receiver once the loaders have stopped.
constexpr std::uint32_t kLoadersStopped = 25;
// The number of the main thumbnails bar among the frame's bars.
constexpr int kMainThumbnailsBarNumber = 1;

// The user's own exit question; only Yes goes on. No is the default button, so that a key
// pressed by accident keeps the window.
bool ConfirmExit(HWND owner)
{
    const std::wstring question = Settings::GetExitConfirmation();
    if (question.empty())
        return true;
    return MessageBoxW(owner, question.c_str(), nullptr, MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) == IDYES;
}

void StopThreadOfSlot(GuiThreadSlot& slot)
{
    // Taken out first: whoever else looks at the slot meanwhile finds no thread to stop.
    if (CGuiThread* thread = slot.Take(); thread != nullptr)
        StopGuiThread(thread, false);
}

}

void CMainFrame::OnClose()
{
    if (m_bClosing || m_bCloseRunning)
        return;
    m_bCloseRunning = true;
    const bool accepted = RunCloseSteps();
    m_bCloseRunning = false;
    if (!accepted)
        return;

    // The window goes, and with it, through PostNcDestroy, this object; nothing of it may be
    // touched afterwards.
    m_bClosing = true;
    const HWND window = m_hWnd;
    CMDIFrameWndEx::OnClose();
    if (::IsWindow(window) != FALSE)
        ::DestroyWindow(window);
}

bool CMainFrame::RunCloseSteps()
{
    // What may keep the window open.
    if (WarnIfCorrelationDialogOpen())
        return false;
    if (CMemoryStatisticsDlg* statistics = std::exchange(m_pMemoryStatisticsDlg, nullptr); statistics != nullptr) {
        if (::IsWindow(statistics->GetSafeHwnd()) != FALSE)
            statistics->DestroyWindow();
        delete statistics;
    }
    if (!m_queueManager.CanClose())
        return false;
    // Without an application state no study is open.
    Global_C* state = Global_C::Existing();
    if (state != nullptr && !state->CloseAllStudies(this, 0, false))
        return false;
    // The studies closed above stay closed when the user answers No here.
    if (!ConfirmExit(m_hWnd))
        return false;

    // Windows owned by the frames of the working areas, and those frames themselves, are
    // the main frame's from now on, so that none goes before the main frame does.
    std::vector<IFrameWorkingArea*> areas;
    GetWorkingAreas(areas, true);
    for (IFrameWorkingArea* area : areas) {
        CWnd* window = area != nullptr ? area->GetAreaWindow() : nullptr;
        CWnd* top = window != nullptr ? window->GetTopLevelParent() : nullptr;
        if (top != nullptr && top->GetSafeHwnd() != nullptr)
            ReownWindows(top->GetSafeHwnd(), m_hWnd);
    }
    for (CWorkingAreaFrameWnd* extra : m_extraScreenFrames) {
        if (CFrameWnd* window = ExtraScreenFrameWindow(extra); window != nullptr)
            ::SetWindowLongPtrW(window->GetSafeHwnd(), GWLP_HWNDPARENT, reinterpret_cast<LONG_PTR>(m_hWnd));
    }

    // Background work and the other frames' threads stop.
    state = Global_C::Existing();
    if (state != nullptr && state->GetSectionCache() != nullptr)
        state->GetSectionCache()->Clear();
    if (state != nullptr && state->GetSectionLines() != nullptr)
        state->GetSectionLines()->Clear();
    CQuenryApp::StopBackgroundComputations();
    StopDicomPrintThread();
    StopTouchModeThread();
    if (IFrameSegmentManager* segments = GetExistingSegmentManager(); segments != nullptr) {
        if (segments->GetSynchronisationMode() != 0)
            segments->StopSynchronisation();
    }
    if (CNotificationManager* manager = NotificationManagerHolder::Existing(); manager != nullptr)
        manager->Unregister(*this);

    // The user's arrangement. A window never shown holds only the defaults, which
    // would replace what the user stored.
    if (m_bLayoutsInitialised)
        GetLayoutServices().SaveOnClose();
    const bool visible = ::IsWindowVisible(m_hWnd) != FALSE;
    if (visible)
        Settings::SaveWindowPlacement(kPlacementName, m_hWnd);
    if (m_pToolsDlg != nullptr)
        GetToolsPanelServices().SavePageState(*m_pToolsDlg);
    if (m_pMainToolBar != nullptr)
        GetBarsPaneServices().SaveMainToolbarState(*m_pMainToolBar);
    // Removing a bar changes the frame's lists, so the further palettes are collected first.
    std::vector<CThumbnailPaletteWnd*> furtherPalettes;
    const std::vector<CThumbnailPaletteWnd*>& palettes = GetThumbnailPalettes();
    const std::vector<int>& numbers = GetThumbnailsBarNumbers();
    for (std::size_t i = 0; i < palettes.size(); ++i) {
        if (i >= numbers.size() || numbers[i] != kMainThumbnailsBarNumber)
            furtherPalettes.push_back(palettes[i]);
    }
    for (CThumbnailPaletteWnd* palette : furtherPalettes)
        RemoveThumbnailsBar(palette, false);
    if (visible)
        SaveFrameState();
    CloseToolWindows();

    // The loaders stop before the closing is announced.
    OnDemandLoad::Shutdown();
    m_queueManager.Stop();
    NotificationManagerHolder::Get().Send(kLoadersStopped);
    if (VlmRndResourceCache* resources = std::exchange(m_pVlmRndResources, nullptr); resources != nullptr)
        GetVolumeRenderingServices().DeleteResourceCache(resources);
    return true;
}

void CMainFrame::CloseToolWindows()
{
    CGenericFrameWnd::CloseToolWindows();
    if (CCorrelationListDlg* list = std::exchange(m_pCorrelationListDlg, nullptr); list != nullptr)
        GetRegistrationServices().DestroyCorrelationList(list);
    VolumeRenderingServices& volumeRendering = GetVolumeRenderingServices();
    if (CVlmRndCtrlDlg* control = std::exchange(m_pVlmRndCtrlDlg, nullptr); control != nullptr)
        volumeRendering.DestroyControlDialog(control);
    if (CVlmRndSettingsDlg* settings = std::exchange(m_pVlmRndSettingsDlg, nullptr); settings != nullptr)
        volumeRendering.DestroySettingsDialog(settings);
    if (CRoiAdministrationDlg* rois = std::exchange(m_pRoiAdministrationDlg, nullptr); rois != nullptr)
        GetRoiServices().DestroyAdministrationDialog(rois);
    if (m_pSignaturePane != nullptr)
        GetSignatureServices().DestroyPaneWindow(*m_pSignaturePane);
}

void CMainFrame::StopDicomPrintThread()
{
    StopThreadOfSlot(GetDicomPrintThreadSlot());
}

void CMainFrame::StopTouchModeThread()
{
    StopThreadOfSlot(GetTouchModeThreadSlot());
}

void CMainFrame::OnDestroy()
{
    if (m_pSignaturePane != nullptr)
        GetSignatureServices().DestroyPaneWindow(*m_pSignaturePane);
    for (std::uint64_t* timer : {&m_timer2, &m_timer3}) {
        if (*timer != 0)
            KillTimer(static_cast<UINT_PTR>(std::exchange(*timer, 0)));
    }
    if (m_timer4 != 0)
        KillTimer(static_cast<UINT_PTR>(std::exchange(m_timer4, 0)));
    CQuenryApp::StopBackgroundComputations();
    if (CToolsGenericTab* pane = std::exchange(m_pToolsPane, nullptr); pane != nullptr) {
        ToolsPanelServices& tools = GetToolsPanelServices();
        if (CDockablePane* window = tools.GetPaneOf(*pane); window != nullptr && window->GetSafeHwnd() != nullptr)
            window->DestroyWindow();
        tools.DeleteToolsPane(pane);
    }
    if (GetEmbeddedWorkingArea() != nullptr) {
        GetWorkingAreaServices().CloseEmbeddedArea(*this, true);
        SetEmbeddedWorkingArea(nullptr);
    }
    // The open studies' events would reach a frame without a window: they stop with it.
    DisconnectEmitters();
    CGenericFrameWnd::OnDestroy();
}

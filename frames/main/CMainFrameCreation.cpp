// The main frame's coming into being: the application's maker, the window class and first
// size, the content made on WM_CREATE, the docking state, the first show, the end of the window
// and the exit command.
#include "frames/main/CMainFrame.h"

#include "app/core/CQuenryApp.h"
#include "app/notify/NotificationManagerHolder.h"
#include "frames/bars/CGridSelectorDropDownButton.h"
#include "frames/neighbours/BarsPanes.h"
#include "frames/neighbours/HangingProtocols.h"
#include "frames/neighbours/Layouts.h"
#include "frames/roles/IFramePane.h"
#include "frames/roles/IFrameWorkingArea.h"
#include "platform/base/LastError.h"
#include "platform/mfc/core/CWinApp.h"
#include "platform/mfc/docking/CBasePane.h"
#include "platform/resources/ResourceModule.h"
#include "platform/window/WindowClass.h"
#include "settings/CachedGetters.h"
#include "settings/Profile.h"
#include "settings/WindowPlacement.h"
#include "ui/dialogs/CMemoryStatisticsDlg.h"
#include "ui/menus/MenuButtonClassRegistry.h"

#include <string>

namespace {

constexpr wchar_t kWindowClassName[] = L"QuenryWindowClass";
constexpr DWORD kMainFrameStyle = WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE;
constexpr int kFirstWidth = 1020;
constexpr int kFirstHeight = 730;
// Timer 2 follows the loading of studies, timer 4 the frame's periodic checks.
constexpr UINT_PTR kTimer2 = 2;
constexpr UINT_PTR kTimer4 = 4;
constexpr UINT kTimerPeriod = 2000; // ms

}

CFrameWnd* CMainFrame::MakeForApplication()
{
    return new CMainFrame;
}

// --- The first show ------------------------------------------------------------------------------

void CMainFrame::ShowFirstTime()
{
    EnsureShown();
}

// --- The window class --------------------------------------------------------------------------------

BOOL CMainFrame::PreCreateWindow(CREATESTRUCTW& create)
{
    // A caller that asks for a visible window keeps it visible; the application shows the frame
    // itself (ShowFirstTime).
    create.style = static_cast<LONG>(kMainFrameStyle | (static_cast<DWORD>(create.style) & WS_VISIBLE));
    create.x = 0;
    create.y = 0;
    create.cx = kFirstWidth;
    create.cy = kFirstHeight;
    const BOOL result = CGenericFrameWnd::PreCreateWindow(create);
    if (result == FALSE || create.lpszName == nullptr)
        return result;
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof(windowClass);
    if (::GetClassInfoExW(AfxGetInstanceHandle(), create.lpszClass, &windowClass) != FALSE) {
        windowClass.lpszClassName = kWindowClassName;
        // A second frame finds the class registered by the first: the name serves all the same.
        if (::RegisterClassExW(&windowClass) == 0 && ::GetLastError() != ERROR_CLASS_ALREADY_EXISTS)
            return result;
        create.lpszClass = kWindowClassName;
    }
    return result;
}

// --- The content -----------------------------------------------------------------------------------

int CMainFrame::CreateFrameContent(CREATESTRUCTW* create)
{
    m_bClosing = false;
    if (CGenericFrameWnd::CreateFrameContent(create) == -1)
        return -1;
    if (CWinApp* application = AfxGetApp(); application != nullptr)
        application->m_pMainWnd = this;
    RegisterMenuButtonClass(CGridSelectorDropDownButton::kMarkerText, &CGridSelectorDropDownButton::kRuntimeClass);
    m_queueManager.Start();
    if (!Settings::GetIsStatusbarVisible())
        GetStatusBar().ShowPane(FALSE, FALSE, FALSE);
    if (GetActivePane() == nullptr) {
        std::vector<IFramePane*> panes;
        GetPanes(panes);
        if (!panes.empty() && panes.front() != nullptr)
            panes.front()->SelectView(0);
    }
    CreateThumbnailsBar(false, true);
    if (GetMainThumbnailsBar() == nullptr || !CreateBars())
        return -1;
    LoadFrameState();
    NotificationManagerHolder::Get().Register(*this);

    if (Settings::GetMemoryStatistics()) {
        auto* statistics = new CMemoryStatisticsDlg(this);
        if (statistics->Create(CMemoryStatisticsDlg::kTemplateId, this) != FALSE) {
            m_pMemoryStatisticsDlg = statistics;
            statistics->ShowWindow(SW_SHOW);
        } else {
            delete statistics;
        }
    }
    if (IFrameWorkingArea* area = GetWorkingArea(); area != nullptr)
        area->ShowScrollBars(Profile::ReadInt(L"Settings", L"ShowMainfrmWAScrollbars", 1) != 0);

    m_timer2 = SetTimer(kTimer2, kTimerPeriod, nullptr);
    m_timer4 = static_cast<std::uint32_t>(SetTimer(kTimer4, kTimerPeriod, nullptr));
    if (CWinApp* application = AfxGetApp(); application != nullptr)
        application->OnIdle(0);
    SendMessage(WM_IDLEUPDATECMDUI, TRUE, 0);
    SendMessageToDescendants(WM_IDLEUPDATECMDUI, TRUE, 0, TRUE, TRUE);
    if (state::HangingProtocols* protocols = GetHangingProtocolManager(); protocols != nullptr)
        GetHangingProtocolServices().LoadUserProtocols(*protocols);
    SubscribeStudyEvents();
    return 0;
}

void CMainFrame::LoadFrameState()
{
    CGenericFrameWnd::LoadFrameState();
    if (m_pMainToolBar == nullptr)
        return;
    // A floating main toolbar of a frame not shown yet waits for the frame: a delayed show
    // leaves its mini frame hidden until the frame itself appears.
    const bool waitForFrame = m_pMainToolBar->IsFloating() != FALSE && ::IsWindowVisible(m_hWnd) == FALSE &&
                              m_pMainToolBar->GetParentMiniFrame(TRUE) != nullptr;
    m_pMainToolBar->ShowPane(TRUE, waitForFrame ? TRUE : FALSE, FALSE);
    GetBarsPaneServices().RestoreMainToolbarPosition(*m_pMainToolBar);
}

// --- The end of the window and the exit command ---------------------------------------------------

void CMainFrame::PostNcDestroy()
{
    CQuenryApp::StopBackgroundComputations();
    AfxPostQuitMessage(0);
    CWinApp* application = AfxGetApp();
    const bool wasMainWindow = application != nullptr && application->m_pMainWnd == this;
    CGenericFrameWnd::PostNcDestroy();
    if (wasMainWindow)
        application->m_pMainWnd = nullptr;
}

void CMainFrame::OnAppExit()
{
    SendMessage(WM_CLOSE, 0, 0);
}

// The touch-mode frame's window: its placement, creation, close and destruction, and its
// message table. The hooks that follow the views are in CTouchModeFrameWndHooks.cpp.
#include "frames/touch/CTouchModeFrameWnd.h"

#include "app/core/CGuiThread.h"
#include "app/core/CQuenryApp.h"
#include "app/core/GuiThreadSlot.h"
#include "app/notify/NotificationManagerHolder.h"
#include "frames/neighbours/WorkingAreas.h"
#include "frames/roles/IFramePane.h"
#include "frames/roles/IFrameWorkingArea.h"
#include "frames/touch/CTouchModeGenericDlg.h"
#include "platform/display/Monitors.h"
#include "platform/display/SystemInformation.h"
#include "platform/mfc/core/CCmdUI.h"
#include "platform/mfc/core/CGlobalData.h"
#include "platform/mfc/core/CWinApp.h"
#include "platform/mfc/core/MessageMap.h"
#include "platform/mfc/docking/CBasePane.h"
#include "platform/mfc/core/WindowMessageEntries.h"
#include "platform/resources/ResourceIdentifiers.h"
#include "platform/window/MessageFunctions.h"
#include "platform/window/WindowFunctions.h"
#include "studies/CQueueManager.h"

#include <cmath>

const MessageMap* CTouchModeFrameWnd::GetThisMessageMap()
{
    static constexpr MessageMapEntry entries[] = {
        WindowMessageEntry<WM_CLOSE, &CTouchModeFrameWnd::OnClose>(),
        WindowMessageEntry<WM_DESTROY, &CTouchModeFrameWnd::OnDestroy>(),
        MessageEntry<WM_NCCALCSIZE, &CTouchModeFrameWnd::OnNcCalcSizeDefault>(),
        MessageEntry<WM_NCPAINT, &CTouchModeFrameWnd::OnNcPaintNothing>(),
        CommandExEntry<ID_CLOSE_PAT, &CTouchModeFrameWnd::OnCloseStudies>(),
        CommandExEntry<ID_CLOSE_PAT_BEFORE_OPENNING, &CTouchModeFrameWnd::OnCloseStudies>(),
        CommandEntry<ID_OPEN_STUDY, &CTouchModeFrameWnd::OnOpenStudy>(),
        UpdateCommandUIEntry<ID_OPEN_STUDY, &CTouchModeFrameWnd::OnUpdateOpenStudy>(),
        CommandEntry<ID_APP_EXIT, &CTouchModeFrameWnd::OnAppExit>(),
        CommandEntry<ID_CLEAR_TM_ALL_VIEWS, &CTouchModeFrameWnd::OnClearAllViews>(),
        CommandRangeEntry<ID_WL_PRESET_F2, ID_WL_PRESET_F9, &CTouchModeFrameWnd::OnWindowLevelPresetKey>(),
    };
    static constexpr MessageMap map{&CGenericFrameWnd::GetThisMessageMap, entries};
    return &map;
}

CTouchModeFrameWnd::CTouchModeFrameWnd() : CGenericFrameWnd(2, 0)
{
    SetControlName(kControlName);
}

CTouchModeFrameWnd::~CTouchModeFrameWnd() = default;

int CTouchModeFrameWnd::GetFrameKind() const
{
    return frames::kTouchModeFrameKind;
}

bool CTouchModeFrameWnd::IsTouchScreenStart() const
{
    const CQuenryApp* application = CQuenryApp::Get();
    return application != nullptr && application->GetStartupSwitches().touchScreen;
}

std::unique_ptr<CTouchModeGenericDlg> CTouchModeFrameWnd::MakePanel()
{
    return std::make_unique<CTouchModeGenericDlg>();
}

// --- Placement ---------------------------------------------------------------------------------

bool CTouchModeFrameWnd::FindOwnerScreen(RECT& screen) const
{
    CGenericFrameWnd* owner = m_ownerFrame;
    const HWND ownerWindow = owner != nullptr ? owner->GetSafeHwnd() : nullptr;
    if (ownerWindow == nullptr || ::IsWindow(ownerWindow) == FALSE)
        return false;
    // The owner frame's own window belongs to another thread: only window functions read it.
    RECT place{};
    if (::IsIconic(ownerWindow) != FALSE) {
        WINDOWPLACEMENT placement{};
        placement.length = sizeof(placement);
        if (::GetWindowPlacement(ownerWindow, &placement) == FALSE)
            return false;
        place = placement.rcNormalPosition;
    } else {
        IFrameWorkingArea* area = owner->GetWorkingArea();
        CWnd* areaWindow = area != nullptr ? area->GetAreaWindow() : nullptr;
        const HWND measured =
            areaWindow != nullptr && areaWindow->GetSafeHwnd() != nullptr ? areaWindow->GetSafeHwnd() : ownerWindow;
        if (::GetWindowRect(measured, &place) == FALSE)
            return false;
    }
    WorkingAreaServices& areas = GetWorkingAreaServices();
    if (areas.GetScreenAreaOfRect(place, screen) || areas.ChooseFreeScreenArea(screen))
        return true;
    // Without the layout manager's screens: the monitor that holds the centre of the place.
    MONITORINFO info{};
    info.cbSize = sizeof(info);
    const HMONITOR monitor = ::MonitorFromRect(&place, MONITOR_DEFAULTTONEAREST);
    if (monitor == nullptr || ::GetMonitorInfoW(monitor, &info) == FALSE)
        return false;
    screen = info.rcMonitor;
    return true;
}

BOOL CTouchModeFrameWnd::PreCreateWindow(CREATESTRUCTW& create)
{
    create.style = WS_POPUP | WS_MAXIMIZE;
    create.x = 0;
    create.y = 0;
    create.cx = ::GetSystemMetrics(SM_CXFULLSCREEN);
    create.cy = ::GetSystemMetrics(SM_CYFULLSCREEN);
    if (RECT screen{}; FindOwnerScreen(screen)) {
        create.x = screen.left;
        create.y = screen.top;
    }
    return CGenericFrameWnd::PreCreateWindow(create);
}

// --- Creation ------------------------------------------------------------------------------------

namespace {

constexpr DWORD kTouchPanelStyle = WS_CHILD | WS_VISIBLE | CBRS_ALIGN_RIGHT;

// The panel's window, control identifier 0. A panel class with a creation of its own (which keeps
// the size for its layout) is made through it, any other pane class as a plain floating, sizable
// and closable pane.
template <class Panel>
bool CreatePanelWindow(Panel& panel, CWnd& frame, const RECT& rect)
{
    if constexpr (requires { panel.Create(&frame, static_cast<LPCWSTR>(nullptr), 0u, kTouchPanelStyle, rect); })
        return panel.Create(&frame, nullptr, 0, kTouchPanelStyle, rect) != FALSE;
    else
        return panel.CreateEx(0, nullptr, kTouchPanelStyle, rect, &frame, 0,
                              AFX_CBRS_FLOAT | AFX_CBRS_RESIZE | AFX_CBRS_CLOSE) != FALSE;
}

}

RECT CTouchModeFrameWnd::ComputePanelRect()
{
    RECT client{};
    GetClientRect(&client);
    const double scale = GetGlobalData().GetInterfaceScale();
    RECT work{};
    LONG bottom = ::GetSystemMetrics(SM_CYSCREEN);
    if (::SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0) != FALSE)
        bottom = work.bottom;
    return RECT{client.right - static_cast<LONG>(std::lround(kPanelWidth * scale)), 0, client.right, bottom};
}

int CTouchModeFrameWnd::CreateFrameContent(CREATESTRUCTW* create)
{
    if (CGenericFrameWnd::CreateFrameContent(create) == -1)
        return -1;
    // No menu bar, status bar or scroll bars: the working area takes the whole frame.
    if (GetMenuBar().GetSafeHwnd() != nullptr)
        ShowPane(&GetMenuBar(), FALSE, FALSE, FALSE);
    if (GetStatusBar().GetSafeHwnd() != nullptr)
        ShowPane(&GetStatusBar(), FALSE, FALSE, FALSE);
    IFrameWorkingArea* area = GetWorkingArea();
    if (area != nullptr) {
        area->ShowScrollBars(false);
        // The touch frame keeps a pane layout of its own.
        area->LoadPaneLayout(kWorkingAreaKey);
        // Pinned cells get the ordinary frame; the first cell is selected to start with.
        std::vector<IFramePane*> panes;
        area->GetPanes(panes);
        if (!panes.empty() && panes.front() != nullptr) {
            panes.front()->SetPinnedCellFrameColour(false);
            if (GetActivePane() == nullptr)
                panes.front()->SelectView(0);
        }
    }
    RecalcLayout();
    const RECT panelRect = ComputePanelRect();
    NotificationManagerHolder::Get().Register(*this);
    SetFocus();
    // The panel at the right edge, docked there only.
    // A panel that cannot be made goes at once: the frame goes on without it.
    std::unique_ptr<CTouchModeGenericDlg> panel = MakePanel();
    if (panel != nullptr && CreatePanelWindow(*panel, *this, panelRect)) {
        m_panel = std::move(panel);
        m_panel->EnableDocking(CBRS_ALIGN_RIGHT);
        DockPane(m_panel.get(), AFX_IDW_DOCKBAR_RIGHT);
        ShowPane(m_panel.get(), TRUE, FALSE, FALSE);
    }
    return 0;
}

// --- Closing -------------------------------------------------------------------------------------

void CTouchModeFrameWnd::OnClose()
{
    CGenericFrameWnd* owner = m_ownerFrame;
    const HWND ownerWindow = owner != nullptr ? owner->GetSafeHwnd() : nullptr;
    // A thread the main frame took out of the slot is being stopped by the main frame's own
    // close, which must not be asked to close once more.
    const CWinThread* thread = AfxGetThread();
    const bool closeProgram = IsTouchScreenStart() && thread != nullptr &&
                              static_cast<const CWinThread*>(GetTouchModeThreadSlot().Peek()) == thread;
    // The study loader reports to the main frame again.
    if (auto* mainFrame = dynamic_cast<IMainFrame*>(owner); mainFrame != nullptr)
        mainFrame->GetQueueManager().SetLoaderOwnerFrame(mainFrame);
    // The window and its object go here.
    CGenericFrameWnd::OnClose();
    if (closeProgram && ownerWindow != nullptr && ::IsWindow(ownerWindow) != FALSE)
        ::PostMessageW(ownerWindow, WM_CLOSE, 0, 0);
}

void CTouchModeFrameWnd::OnDestroy()
{
    OnClearAllViews();
    // The member is empty before the panel's window goes, so that nothing reaches the panel
    // while it is destroyed.
    if (const std::unique_ptr<CTouchModeGenericDlg> panel = std::move(m_panel);
        panel != nullptr && panel->GetSafeHwnd() != nullptr)
        panel->DestroyWindow();
    if (CNotificationManager* manager = NotificationManagerHolder::Existing())
        manager->Unregister(*this);
    CGenericFrameWnd::OnDestroy();
}

LRESULT CTouchModeFrameWnd::OnNcCalcSizeDefault(WPARAM, LPARAM)
{
    return Default();
}

LRESULT CTouchModeFrameWnd::OnNcPaintNothing(WPARAM, LPARAM)
{
    return 0;
}

// --- Study commands ------------------------------------------------------------------------------

BOOL CTouchModeFrameWnd::OnCloseStudies(UINT id)
{
    const bool keepImportState = id == ID_CLOSE_PAT_BEFORE_OPENNING;
    return Global_C::Instance().CloseAllStudies(this, 0, keepImportState) ? TRUE : FALSE;
}

void CTouchModeFrameWnd::OnOpenStudy()
{
    StopCineForPanel();
    // The main frame's command opens the explorer; in touch mode it is owned by this frame.
    if (m_ownerFrame != nullptr && ::IsWindow(m_ownerFrame->GetSafeHwnd()) != FALSE)
        ::SendMessageW(m_ownerFrame->GetSafeHwnd(), WM_COMMAND, ID_OPEN_STUDY, 0);
}

void CTouchModeFrameWnd::OnUpdateOpenStudy(CCmdUI* cmdUI)
{
    cmdUI->Enable(TRUE);
}

void CTouchModeFrameWnd::OnAppExit()
{
    SendMessage(WM_CLOSE, 0, 0);
}

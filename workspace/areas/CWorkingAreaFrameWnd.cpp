// The frame of a working area outside the main frame: its creation, layout, full-screen switch,
// closing, and the messages it answers itself or hands on to the main frame.
#include "workspace/areas/CWorkingAreaFrameWnd.h"

#include "app/core/CQuenryApp.h"
#include "app/notify/NotificationCode.h"
#include "app/notify/NotificationManagerHolder.h"
#include "frames/generic/CGenericFrameWnd.h"
#include "frames/generic/CSubclassMDIClientAreaWnd.h"
#include "frames/generic/ModalAcrossFrames.h"
#include "frames/main/CMainFrame.h"
#include "frames/neighbours/WorkingAreas.h"
#include "platform/controls/MenuFunctions.h"
#include "platform/gdi/SystemColors.h"
#include "platform/mfc/core/CMenu.h"
#include "platform/mfc/core/CRect.h"
#include "platform/mfc/core/CWinApp.h"
#include "platform/mfc/core/MessageMap.h"
#include "platform/mfc/core/WindowMessageEntries.h"
#include "platform/resources/ImageResources.h"
#include "platform/resources/ResourceIdentifiers.h"
#include "platform/resources/ResourceModule.h"
#include "platform/window/InputFunctions.h"
#include "platform/window/MessageFunctions.h"
#include "platform/window/NonClientArea.h"
#include "platform/window/PaintFunctions.h"
#include "platform/window/WindowFunctions.h"
#include "platform/window/WindowGeometry.h"
#include "platform/window/WindowTree.h"
#include "settings/ThumbnailPaneSettings.h"
#include "workspace/areas/ApplicationMainFrame.h"
#include "workspace/areas/CWorkingAreaWnd.h"
#include "workspace/embedded/CEmbeddedWorkingAreaWnd.h"

namespace {

// The small icon of the program's frames.
constexpr WORD kFrameIconId = 128;
// Clipping the children keeps the client window's background painting from drawing over the
// working area that sits in it.
constexpr DWORD kClientWindowStyle = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN;
constexpr DWORD kWorkingAreaStyle = WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN;
// RDW_ALLCHILDREN takes the child windows along and RDW_UPDATENOW paints before the call returns,
// so no part keeps the old look until some later paint.
constexpr UINT kLookRedraw = RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW;

// Null when the thread has no frame or its frame is of another class; the callers test for that.
CGenericFrameWnd* WorkingAreaFrameThreadFrame()
{
    return dynamic_cast<CGenericFrameWnd*>(GetThreadFrameWnd());
}

CMainFrame* WorkingAreaFrameMainFrame()
{
    return FindApplicationMainFrame();
}

// The non-client rendering follows the look: the program draws the frame itself when frames are
// flat or the look is the dark one, and then the composition must keep out of it.
void ApplyNonClientRendering(HWND window)
{
    // A value is set in both cases, so a change back from a self-drawn look undoes the
    // DWMNCRP_DISABLED of the earlier call.
    const DWORD policy = frames::DrawsOwnWindowFrame(CQuenryApp::GetThreadLook()) ? DWMNCRP_DISABLED : DWMNCRP_ENABLED;
    DwmSetWindowAttribute(window, DWMWA_NCRENDERING_POLICY, &policy, sizeof(policy));
}

}

const MessageMap* CWorkingAreaFrameWnd::GetThisMessageMap()
{
    static constexpr MessageMapEntry entries[] = {
        WindowMessageEntry<WM_CREATE, &CWorkingAreaFrameWnd::OnCreate>(),
        CommandEntry<ID_APP_EXIT, &CWorkingAreaFrameWnd::OnAppExit>(),
        WindowMessageEntry<WM_CLOSE, &CWorkingAreaFrameWnd::OnClose>(),
        WindowMessageEntry<WM_MOUSEWHEEL, &CWorkingAreaFrameWnd::OnMouseWheel>(),
        WindowMessageEntry<WM_ACTIVATEAPP, &CWorkingAreaFrameWnd::OnActivateApp>(),
        WindowMessageEntry<WM_SHOWWINDOW, &CWorkingAreaFrameWnd::OnShowWindow>(),
        WindowMessageEntry<WM_DESTROY, &CWorkingAreaFrameWnd::OnDestroy>(),
        WindowMessageEntry<WM_GETMINMAXINFO, &CWorkingAreaFrameWnd::OnGetMinMaxInfo>(),
        WindowMessageEntry<WM_SYSCOMMAND, &CWorkingAreaFrameWnd::OnSysCommand>(),
        WindowMessageEntry<WM_INITMENUPOPUP, &CWorkingAreaFrameWnd::OnInitMenuPopup>(),
        WindowMessageEntry<WM_MOVE, &CWorkingAreaFrameWnd::OnMove>(),
        WindowMessageEntry<WM_MOUSEHWHEEL, &CWorkingAreaFrameWnd::OnMouseHWheel>(),
    };
    // A message without an entry above goes on to the map of CFrameWndEx.
    static constexpr MessageMap map{&CFrameWndEx::GetThisMessageMap, entries};
    return &map;
}

const NotificationMap& CWorkingAreaFrameWnd::GetNotificationMap() const
{
    static constexpr NotificationMapEntry entries[] = {
        NotificationEntry<&CWorkingAreaFrameWnd::OnLookChanged>(NotificationCode::ApplicationLookChanged),
        kEndOfNotificationMap,
    };
    static const NotificationMap map{&CNotificationTarget::RootNotificationMap(), entries};
    return map;
}

// The area object is made here and lives as long as the frame, so m_workingArea is not null in the
// methods below. What may be missing is its window, which is why they test GetSafeHwnd instead.
CWorkingAreaFrameWnd::CWorkingAreaFrameWnd()
    : m_fullScreenState(*this), m_workingArea(std::make_unique<CWorkingAreaWnd>(1, 0))
{
}

CWorkingAreaFrameWnd::~CWorkingAreaFrameWnd()
{
    // The watched bool belongs to the caller of WatchLifetime and has to outlive this frame, or be
    // withdrawn by passing null.
    if (m_alive != nullptr)
        *m_alive = false;
    // Reached with the flag still set only when OnDestroy did not run after the registration.
    // Existing may answer null, and then there is nothing to leave.
    if (m_registered) {
        if (CNotificationManager* manager = NotificationManagerHolder::Existing())
            manager->Unregister(*this);
    }
}

void CWorkingAreaFrameWnd::SetFullScreen(bool on)
{
    if (on == m_fullScreenState.IsFullScreen())
        return;
    // The state changes first, so that the layout that follows already works with the new one.
    m_fullScreenState.SetFullScreen(on);
    RecalcLayout();
}

// --- The embedded-working-area owner ------------------------------------------------------------

IFrameWorkingArea* CWorkingAreaFrameWnd::GetMainWorkingArea()
{
    return GetWorkingArea();
}

CWnd* CWorkingAreaFrameWnd::GetHostWindow()
{
    return &m_clientWindow;
}

void CWorkingAreaFrameWnd::OnEmbeddedWorkingAreaClosed()
{
    // A cast across to another base: a missing thread frame and one without the owner role both
    // give null, and the notice then ends here.
    if (auto* owner = dynamic_cast<CEmbeddedWorkingAreaGenericOwner*>(WorkingAreaFrameThreadFrame()))
        owner->OnEmbeddedWorkingAreaClosed();
}

// --- Creation -----------------------------------------------------------------------------------

BOOL CWorkingAreaFrameWnd::PreCreateWindow(CREATESTRUCTW& create)
{
    // No minimise box, and no client edge: the frame cannot be minimised and draws no sunken
    // border around its working area.
    create.style &= ~WS_MINIMIZEBOX;
    create.dwExStyle &= ~WS_EX_CLIENTEDGE;
    // A class name already chosen by the creator is kept.
    if (create.lpszClass == nullptr)
        create.lpszClass = AfxRegisterWndClass(0);
    if (CFrameWndEx::PreCreateWindow(create) == FALSE)
        return FALSE;
    // Cleared a second time because the base received the structure by reference and may have set
    // the bits again.
    create.style &= ~WS_MINIMIZEBOX;
    create.dwExStyle &= ~WS_EX_CLIENTEDGE;
    return TRUE;
}

BOOL CWorkingAreaFrameWnd::OnCreateClient(CREATESTRUCTW*, CCreateContext*)
{
    LPCWSTR windowClass = AfxRegisterWndClass(0, nullptr, GetSysColorBrush(COLOR_BTNFACE));
    // Starts empty. RecalcLayout later reads this window's client rectangle and gives the working
    // area that size.
    return m_clientWindow.Create(windowClass, L"", kClientWindowStyle, CRect(0, 0, 0, 0), this, kClientWindowId);
}

int CWorkingAreaFrameWnd::OnCreate(CREATESTRUCTW* create)
{
    // The base goes first because, as in MFC, it calls OnCreateClient, which makes the client
    // window used below. Returning -1 makes the whole window creation fail.
    if (CFrameWndEx::OnCreate(create) == -1)
        return -1;
    CGenericFrameWnd* threadFrame = WorkingAreaFrameThreadFrame();
    if (threadFrame != nullptr)
        threadFrame->HandOwnedWindowsTo(this);

    if (const HWND client = m_clientWindow.GetSafeHwnd(); client != nullptr) {
        CGenericFrameWnd::SubclassMDIClient(client);
        m_clientWindow.ModifyStyleEx(WS_EX_CLIENTEDGE, 0);
    }
    if (frames::DrawsOwnWindowFrame(CQuenryApp::GetThreadLook())) {
        const DWORD policy = DWMNCRP_DISABLED;
        DwmSetWindowAttribute(m_hWnd, DWMWA_NCRENDERING_POLICY, &policy, sizeof(policy));
    }
    // With FALSE the call gives this window's own copy of the system menu, so the menus of other
    // windows keep their Minimise item. OnSysCommand refuses the command as well, since it can
    // arrive without the menu.
    if (const HMENU systemMenu = ::GetSystemMenu(m_hWnd, FALSE); systemMenu != nullptr)
        ::DeleteMenu(systemMenu, SC_MINIMIZE, MF_BYCOMMAND);

    // The area is first made as a child of the frame and then moved into the client window;
    // without a client window it stays where it is. The size of 1 by 1 is provisional until the
    // RecalcLayout below.
    if (m_workingArea->Create(nullptr, L"WorkingArea", kWorkingAreaStyle, CRect(0, 0, 1, 1), this, 0) != FALSE &&
        m_clientWindow.GetSafeHwnd() != nullptr)
        m_workingArea->SetParent(&m_clientWindow);
    m_workingArea->SetScrollBarsVisible(Settings::GetShowMainfrmWAScrollbars());

    RecalcLayout();
    // The flag holds the answer of Register, so OnDestroy and the destructor unregister only after
    // a registration that succeeded.
    if (!m_registered)
        m_registered = NotificationManagerHolder::Get().Register(*this);
    SetFocus();

    // The counterpart is RemoveExtraScreenFrame in OnDestroy; without the pair the main frame
    // could be left with a pointer to a frame that is gone.
    if (CMainFrame* mainFrame = WorkingAreaFrameMainFrame())
        mainFrame->AddExtraScreenFrame(this);

    // An icon from LoadIconW is shared and must not be destroyed, so no handle is kept for
    // cleaning up.
    if (const HICON icon = LoadIconW(AfxGetResourceHandle(), MAKEINTRESOURCEW(kFrameIconId)); icon != nullptr)
        SendMessage(WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(icon));
    return 0;
}

// --- Layout and look ----------------------------------------------------------------------------

void CWorkingAreaFrameWnd::RecalcLayout(BOOL notify)
{
    // The base runs first so that the client window has its new size when it is measured below. It
    // can also run before OnCreate has made the area's window, hence the test that follows.
    CFrameWndEx::RecalcLayout(notify);
    if (m_workingArea->GetSafeHwnd() == nullptr)
        return;
    // Stays all zero without a client window, which makes the area 0 by 0. A client of 800 by 600
    // puts the area at 0, 0 with exactly that size.
    RECT client{};
    if (m_clientWindow.GetSafeHwnd() != nullptr)
        m_clientWindow.GetClientRect(&client);
    m_workingArea->SetWindowPos(nullptr, client.left, client.top, client.right - client.left,
                                client.bottom - client.top, SWP_NOACTIVATE | SWP_NOZORDER);
    m_workingArea->RecalcLayout(false, false, true);
    // Comes last because it fits the embedded area after the frame's own area has taken its new
    // place.
    FitEmbeddedWorkingArea();
}

INT_PTR CWorkingAreaFrameWnd::OnLookChanged(UINT_PTR, UINT_PTR)
{
    if (m_hWnd != nullptr) {
        ApplyNonClientRendering(m_hWnd);
        RedrawWindow(nullptr, nullptr, kLookRedraw);
    }
    return 0;
}

// --- Closing ------------------------------------------------------------------------------------

void CWorkingAreaFrameWnd::OnClose()
{
    // The frame stays open while its embedded area refuses to close.
    if (CEmbeddedWorkingAreaWnd* area = GetEmbeddedWorkingArea(); area != nullptr) {
        // Asked before anything is changed, so a refusal leaves the frame, its owned windows and
        // the activation as they were.
        if (!area->CanClose())
            return;
        GetWorkingAreaServices().CloseEmbeddedArea(*this, true);
    }
    if (CGenericFrameWnd* threadFrame = WorkingAreaFrameThreadFrame(); threadFrame != nullptr) {
        // Has to run before the base closes the frame, because Windows destroys owned windows
        // together with their owner.
        CGenericFrameWnd::ReownWindows(m_hWnd, nullptr);
        // Activated while this frame still exists. Otherwise Windows would pick the next active
        // window itself once this one is gone, and that could be one of another program.
        if (const HWND frameWindow = threadFrame->GetSafeHwnd(); frameWindow != nullptr) {
            ::SetForegroundWindow(frameWindow);
            ::SetActiveWindow(frameWindow);
        }
    }
    CFrameWndEx::OnClose();
}

void CWorkingAreaFrameWnd::OnDestroy()
{
    if (m_registered) {
        if (CNotificationManager* manager = NotificationManagerHolder::Existing())
            manager->Unregister(*this);
        // Keeps the destructor from unregistering a second time.
        m_registered = false;
    }
    if (CMainFrame* mainFrame = WorkingAreaFrameMainFrame())
        mainFrame->RemoveExtraScreenFrame(this);
    // Covers a destruction that did not pass through OnClose, such as a direct DestroyWindow.
    // CanClose is not asked, as the window can no longer be kept.
    if (GetEmbeddedWorkingArea() != nullptr)
        GetWorkingAreaServices().CloseEmbeddedArea(*this, true);
    Default();
}

// --- Commands -----------------------------------------------------------------------------------

CWnd* CWorkingAreaFrameWnd::HandOnTarget()
{
    CWnd* target = GetParentFrame();
    if (target == nullptr)
        target = AfxGetMainWnd();
    // Never back to this frame: that would route the message in a circle.
    if (target == nullptr || target == this || target->GetSafeHwnd() == nullptr)
        return nullptr;
    return target;
}

BOOL CWorkingAreaFrameWnd::OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* handlerInfo)
{
    // The frame and its base have the first turn; only what they leave unhandled goes further.
    if (CFrameWndEx::OnCmdMsg(id, code, extra, handlerInfo) != FALSE)
        return TRUE;
    CWnd* target = HandOnTarget();
    if (target == nullptr)
        return FALSE;
    // A plain command is sent as WM_COMMAND, so the target routes it from its own start, and TRUE
    // is returned whatever the target does with it. Other calls, such as a CN_UPDATE_COMMAND_UI
    // with its object in extra, carry pointers that a WM_COMMAND could not, and take the direct
    // call below.
    if (code == CN_COMMAND && extra == nullptr && handlerInfo == nullptr) {
        target->SendMessage(WM_COMMAND, id, 0);
        return TRUE;
    }
    return target->OnCmdMsg(id, code, extra, handlerInfo);
}

void CWorkingAreaFrameWnd::OnAppExit()
{
    // Leaving the program closes the main window, not only this frame.
    if (CGenericFrameWnd* threadFrame = WorkingAreaFrameThreadFrame(); threadFrame != nullptr) {
        // Sent as WM_CLOSE so that the thread's frame goes through its own close handling.
        if (threadFrame->GetSafeHwnd() != nullptr)
            threadFrame->SendMessage(WM_CLOSE, 0, 0);
    }
}

// --- Input, activation and showing --------------------------------------------------------------

BOOL CWorkingAreaFrameWnd::OnMouseWheel(UINT flags, short delta, POINT point)
{
    CWnd* target = HandOnTarget();
    if (target == nullptr)
        return FALSE;
    // Packs the message as Windows does, with the keys in the low word and the distance in the
    // high word. With Ctrl held (8) and a delta of -120 the words are 0x0008 and 0xFF88; the casts
    // to WORD keep the bits of the negative value.
    const auto wParam = static_cast<WPARAM>(MAKELONG(static_cast<WORD>(flags), static_cast<WORD>(delta)));
    // Screen coordinates are negative on a monitor left of or above the primary one: x = -5
    // travels as 0xFFFB and is read back as -5 when the word is taken as signed.
    const auto lParam = static_cast<LPARAM>(MAKELONG(static_cast<WORD>(point.x), static_cast<WORD>(point.y)));
    return target->SendMessage(WM_MOUSEWHEEL, wParam, lParam) != 0 ? TRUE : FALSE;
}

// Goes down to the working area, which has an entry for it, while the vertical wheel goes out to
// the target of HandOnTarget.
void CWorkingAreaFrameWnd::OnMouseHWheel(UINT flags, short delta, POINT point)
{
    if (m_workingArea->GetSafeHwnd() == nullptr)
        return;
    const auto wParam = static_cast<WPARAM>(MAKELONG(static_cast<WORD>(flags), static_cast<WORD>(delta)));
    const auto lParam = static_cast<LPARAM>(MAKELONG(static_cast<WORD>(point.x), static_cast<WORD>(point.y)));
    m_workingArea->SendMessage(WM_MOUSEHWHEEL, wParam, lParam);
}

void CWorkingAreaFrameWnd::OnActivateApp(BOOL active, DWORD)
{
    Default();
    if (active == FALSE)
        return;
    // A modal dialog of another frame stays in front when the program comes back.
    const HWND modal = frames::ModalAcrossFrames::Get().GetOwnerWindow();
    // When the owner window is this frame itself there is nothing to raise above it.
    if (modal != nullptr && modal != m_hWnd) {
        ::BringWindowToTop(modal);
        ::SetForegroundWindow(modal);
    }
}

void CWorkingAreaFrameWnd::OnShowWindow(BOOL show, UINT status)
{
    // Only the first show looks at the placement; later ones take the plain path below.
    if (show != FALSE && !m_shownOnce) {
        m_shownOnce = true;
        WINDOWPLACEMENT placement{};
        // GetWindowPlacement requires the length to be filled in before the call.
        placement.length = sizeof(placement);
        if (::GetWindowPlacement(m_hWnd, &placement) != FALSE && placement.showCmd == SW_SHOWMAXIMIZED) {
            // The show that sends this message sets its own state once the message returns, so
            // the maximised show follows it from the queue.
            ::PostMessageW(m_hWnd, WM_SYSCOMMAND, SC_MAXIMIZE, 0);
            Default();
            return;
        }
    }
    Default();
    // Owned popups follow only when an owner window is minimised or restored. An ordinary
    // ShowWindow sends status 0, matches neither branch and leaves them alone. ShowOwnedPopups
    // with TRUE brings back just those that an earlier call with FALSE has hidden.
    if (show == FALSE && status == static_cast<UINT>(SW_PARENTCLOSING))
        ::ShowOwnedPopups(m_hWnd, FALSE);
    else if (show != FALSE && status == static_cast<UINT>(SW_PARENTOPENING))
        ::ShowOwnedPopups(m_hWnd, TRUE);
}

void CWorkingAreaFrameWnd::OnGetMinMaxInfo(MINMAXINFO* info)
{
    // The default runs first, so that the values set below are the ones that stay.
    Default();
    if (info == nullptr)
        return;
    // In full screen the limits come from the state object alone and the minimum size below is not
    // applied.
    if (m_fullScreenState.IsFullScreen()) {
        m_fullScreenState.OnGetMinMaxInfo(info);
        return;
    }
    info->ptMinTrackSize = POINT{kMinimumTrackSize, kMinimumTrackSize};
}

void CWorkingAreaFrameWnd::OnSysCommand(UINT id, LPARAM)
{
    // Windows uses the low four bits of the command itself, so they are masked off before the
    // comparison: 0xF022 & 0xFFF0 gives 0xF020, which is SC_MINIMIZE. Returning without Default
    // drops the command.
    if ((id & 0xFFF0U) == SC_MINIMIZE)
        return;
    Default();
}

void CWorkingAreaFrameWnd::OnInitMenuPopup(CMenu* menu, UINT index, BOOL systemMenu)
{
    const HMENU handle = menu != nullptr ? menu->GetSafeHmenu() : nullptr;
    if (systemMenu != FALSE && handle != nullptr) {
        // Whatever the default was, it follows the zoom state.
        ::SetMenuDefaultItem(handle, IsZoomed() != FALSE ? SC_RESTORE : SC_MAXIMIZE, FALSE);
        // The system menu keeps its item states between openings, so Move and Size come back
        // once the main frame has left full screen.
        const CGenericFrameWnd* threadFrame = WorkingAreaFrameThreadFrame();
        // Without a thread frame the items are enabled, the same as with a full-screen mode of 0.
        const UINT state = threadFrame != nullptr && threadFrame->GetFullScreenMode() != 0 ? MF_GRAYED : MF_ENABLED;
        ::EnableMenuItem(handle, SC_MOVE, MF_BYCOMMAND | state);
        ::EnableMenuItem(handle, SC_SIZE, MF_BYCOMMAND | state);
    }
    CFrameWndEx::OnInitMenuPopup(menu, index, systemMenu);
}

void CWorkingAreaFrameWnd::OnMove(int, int)
{
    Default();
    // The frames take the moved area as their role of it.
    IFrameWorkingArea* moved = m_workingArea.get();
    // Receivers get a bare integer and have to cast it back to IFrameWorkingArea*. The address of
    // that base can differ from that of the CWorkingAreaWnd, so the conversion above must come
    // before the cast.
    NotificationManagerHolder::Get().Send(NotificationCode::FrameMoved, reinterpret_cast<UINT_PTR>(moved));
}

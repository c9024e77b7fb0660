/*
 * Routes the frame's window messages and commands to their handlers and holds the handlers that
 * deal with the window itself: activation, sizing, menus, mouse and key filtering, and the layout
 * of the working area. Messages pass PreTranslateMessage first, where some are swallowed, and are
 * then looked up in the message map, which falls back to the base frame's map. Full screen state
 * runs through several handlers: it blocks system commands, changes the size limits and decides
 * whether the shell's taskbars may stay topmost. Several handlers call the base class or Default
 * at a fixed point, before or after their own work.
 */
#include "frames/generic/CGenericFrameWnd.h"

#include "app/core/CQuenryApp.h"
#include "app/notify/NotificationCode.h"
#include "app/notify/NotificationManagerHolder.h"
#include "app/tables/RegisteredMessageNames.h"
#include "frames/generic/ModalAcrossFrames.h"
#include "frames/generic/MouseWheelHandler.h"
#include "frames/neighbours/BarsPanes.h"
#include "frames/roles/IFrameWorkingArea.h"
#include "platform/controls/MenuFunctions.h"
#include "platform/mfc/core/CCmdUI.h"
#include "platform/mfc/core/CMenu.h"
#include "platform/mfc/core/CRect.h"
#include "platform/mfc/core/MessageMap.h"
#include "platform/mfc/core/WindowMessageEntries.h"
#include "platform/mfc/docking/CBasePane.h"
#include "platform/resources/ResourceIdentifiers.h"
#include "platform/window/InputFunctions.h"
#include "platform/window/MessageFunctions.h"
#include "platform/window/NonClientArea.h"
#include "platform/window/WindowClass.h"
#include "platform/window/WindowFunctions.h"
#include "platform/window/WindowGeometry.h"
#include "platform/window/WindowStyleBits.h"
#include "platform/window/WindowTree.h"
#include "settings/CachedGetters.h"

#include <algorithm>
#include <array>
#include <string_view>
#include <vector>

namespace {

// The smallest client area the frame can be sized down to, in each direction.
constexpr int kMinimumClientExtent = 100;
// lParam bit 29 of a key message: Alt was down together with the key.
constexpr LPARAM kContextCode = LPARAM{1} << 29;

// Only moves and button presses are listed, for the client area and the non-client area alike;
// releases and double-clicks take the ordinary way.
bool IsFilteredMouseMessage(UINT message)
{
    switch (message) {
    case WM_MOUSEMOVE:
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
    case WM_NCMOUSEMOVE:
    case WM_NCLBUTTONDOWN:
    case WM_NCRBUTTONDOWN:
    case WM_NCMBUTTONDOWN:
        return true;
    default:
        return false;
    }
}

// The shell taskbars among the top-level windows, from the top of the z-order down.
std::vector<HWND> FindShellTaskbars()
{
    std::vector<HWND> taskbars;
    // The lambda captures nothing, since only then does it convert to the plain callback pointer
    // Windows expects; the vector travels through the LPARAM instead.
    EnumWindows(
        [](HWND window, LPARAM data) -> BOOL {
            std::array<wchar_t, 100> name{};
            // A failed call returns 0, which gives an empty name that matches neither class. A
            // name too long for the buffer is cut off and cannot match either.
            const int length = GetClassNameW(window, name.data(), static_cast<int>(name.size()));
            const std::wstring_view className(name.data(), static_cast<std::size_t>(std::max(length, 0)));
            if (className == L"Shell_TrayWnd" || className == L"Shell_SecondaryTrayWnd")
                reinterpret_cast<std::vector<HWND>*>(data)->push_back(window);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&taskbars));
    return taskbars;
}

bool IsTopmost(HWND window)
{
    return (platform::ExStyleOf(window) & WS_EX_TOPMOST) != 0;
}

// SWP_NOZORDER is left out on purpose, because the z-order is exactly what the calls using these
// flags change.
constexpr UINT kKeepPlace = SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE;

// The number is known only at run time, so the constexpr message table can refer to this variable
// but cannot contain its value. That is why it needs static storage.
const UINT g_frameAutomationMessage = RegisterWindowMessageW(kAutomationMessageName);
}

const MessageMap* CGenericFrameWnd::GetThisMessageMap()
{
    static constexpr MessageMapEntry entries[] = {
        WindowMessageEntry<WM_CREATE, &CGenericFrameWnd::OnCreate>(),
        WindowMessageEntry<WM_DESTROY, &CGenericFrameWnd::OnDestroy>(),
        WindowMessageEntry<WM_ACTIVATEAPP, &CGenericFrameWnd::OnActivateApp>(),
        WindowMessageEntry<WM_ENDSESSION, &CGenericFrameWnd::OnEndSession>(),
        WindowMessageEntry<WM_SYSCOMMAND, &CGenericFrameWnd::OnSysCommand>(),
        WindowMessageEntry<WM_GETMINMAXINFO, &CGenericFrameWnd::OnGetMinMaxInfo>(),
        WindowMessageEntry<WM_WINDOWPOSCHANGED, &CGenericFrameWnd::OnWindowPosChanged>(),
        WindowMessageEntry<WM_INITMENUPOPUP, &CGenericFrameWnd::OnInitMenuPopup>(),
        // The generic commands.
        CommandEntry<ID_ACTION_STOP, &CGenericFrameWnd::OnActionStop>(),
        UpdateCommandUIEntry<ID_ACTION_STOP, &CGenericFrameWnd::OnUpdateActionStop>(),
        CommandEntry<ID_INVALIDATE_WORKING_AREAS, &CGenericFrameWnd::OnInvalidateWorkingAreas>(),
        CommandEntry<ID_APP_ABOUT, &CGenericFrameWnd::OnAppAbout>(),
        UpdateCommandUIEntry<ID_APP_ABOUT, &CGenericFrameWnd::OnUpdateAlwaysEnabled>(),
        CommandEntry<ID_HELP_INDEX, &CGenericFrameWnd::OnHelpIndex>(),
        UpdateCommandUIEntry<ID_HELP_INDEX, &CGenericFrameWnd::OnUpdateAlwaysEnabled>(),
        UpdateCommandUIRangeEntry<ID_MENUITEM_SERIES, ID_MENUITEM_CUTLINES, &CGenericFrameWnd::OnUpdateAlwaysEnabled>(),
        UpdateCommandUIRangeEntry<ID_CHOICE_FIRST, ID_CHOICE_LAST, &CGenericFrameWnd::OnUpdateAlwaysEnabled>(),
        UpdateCommandUIEntry<ID_NEW_WLPRESET, &CGenericFrameWnd::OnUpdateAlwaysEnabled>(),
        UpdateCommandUIRangeEntry<ID_SERIES_WLPRESET_DEL_FIRST, ID_SERIES_WLPRESET_DEL_LAST,
                                  &CGenericFrameWnd::OnUpdateAlwaysEnabled>(),
        UpdateCommandUIEntry<ID_SLAB_PROJECTION, &CGenericFrameWnd::OnUpdateAlwaysEnabled>(),
        UpdateCommandUIEntry<ID_SLAB_THICKNESS, &CGenericFrameWnd::OnUpdateAlwaysEnabled>(),
        UpdateCommandUIRangeEntry<ID_FUSION_SERIES_WLPRESET_FIRST, ID_FUSION_SERIES_WLPRESET_LAST,
                                  &CGenericFrameWnd::OnUpdatePresetCommand>(),
        UpdateCommandUIRangeEntry<ID_DICOM_WLPRESET_FIRST, ID_DICOM_WLPRESET_LAST,
                                  &CGenericFrameWnd::OnUpdatePresetCommand>(),
        UpdateCommandUIRangeEntry<ID_SERIES_WLPRESET_FIRST, ID_SERIES_WLPRESET_LAST,
                                  &CGenericFrameWnd::OnUpdatePresetCommand>(),
        MessageEntry<frames::WM_CLOSE_THUMBNAILS_PALETTE, &CGenericFrameWnd::OnCloseThumbnailsPalette>(),
        MessageEntry<frames::WM_APPLICATION_LOOK_CHANGED, &CGenericFrameWnd::OnApplicationLookChanged>(),
        MessageEntry<frames::WM_QUERY_COMMAND_STATE, &CGenericFrameWnd::OnQueryCommandState>(),
        MessageEntry<frames::WM_RUN_IN_FRAME_THREAD, &CGenericFrameWnd::OnRunInFrameThread>(),
        RegisteredMessageEntry<&CGenericFrameWnd::OnAutomationMessage>(g_frameAutomationMessage),
        // Report edit panes closed by their close button.
        RegisteredMessageEntry<&CGenericFrameWnd::OnDeleteReportPane>(frames::WM_DELETEREPORTPANE),
        // Expanding and collapsing the study blocks of the thumbnails palettes.
        CommandEntry<ID_COLLAPSE_ALL_STUDIES, &CGenericFrameWnd::OnCollapseAllStudies>(),
        UpdateCommandUIEntry<ID_COLLAPSE_ALL_STUDIES, &CGenericFrameWnd::OnUpdateAlwaysEnabled>(),
        CommandEntry<ID_EXPAND_ALL_STUDIES, &CGenericFrameWnd::OnExpandAllStudies>(),
        UpdateCommandUIEntry<ID_EXPAND_ALL_STUDIES, &CGenericFrameWnd::OnUpdateAlwaysEnabled>(),
        CommandEntry<ID_EXPAND_COLLAPSE_ALL_STUDIES, &CGenericFrameWnd::OnExpandCollapseAllStudies>(),
        UpdateCommandUIEntry<ID_EXPAND_COLLAPSE_ALL_STUDIES, &CGenericFrameWnd::OnUpdateAlwaysEnabled>(),

        // Zoom shortcuts and the slab commands.
        CommandRangeEntry<ID_FIT_TO_VIEW_SHORTCUT, ID_1_TO_1_SHORTCUT, &CGenericFrameWnd::OnZoomShortcut>(),
        CommandEntry<ID_SLAB, &CGenericFrameWnd::OnSlab>(),
        UpdateCommandUIEntry<ID_SLAB, &CGenericFrameWnd::OnUpdateSlab>(),
        CommandEntry<ID_SLAB_EACH_SLICE_MODE, &CGenericFrameWnd::OnSlabEachSliceMode>(),
        UpdateCommandUIEntry<ID_SLAB_EACH_SLICE_MODE, &CGenericFrameWnd::OnUpdateSlabEachSliceMode>(),

        // Measurement label backgrounds and scalable texts.
        CommandEntry<ID_ANNOTATIONS_SCALABLE_TEXTS, &CGenericFrameWnd::OnScalableTexts>(),
        UpdateCommandUIEntry<ID_ANNOTATIONS_SCALABLE_TEXTS, &CGenericFrameWnd::OnUpdateScalableTexts>(),
        CommandRangeEntry<ID_ANNOTATIONS_TEXT_BACKGROUND_SIMPLE, ID_ANNOTATIONS_TEXT_BACKGROUND_TRANSPARENT,
                          &CGenericFrameWnd::OnLabelBackground>(),
        UpdateCommandUIRangeEntry<ID_ANNOTATIONS_TEXT_BACKGROUND_SIMPLE, ID_ANNOTATIONS_TEXT_BACKGROUND_TRANSPARENT,
                                  &CGenericFrameWnd::OnUpdateLabelBackground>(),
    };
    // The first member names the base frame's map, where a message without an entry above is
    // looked up next.
    static constexpr MessageMap map{&CMDIFrameWndEx::GetThisMessageMap, entries};
    return &map;
}

// When another application comes to the front, taskbars lowered earlier get their topmost place
// back; when this one returns, they are lowered again only if the frame is full screen.
void CGenericFrameWnd::OnActivateApp(BOOL active, DWORD)
{
    Default();
    if (!active)
        SetTaskbarsTopmost(true);
    else if (GetFullScreenState().IsFullScreen())
        SetTaskbarsTopmost(false);
}

void CGenericFrameWnd::OnEndSession(BOOL ending)
{
    // The session really ends: close as if the user closed the frame, so that it saves what a
    // close saves.
    if (ending)
        SendMessage(WM_CLOSE, 0, 0);
}

void CGenericFrameWnd::OnSysCommand(UINT id, LPARAM)
{
    if (GetFullScreenState().IsFullScreen()) {
        // Windows uses the low four bits of the command internally, so they are masked off before
        // comparing: 0xF032 becomes 0xF030, which is SC_MAXIMIZE.
        const UINT command = id & 0xFFF0;
        if (command == SC_MAXIMIZE)
            return;
        // Restoring stays possible while the frame is minimized; otherwise a full screen frame
        // could not be brought back from the taskbar.
        if (command == SC_RESTORE && !::IsIconic(m_hWnd))
            return;
    }
    Default();
}

void CGenericFrameWnd::OnGetMinMaxInfo(MINMAXINFO* info)
{
    // This message can arrive while the window is still being created, so the state object is
    // tested for existence before it is asked anything.
    if (m_fullScreenState != nullptr && GetFullScreenState().IsFullScreen()) {
        Default();
        GetBarsPaneServices().OnGetMinMaxInfo(*m_fullScreenState, info);
        return;
    }
    Default();
    if (info == nullptr || m_hWnd == nullptr || m_hWndMDIClient == nullptr || !::IsWindow(m_hWndMDIClient))
        return;
    CRect window;
    ::GetWindowRect(m_hWnd, &window);
    CRect client;
    ::GetClientRect(m_hWndMDIClient, &client);
    // The difference between window and MDI client is what borders, bars and docked panes take up.
    // With a window 1000 wide and a client 960 wide, the minimum is 1000 - 960 + 100 = 140, so the
    // client keeps 100. The limit moves along as panes are docked or removed.
    info->ptMinTrackSize.x = window.Width() - client.Width() + kMinimumClientExtent;
    info->ptMinTrackSize.y = window.Height() - client.Height() + kMinimumClientExtent;
}

// After the base handler, announces a move and then keeps the auto-hide pane at the top edge in
// step with the frame. Without such a pane the rest is skipped.
void CGenericFrameWnd::OnWindowPosChanged(WINDOWPOS* position)
{
    // The class library shows the floating panes whose showing it delayed once the frame shows.
    CMDIFrameWndEx::OnWindowPosChanged(position);
    if (position == nullptr)
        return;
    // The flag says that the position did not change, so a clear bit means a move. The working
    // area's address goes along to identify the frame and is null when there is none.
    if ((position->flags & SWP_NOMOVE) == 0)
        NotificationManagerHolder::Get().Send(NotificationCode::FrameMoved,
                                              reinterpret_cast<UINT_PTR>(m_workingArea.get()));
    CWnd* top = GetBarsPaneServices().FindAutoHidePaneFrame(CBRS_ALIGN_TOP, *this);
    if (top == nullptr || top->GetSafeHwnd() == nullptr)
        return;
    // The pane's window does not vanish by itself with the frame, so it is hidden here, and there
    // is no point in placing it afterwards.
    if ((position->flags & SWP_HIDEWINDOW) != 0) {
        if (::IsWindowVisible(top->GetSafeHwnd()))
            ::ShowWindow(top->GetSafeHwnd(), SW_HIDE);
        return;
    }
    const UINT unchanged = SWP_NOSIZE | SWP_NOMOVE;
    // Both bits must be set to skip: a change of z-order alone ends here, while a move, a new size
    // or the frame being shown goes on to place the pane again.
    if ((position->flags & unchanged) == unchanged && (position->flags & SWP_SHOWWINDOW) == 0)
        return;
    GetBarsPaneServices().Reposition(*top);
}

// Prepares a popup just before it opens: entries are removed and greyed first, then the base class
// does its part, and a system menu gets its translated texts at the end.
void CGenericFrameWnd::OnInitMenuPopup(CMenu* popup, UINT index, BOOL systemMenu)
{
    const HMENU menu = popup != nullptr ? popup->GetSafeHmenu() : nullptr;
    if (menu != nullptr) {
        ::RemoveMenu(menu, ID_LOCK_QUENRY, MF_BYCOMMAND);
        ::RemoveMenu(menu, ID_CLOSE_PAT_NO_SAVING, MF_BYCOMMAND);
        // Removing by command does nothing when the menu lacks the id, so there is no need to know
        // which popup is opening.
        if (!Settings::GetExperimentalMeasurement()) {
            ::RemoveMenu(menu, ID_RECTANGLE_RATIO, MF_BYCOMMAND);
            ::RemoveMenu(menu, ID_ELLIPSE_RATIO, MF_BYCOMMAND);
        }
        if (systemMenu) {
            if (::GetMenuDefaultItem(menu, FALSE, 0) == SC_CLOSE)
                ::SetMenuDefaultItem(menu, SC_MINIMIZE, FALSE);
            if (GetFullScreenMode() != 0) {
                ::EnableMenuItem(menu, SC_MOVE, MF_BYCOMMAND | MF_GRAYED);
                ::EnableMenuItem(menu, SC_SIZE, MF_BYCOMMAND | MF_GRAYED);
            }
        }
    }
    CMDIFrameWndEx::OnInitMenuPopup(popup, index, systemMenu);
    // Runs after the base handler so that these texts are the last ones written.
    if (systemMenu && menu != nullptr)
        LocalizeSystemMenu(menu);
}

LRESULT CGenericFrameWnd::OnApplicationLookChanged(WPARAM, LPARAM)
{
    // The message's arguments are ignored and the look is read from the application. The message
    // is handled on the thread that owns the window, which matters because the last look is stored
    // per thread; a look already applied costs nothing.
    ApplyThreadLook(CQuenryApp::GetThreadLook());
    return 0;
}

// Lets a sender ask for a command's state: lParam points to its CCmdUI, wParam holds the id. The
// command goes through the usual update routing and the handler found writes into that object. The
// result is 0 in every case, so the answer lies in the object, which must live until the message
// has been handled.
LRESULT CGenericFrameWnd::OnQueryCommandState(WPARAM wParam, LPARAM lParam)
{
    auto* state = reinterpret_cast<CCmdUI*>(lParam);
    if (state == nullptr)
        return 0;
    state->m_nID = static_cast<UINT>(wParam);
    OnCmdMsg(state->m_nID, CN_UPDATE_COMMAND_UI, state, nullptr);
    return 0;
}

// Sees messages before they are dispatched; returning TRUE swallows one. The three branches
// exclude each other, and whatever they do not take goes to the base class.
BOOL CGenericFrameWnd::PreTranslateMessage(MSG* message)
{
    if (message == nullptr)
        return FALSE;
    if (IsFilteredMouseMessage(message->message)) {
        // The auto-hide pane gets the first look at mouse messages, and a message it claims goes
        // no further.
        if (CWnd* top = GetBarsPaneServices().FindAutoHidePaneFrame(CBRS_ALIGN_TOP, *this);
            top != nullptr && GetBarsPaneServices().FilterMouseMessage(*top, message))
            return TRUE;
    } else if (message->message == WM_SYSKEYUP) {
        // Alt pressed and released alone would move the focus to the menu bar; Alt with a
        // letter still reaches the menu bar's mnemonics through WM_SYSKEYDOWN and WM_SYSCHAR.
        const HWND menuBar = m_menuBar.GetSafeHwnd();
        // Bit 29 is clear when Alt itself was released with nothing else held. If the menu bar
        // already has the focus the message passes on, so the bar still receives it.
        if (message->wParam == VK_MENU && menuBar != nullptr && ::GetFocus() != menuBar &&
            (message->lParam & kContextCode) == 0)
            return TRUE;
    } else if (message->message == WM_MOUSEWHEEL) {
        // The wheel scrolls the view under the cursor rather than the one with the focus.
        for (HWND window = ::WindowFromPoint(message->pt); window != nullptr; window = ::GetParent(window)) {
            // FromHandlePermanent returns null for a window without a lasting wrapper object and
            // creates no temporary one; the cast of null is null too, so the search simply goes on
            // to the parent.
            if (dynamic_cast<MouseWheelHandler*>(CWnd::FromHandlePermanent(window)) != nullptr) {
                ::SendMessageW(window, WM_MOUSEWHEEL, message->wParam, message->lParam);
                // The message has already been sent to the handler, so passing it on would deliver
                // the same wheel step a second time.
                return TRUE;
            }
            // GetParent returns the owner for a popup window. Stopping at the first window that is
            // not a child keeps the wheel over a dialog from scrolling the view of the frame that
            // owns it.
            if ((platform::StyleOf(window) & WS_CHILD) == 0)
                break;
        }
    }
    return CMDIFrameWndEx::PreTranslateMessage(message);
}

BOOL CGenericFrameWnd::OnShowPopupMenu(CMFCPopupMenu* popup)
{
    // Counted so that OnClosePopupMenu can tell the last menu from a submenu.
    if (popup != nullptr)
        ++m_openPopupMenus;
    return CMDIFrameWndEx::OnShowPopupMenu(popup);
}

void CGenericFrameWnd::OnClosePopupMenu(CMFCPopupMenu* popup)
{
    CMDIFrameWndEx::OnClosePopupMenu(popup);
    // A close without a counted opening must not take the count below zero.
    if (popup == nullptr || m_openPopupMenus == 0)
        return;
    // With a menu and its submenu open the count runs 2, 1, 0, and the idle text returns to the
    // status bar only at 0.
    if (--m_openPopupMenus == 0)
        SendMessage(WM_SETMESSAGESTRING, AFX_IDS_IDLEMESSAGE, 0);
}

// Fits the working area's window to the MDI client after the base class has laid out the bars,
// because the client has its final size only then.
void CGenericFrameWnd::AdjustClientArea()
{
    CMDIFrameWndEx::AdjustClientArea();
    if (m_workingArea == nullptr || m_hWndMDIClient == nullptr)
        return;
    CWnd* area = m_workingArea->GetAreaWindow();
    const HWND areaWindow = area != nullptr ? area->GetSafeHwnd() : nullptr;
    if (areaWindow == nullptr)
        return;
    CRect client;
    ::GetClientRect(m_hWndMDIClient, &client);
    CRect current;
    ::GetClientRect(areaWindow, &current);
    // Client rectangles start at 0,0, so this compares sizes alone; equal sizes spare the resize
    // and the new layout.
    if (current == client)
        return;
    ::SetWindowPos(areaWindow, nullptr, client.left, client.top, client.Width(), client.Height(),
                   SWP_NOACTIVATE | SWP_NOZORDER);
    // Must follow the resize, so that the layout is worked out while the window has its new size.
    m_workingArea->RecalcLayout();
}

// With false it pushes the shell's taskbars out of the topmost band and brings this frame, or the
// owner of another frame's modal dialog, to the front. With true it undoes the first part,
// provided an earlier call found a topmost taskbar.
void CGenericFrameWnd::SetTaskbarsTopmost(bool restore)
{
    const std::vector<HWND> taskbars = FindShellTaskbars();
    if (restore) {
        if (!m_taskbarsWereTopmost)
            return;
        for (HWND taskbar : taskbars) {
            if (!IsTopmost(taskbar))
                ::SetWindowPos(taskbar, HWND_TOPMOST, 0, 0, 0, 0, kKeepPlace);
        }
        // Cleared so that a second restore changes nothing until taskbars have been lowered again.
        m_taskbarsWereTopmost = false;
        return;
    }
    for (HWND taskbar : taskbars) {
        // The flag is set here but not reset: lowering twice in a row finds no topmost taskbar the
        // second time, and the flag must still remember the first. One flag stands for all the
        // taskbars.
        if (IsTopmost(taskbar))
            m_taskbarsWereTopmost = true;
        ::SetWindowPos(taskbar, HWND_NOTOPMOST, 0, 0, 0, 0, kKeepPlace);
    }
    if (taskbars.empty())
        return;
    // A modal dialog of another frame keeps the front while this frame is full screen.
    if (const HWND owner = frames::ModalAcrossFrames::Get().GetOwnerWindow(); owner != nullptr && owner != m_hWnd) {
        ::BringWindowToTop(owner);
        ::SetForegroundWindow(owner);
    } else {
        ::SetWindowPos(m_hWnd, HWND_TOP, 0, 0, 0, 0, kKeepPlace);
    }
}

#include "frames/bars/CFullScreenState.h"

#include "app/core/CQuenryApp.h"
#include "frames/generic/CGenericFrameWnd.h"
#include "platform/display/Monitors.h"
#include "platform/mfc/frames/CFrameWnd.h"
#include "platform/mfc/looks/CMFCVisualManager.h"
#include "platform/window/MessageFunctions.h"
#include "platform/window/PaintFunctions.h"
#include "platform/window/WindowFunctions.h"
#include "platform/window/WindowGeometry.h"

namespace {

// What a full-screen frame keeps of its style: the system menu (for the task switcher's menu),
// the minimise box and sibling clipping; visibility and the disabled state stay as they were.
constexpr DWORD kFullScreenStyle = WS_CLIPSIBLINGS | WS_SYSMENU | WS_MINIMIZEBOX;
constexpr DWORD kKeptStateStyle = WS_VISIBLE | WS_DISABLED;
constexpr UINT kStyleOnly = SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED;
constexpr UINT kRedrawAll = RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW;

void SetStyle(HWND window, DWORD style)
{
    ::SetWindowLongPtrW(window, GWL_STYLE, static_cast<LONG_PTR>(style));
    ::SetWindowPos(window, nullptr, 0, 0, 0, 0, kStyleOnly);
}

void MoveTo(HWND window, const RECT& rect)
{
    ::SetWindowPos(window, nullptr, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, SWP_NOZORDER);
}

// The whole monitor nearest to `rect`; the primary work area when the monitor cannot be asked.
RECT MonitorRectNear(const RECT& rect)
{
    MONITORINFO monitor{};
    monitor.cbSize = sizeof(monitor);
    if (::GetMonitorInfoW(::MonitorFromRect(&rect, MONITOR_DEFAULTTONEAREST), &monitor) != FALSE)
        return monitor.rcMonitor;
    RECT work{};
    ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    return work;
}
}

CFullScreenState::CFullScreenState(CFrameWnd& frame) : m_frame(frame) {}

void CFullScreenState::SetFullScreen(bool on)
{
    const HWND window = m_frame.GetSafeHwnd();
    if (on == m_active || window == nullptr || ::IsWindow(window) == FALSE)
        return;
    m_active = on;
    if (on)
        Enter(window);
    else
        Leave(window);
}

void CFullScreenState::Enter(HWND window)
{
    ::GetWindowRect(window, &m_savedWindowRect);
    m_savedPlacement = WINDOWPLACEMENT{};
    m_savedPlacement.length = sizeof(m_savedPlacement);
    ::GetWindowPlacement(window, &m_savedPlacement);
    m_savedStyle = m_frame.GetStyle();

    const DWORD style = kFullScreenStyle | (m_savedStyle & kKeptStateStyle);
    SetStyle(window, style);
    // A minimised frame lies off screen where its icon is: it fills the monitor of its normal
    // place, measured there.
    if (m_savedPlacement.showCmd == SW_SHOWMINIMIZED)
        MoveTo(window, m_savedPlacement.rcNormalPosition);
    RecalcAndRedraw(window);

    RECT frameRect{};
    ::GetWindowRect(window, &frameRect);
    const RECT monitor = MonitorRectNear(frameRect);
    RECT client{};
    ::GetClientRect(window, &client);
    POINT clientOrigin{0, 0};
    ::ClientToScreen(window, &clientOrigin);
    // The client area starts at the monitor's corner; what is left of the non-client area lies
    // beyond the monitor's left and top edges.
    m_fullScreenRect = RECT{frameRect.left + (monitor.left - clientOrigin.x),
                            frameRect.top + (monitor.top - clientOrigin.y), monitor.right, monitor.bottom};

    WINDOWPLACEMENT placement{};
    placement.length = sizeof(placement);
    placement.flags = 0;
    placement.showCmd = (style & WS_VISIBLE) != 0 ? SW_SHOWNORMAL : SW_HIDE;
    placement.ptMinPosition = POINT{m_fullScreenRect.left, m_fullScreenRect.top};
    placement.ptMaxPosition = placement.ptMinPosition;
    placement.rcNormalPosition = m_fullScreenRect;
    ::SetWindowPlacement(window, &placement);

    SetTaskbarTopmost(false);
    ::BringWindowToTop(window);
    ::SetForegroundWindow(window);

    MoveTo(window, m_fullScreenRect);
    ::SetWindowRgn(window, nullptr, FALSE);
    ::RedrawWindow(window, nullptr, nullptr, kRedrawAll);

    SetTaskbarTopmost(false);
    ::BringWindowToTop(window);
    ::SetForegroundWindow(window);
    SetTaskbarTopmost(false);
}

void CFullScreenState::Leave(HWND window)
{
    m_fullScreenRect = RECT{};
    const DWORD now = m_frame.GetStyle();
    DWORD style = m_savedStyle | (now & kKeptStateStyle);
    // A frame hidden while it was full screen (the touch-screen mode hides the program's
    // frames) comes back in its place without being shown.
    const bool hidden = (now & WS_VISIBLE) == 0;
    if (hidden)
        style &= ~WS_VISIBLE;
    SetStyle(window, style);
    ::SendMessageW(window, AFX_WM_CHANGEVISUALMANAGER, 0, 0);
    RecalcAndRedraw(window);

    WINDOWPLACEMENT placement = m_savedPlacement;
    placement.length = sizeof(placement);
    const UINT savedShow = placement.showCmd;
    if (hidden)
        placement.showCmd = SW_HIDE;
    ::SetWindowPlacement(window, &placement);
    if (!hidden) {
        if (savedShow == SW_SHOWMAXIMIZED)
            ::ShowWindow(window, SW_SHOWMAXIMIZED);
        else if (savedShow == SW_HIDE || savedShow == SW_SHOWMINIMIZED)
            ::ShowWindow(window, SW_SHOWNORMAL);
    }
    // A frame minimised on entering had its rectangle off screen: its placement has already put
    // it at its normal place.
    if (savedShow != SW_SHOWMINIMIZED)
        MoveTo(window, m_savedWindowRect);
    ::RedrawWindow(window, nullptr, nullptr, kRedrawAll | RDW_FRAME);
    SetTaskbarTopmost(true);
}

void CFullScreenState::RecalcAndRedraw(HWND window)
{
    m_frame.RecalcLayout();
    ::RedrawWindow(window, nullptr, nullptr, kRedrawAll | RDW_FRAME);
}

void CFullScreenState::SetTaskbarTopmost(bool restore)
{
    if (auto* frame = dynamic_cast<CGenericFrameWnd*>(GetThreadFrameWnd()))
        frame->SetTaskbarsTopmost(restore);
}

bool CFullScreenState::IsFullScreen() const
{
    return m_active && m_frame.GetSafeHwnd() != nullptr;
}

void CFullScreenState::GetSavedPlacement(WINDOWPLACEMENT& placement) const
{
    placement = m_savedPlacement;
}

void CFullScreenState::OnGetMinMaxInfo(MINMAXINFO* info) const
{
    if (!IsFullScreen() || info == nullptr)
        return;
    const RECT& rect = m_fullScreenRect;
    info->ptMaxSize = POINT{rect.right - rect.left, rect.bottom - rect.top};
    info->ptMaxTrackSize = info->ptMaxSize;
}

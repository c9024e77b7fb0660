#include "frames/bars/CFullScreenState.h"

#include "platform/display/Monitors.h"
#include "platform/mfc/core/CWnd.h"
#include "platform/window/WindowFunctions.h"
#include "platform/window/WindowGeometry.h"

namespace {

// What a full-screen frame goes without: its caption, its sizing frame and its edges.
constexpr DWORD kFrameStyles = WS_CAPTION | WS_THICKFRAME;
constexpr DWORD kFrameExStyles = WS_EX_DLGMODALFRAME | WS_EX_WINDOWEDGE | WS_EX_CLIENTEDGE | WS_EX_STATICEDGE;

}

CFullScreenState::CFullScreenState(CWnd& frame) : m_frame(frame) {}

void CFullScreenState::SetFullScreen(bool on)
{
    const HWND window = m_frame.GetSafeHwnd();
    if (on == m_on || window == nullptr || ::IsWindow(window) == FALSE)
        return;
    if (on) {
        WINDOWPLACEMENT placement{};
        placement.length = sizeof(placement);
        MONITORINFO monitor{};
        monitor.cbSize = sizeof(monitor);
        if (::GetWindowPlacement(window, &placement) == FALSE ||
            ::GetMonitorInfoW(::MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST), &monitor) == FALSE)
            return;
        m_savedPlacement = placement;
        m_savedStyle = m_frame.GetStyle();
        m_savedExStyle = m_frame.GetExStyle();
        m_fullScreenRect = monitor.rcMonitor;
        m_on = true;
        // A maximised or minimised frame first becomes a normal window, which then covers the
        // monitor; the saved placement brings its former state back. A frame minimised from
        // maximised restores to maximised first, so it takes two steps. A hidden frame (one
        // being prepared before it is shown) only loses the state, so that it stays out of sight.
        const auto maximisedOrMinimised = [window] {
            return ::IsZoomed(window) != FALSE || ::IsIconic(window) != FALSE;
        };
        if (::IsWindowVisible(window) == FALSE) {
            if (maximisedOrMinimised())
                (void)m_frame.ModifyStyle(WS_MAXIMIZE | WS_MINIMIZE, 0);
        } else {
            for (int step = 0; step < 2 && maximisedOrMinimised(); ++step)
                (void)::ShowWindow(window, SW_RESTORE);
        }
        (void)m_frame.ModifyStyle(kFrameStyles, 0);
        (void)m_frame.ModifyStyleEx(kFrameExStyles, 0);
        const RECT& rect = m_fullScreenRect;
        (void)::SetWindowPos(window, nullptr, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top,
                             SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
        return;
    }
    m_on = false;
    // The frame keeps the visibility it has now: it may have been hidden or shown while it was
    // full screen, and a hidden frame comes back in its place without showing itself.
    const DWORD visible = m_frame.GetStyle() & WS_VISIBLE;
    (void)::SetWindowLongPtrW(window, GWL_STYLE, static_cast<LONG_PTR>((m_savedStyle & ~WS_VISIBLE) | visible));
    (void)::SetWindowLongPtrW(window, GWL_EXSTYLE, static_cast<LONG_PTR>(m_savedExStyle));
    WINDOWPLACEMENT placement = m_savedPlacement;
    if (visible == 0)
        placement.showCmd = SW_HIDE;
    (void)::SetWindowPlacement(window, &placement);
    (void)::SetWindowPos(window, nullptr, 0, 0, 0, 0,
                         SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
}

bool CFullScreenState::IsFullScreen() const
{
    return m_on;
}

void CFullScreenState::GetSavedPlacement(WINDOWPLACEMENT& placement) const
{
    placement = m_savedPlacement;
}

void CFullScreenState::OnGetMinMaxInfo(MINMAXINFO* info) const
{
    if (!m_on || info == nullptr)
        return;
    const RECT& rect = m_fullScreenRect;
    info->ptMaxSize = POINT{rect.right - rect.left, rect.bottom - rect.top};
    info->ptMaxPosition = POINT{rect.left, rect.top};
    info->ptMaxTrackSize = info->ptMaxSize;
}

// The tool tips a window offers: the thread's one tooltip, fed from the pre-translation of the
// window's mouse messages.
#include "platform/controls/TooltipMessages.h"
#include "platform/display/SystemInformation.h"
#include "platform/mfc/controls/CToolTipCtrl.h"
#include "platform/mfc/core/CWnd.h"
#include "platform/window/InputFunctions.h"
#include "platform/window/SystemMetrics.h"
#include "platform/window/WindowGeometry.h"
#include "platform/window/WindowTree.h"

#include <memory>

namespace {

// The calling thread's tooltip for windows with tool tips, and the tool it holds now.
struct ThreadToolTips {
    std::unique_ptr<CToolTipCtrl> tip;
    HWND owner = nullptr;           // the window whose tips it shows
    TOOLINFOW tool{};               // the current tool; hwnd null: none
    bool tracking = false;

    ~ThreadToolTips()
    {
        if (tip && IsWindow(tip->GetSafeHwnd()))
            tip->DestroyWindow();
    }
};

thread_local ThreadToolTips t_toolTips;

bool IsToolTipMouseMessage(UINT message)
{
    return message == WM_MOUSEMOVE || message == WM_NCMOUSEMOVE || message == WM_LBUTTONDOWN ||
           message == WM_RBUTTONDOWN || message == WM_MBUTTONDOWN || message == WM_NCLBUTTONDOWN ||
           message == WM_NCRBUTTONDOWN || message == WM_NCMBUTTONDOWN || message == WM_LBUTTONUP ||
           message == WM_RBUTTONUP || message == WM_MBUTTONUP;
}

void ForgetTool(ThreadToolTips& state)
{
    if (state.tool.hwnd == nullptr)
        return;
    if (state.tip && IsWindow(state.tip->GetSafeHwnd())) {
        if (state.tracking)
            state.tip->SendMessage(TTM_TRACKACTIVATE, FALSE, reinterpret_cast<LPARAM>(&state.tool));
        state.tip->SendMessage(TTM_DELTOOLW, 0, reinterpret_cast<LPARAM>(&state.tool));
    }
    state.tool = TOOLINFOW{};
}

// The thread's tooltip, made for `owner` (again, when it went or served another window).
CToolTipCtrl* ToolTipFor(ThreadToolTips& state, CWnd& owner)
{
    if (state.tip && IsWindow(state.tip->GetSafeHwnd()) && state.owner == owner.m_hWnd)
        return state.tip.get();
    ForgetTool(state);
    if (state.tip && IsWindow(state.tip->GetSafeHwnd()))
        state.tip->DestroyWindow();
    state.tip = std::make_unique<CToolTipCtrl>();
    state.owner = nullptr;
    if (!state.tip->Create(&owner, TTS_ALWAYSTIP)) {
        state.tip.reset();
        return nullptr;
    }
    state.owner = owner.m_hWnd;
    state.tip->SendMessage(TTM_SETMAXTIPWIDTH, 0, 0x7FFF);
    return state.tip.get();
}

// Where a tracking tip goes for the pointer at `screen`: below the cursor.
LPARAM TrackPoint(POINT screen)
{
    const int y = screen.y + GetSystemMetrics(SM_CYCURSOR);
    return static_cast<LPARAM>(MAKELONG(static_cast<WORD>(screen.x), static_cast<WORD>(y)));
}

bool SameTool(const TOOLINFOW& a, const TOOLINFOW& b)
{
    return a.hwnd == b.hwnd && a.uId == b.uId;
}

}

BOOL CWnd::EnableToolTips(BOOL enable)
{
    const BOOL was = (m_nFlags & WF_TOOLTIPS) != 0;
    if (enable) {
        m_nFlags |= WF_TOOLTIPS;
    } else {
        m_nFlags &= ~(WF_TOOLTIPS | WF_TRACKINGTOOLTIPS);
        if (t_toolTips.owner == m_hWnd && m_hWnd != nullptr)
            ForgetTool(t_toolTips);
    }
    return was;
}

BOOL CWnd::EnableTrackingToolTips(BOOL enable)
{
    const BOOL was = (m_nFlags & WF_TRACKINGTOOLTIPS) != 0;
    EnableToolTips(enable);
    if (enable)
        m_nFlags |= WF_TRACKINGTOOLTIPS;
    return was;
}

INT_PTR CWnd::OnToolHitTest(POINT point, TOOLINFOW* info) const
{
    const HWND child = ::ChildWindowFromPointEx(m_hWnd, point, CWP_SKIPINVISIBLE);
    if (child == nullptr || child == m_hWnd)
        return -1;
    if (info != nullptr) {
        info->hwnd = m_hWnd;
        info->uId = reinterpret_cast<UINT_PTR>(child);
        info->uFlags |= TTF_IDISHWND;
        info->lpszText = LPSTR_TEXTCALLBACKW;
    }
    return static_cast<INT_PTR>(::GetWindowLongPtrW(child, GWLP_ID));
}

void CWnd::FilterToolTipMessage(MSG* message)
{
    if (message == nullptr || m_hWnd == nullptr || !IsToolTipMouseMessage(message->message))
        return;
    ThreadToolTips& state = t_toolTips;
    CToolTipCtrl* tip = ToolTipFor(state, *this);
    if (tip == nullptr)
        return;

    // The point in this window's client coordinates; non-client messages carry the screen point.
    POINT point{static_cast<short>(LOWORD(static_cast<DWORD_PTR>(message->lParam))),
                static_cast<short>(HIWORD(static_cast<DWORD_PTR>(message->lParam)))};
    if (message->message >= WM_MOUSEFIRST)
        ::ClientToScreen(message->hwnd, &point);
    const POINT screen = point;
    ::ScreenToClient(m_hWnd, &point);

    const bool tracking = (m_nFlags & WF_TRACKINGTOOLTIPS) != 0;
    TOOLINFOW hit{};
    hit.cbSize = sizeof hit;
    const INT_PTR id = OnToolHitTest(point, &hit);
    if (id == -1 || hit.hwnd == nullptr) {
        ForgetTool(state);
    } else if (!SameTool(hit, state.tool)) {
        ForgetTool(state);
        hit.cbSize = sizeof hit;
        if (tracking)
            hit.uFlags |= TTF_TRACK;
        if (tip->SendMessage(TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&hit)) != 0) {
            state.tool = hit;
            state.tracking = tracking;
            if (tracking) {
                tip->SendMessage(TTM_TRACKPOSITION, 0, TrackPoint(screen));
                tip->SendMessage(TTM_TRACKACTIVATE, TRUE, reinterpret_cast<LPARAM>(&state.tool));
            }
        }
    } else if (state.tracking && message->message == WM_MOUSEMOVE) {
        // A tracking tip follows the pointer.
        tip->SendMessage(TTM_TRACKPOSITION, 0, TrackPoint(screen));
    }
    if (!state.tracking)
        tip->RelayEvent(message);
}

#include "platform/controls/ScrollBarControl.h"

#include "platform/controls/DialogFunctions.h"
#include "platform/controls/ScrollBarAccessible.h"
#include "platform/gdi/ShapeFunctions.h"
#include "platform/resources/DialogStyles.h"
#include "platform/window/InputFunctions.h"
#include "platform/window/MessageFunctions.h"
#include "platform/window/PaintFunctions.h"
#include "platform/window/ScrollBarPainter.h"
#include "platform/window/SystemMetrics.h"
#include "platform/window/WindowGeometry.h"

namespace platform {

// The control as its tracker sees it.
class ScrollBarControl::Trackee final : public ScrollBarTrackee {
public:
    explicit Trackee(ScrollBarControl& control) : m_control(control) {}
    ScrollBarGeometry Geometry() override
    {
        RECT client{};
        GetClientRect(m_control.Window(), &client);
        return MeasureScrollBar(client, m_control.Vertical(), m_control.m_values,
                                IsWindowEnabled(m_control.Window()) != FALSE);
    }
    ScrollBarValues Values() override { return m_control.m_values; }
    void Notify(WORD code, int position) override { m_control.Notify(code, position); }
    void Redraw() override { m_control.RedrawNow(); }

private:
    ScrollBarControl& m_control;
};

ScrollBarControl::ScrollBarControl(HWND window) : Control(window)
{
    // A control's range starts empty, unlike a window's bars.
    m_values.maximum = 0;
}

ScrollBarGeometry ScrollBarControl::Shown() const
{
    RECT client{};
    GetClientRect(Window(), &client);
    return m_tracker.Shown(MeasureScrollBar(client, Vertical(), m_values, IsWindowEnabled(Window()) != FALSE));
}

LRESULT ScrollBarControl::Handle(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CREATE:
        m_values.disabledArrows = (Style() & WS_DISABLED) != 0 ? ESB_DISABLE_BOTH : ESB_ENABLE_BOTH;
        AlignAtCreation();
        return 0;
    case WM_ENABLE:
        m_values.disabledArrows = wParam != FALSE ? ESB_ENABLE_BOTH : ESB_DISABLE_BOTH;
        RedrawNow();
        return 0;
    case SBM_SETPOS: {
        const int previous = m_values.position;
        SCROLLINFO info{sizeof(SCROLLINFO), SIF_POS, 0, 0, 0, static_cast<int>(wParam), 0};
        SetScrollInfoMessage(info, lParam != 0);
        return previous;
    }
    case SBM_GETPOS:
        return m_values.position;
    case SBM_SETRANGE:
    case SBM_SETRANGEREDRAW:
        return SetRange(static_cast<int>(wParam), static_cast<int>(lParam), message == SBM_SETRANGEREDRAW);
    case SBM_GETRANGE:
        if (auto* minimum = reinterpret_cast<int*>(wParam))
            *minimum = m_values.minimum;
        if (auto* maximum = reinterpret_cast<int*>(lParam))
            *maximum = m_values.maximum;
        return 1;
    case SBM_ENABLE_ARROWS: {
        const UINT arrows = static_cast<UINT>(wParam) & ESB_DISABLE_BOTH;
        if (arrows == m_values.disabledArrows)
            return FALSE;
        m_values.disabledArrows = arrows;
        RedrawNow();
        return TRUE;
    }
    case SBM_SETSCROLLINFO: {
        const auto* info = reinterpret_cast<const SCROLLINFO*>(lParam);
        return info != nullptr ? SetScrollInfoMessage(*info, wParam != 0) : 0;
    }
    case SBM_GETSCROLLINFO: {
        auto* info = reinterpret_cast<SCROLLINFO*>(lParam);
        if (info == nullptr)
            return FALSE;
        const int track = m_tracker.Dragging() ? m_tracker.DragPosition() : m_values.position;
        return ReadScrollInfo(m_values, track, *info) ? TRUE : FALSE;
    }
    case SBM_GETSCROLLBARINFO: {
        auto* info = reinterpret_cast<SCROLLBARINFO*>(lParam);
        if (info == nullptr || info->cbSize != sizeof(SCROLLBARINFO))
            return FALSE;
        DescribeScrollBar(Shown(), m_values, IsWindowEnabled(Window()) != FALSE, m_tracker.Pressed(), *info);
        GetClientRect(Window(), &info->rcScrollBar);
        MapWindowPoints(Window(), nullptr, reinterpret_cast<POINT*>(&info->rcScrollBar), 2);
        return TRUE;
    }
    case WM_GETDLGCODE:
        return DLGC_WANTARROWS;
    case WM_KEYDOWN:
    case WM_KEYUP:
        if (Key(wParam, message == WM_KEYDOWN))
            return 0;
        return Default(message, wParam, lParam);
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        Press(PointFromLParam(lParam));
        return 0;
    case WM_MOUSEMOVE:
        if (m_tracker.Tracking()) {
            Trackee trackee(*this);
            m_tracker.Move(trackee, PointFromLParam(lParam));
        }
        return 0;
    case WM_LBUTTONUP:
        // Losing the capture ends the tracking, whoever takes it.
        if (GetCapture() == Window())
            ReleaseCapture();
        else
            EndTracking();
        return 0;
    case WM_CAPTURECHANGED:
    case WM_CANCELMODE:
        EndTracking();
        return 0;
    case WM_TIMER:
        if (wParam != kScrollBarTimer)
            return Default(message, wParam, lParam);
        if (m_tracker.Tracking()) {
            Trackee trackee(*this);
            m_tracker.Repeat(trackee);
            SetTimer(Window(), kScrollBarTimer, kScrollBarRepeatPeriod, nullptr);
        } else {
            KillTimer(Window(), kScrollBarTimer);
        }
        return 0;
    case WM_ERASEBKGND:
        // The paint covers every pixel.
        return 1;
    case WM_PAINT:
        Paint();
        return 0;
    default:
        return Default(message, wParam, lParam);
    }
}

ControlAccessible* ScrollBarControl::CreateAccessible()
{
    return new ScrollBarAccessible(Window());
}

void ScrollBarControl::AlignAtCreation()
{
    // SBS_TOPALIGN, SBS_BOTTOMALIGN (SBS_LEFTALIGN, SBS_RIGHTALIGN for a vertical bar): the bar
    // keeps the standard thickness at that side of the rectangle it was given.
    const DWORD style = Style();
    if ((style & (SBS_TOPALIGN | SBS_BOTTOMALIGN)) == 0)
        return;
    RECT rect{};
    GetWindowRect(Window(), &rect);
    MapWindowPoints(nullptr, GetParent(Window()), reinterpret_cast<POINT*>(&rect), 2);
    int thickness = 17;
    if (Vertical()) {
        FixedSystemMetric(SM_CXVSCROLL, thickness);
        if ((style & SBS_LEFTALIGN) != 0)
            rect.right = rect.left + thickness;
        else
            rect.left = rect.right - thickness;
    } else {
        FixedSystemMetric(SM_CYHSCROLL, thickness);
        if ((style & SBS_TOPALIGN) != 0)
            rect.bottom = rect.top + thickness;
        else
            rect.top = rect.bottom - thickness;
    }
    SetWindowPos(Window(), nullptr, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top,
                 SWP_NOZORDER | SWP_NOACTIVATE);
}

LRESULT ScrollBarControl::SetScrollInfoMessage(const SCROLLINFO& info, bool redraw)
{
    const ScrollBarChange change = ApplyScrollInfo(m_values, info);
    if (!change.accepted)
        return 0;
    if (change.arrowsChanged || (redraw && change.valuesChanged))
        RedrawNow();
    return m_values.position;
}

LRESULT ScrollBarControl::SetRange(int minimum, int maximum, bool redraw)
{
    const int previous = m_values.position;
    const UINT arrows = m_values.disabledArrows;
    SCROLLINFO info{sizeof(SCROLLINFO), SIF_RANGE, minimum, maximum, 0, 0, 0};
    const ScrollBarChange change = ApplyScrollInfo(m_values, info);
    // A range alone leaves the arrows as they were.
    m_values.disabledArrows = arrows;
    if (redraw && change.valuesChanged)
        RedrawNow();
    return m_values.position != previous ? previous : 0;
}

void ScrollBarControl::Press(POINT point)
{
    if (m_tracker.Tracking())
        return;
    if ((Style() & WS_TABSTOP) != 0 && GetFocus() != Window())
        SetFocus(Window());
    Trackee trackee(*this);
    const ScrollBarTracker::Start start = m_tracker.Press(trackee, point);
    if (start == ScrollBarTracker::Start::Nothing)
        return;
    SetCapture(Window());
    if (start == ScrollBarTracker::Start::Repeats)
        SetTimer(Window(), kScrollBarTimer, kScrollBarRepeatDelay, nullptr);
}

void ScrollBarControl::EndTracking()
{
    KillTimer(Window(), kScrollBarTimer);
    if (!m_tracker.Tracking())
        return;
    Trackee trackee(*this);
    m_tracker.Release(trackee);
}

bool ScrollBarControl::Key(WPARAM key, bool down)
{
    WORD code = 0;
    switch (key) {
    case VK_UP:
    case VK_LEFT: code = SB_LINEUP; break;
    case VK_DOWN:
    case VK_RIGHT: code = SB_LINEDOWN; break;
    case VK_PRIOR: code = SB_PAGEUP; break;
    case VK_NEXT: code = SB_PAGEDOWN; break;
    case VK_HOME: code = SB_TOP; break;
    case VK_END: code = SB_BOTTOM; break;
    default: return false;
    }
    // A key scrolls while it is down and ends the scroll when it comes up.
    Notify(down ? code : SB_ENDSCROLL, 0);
    return true;
}

void ScrollBarControl::Notify(WORD code, int position)
{
    const HWND parent = NotifiedWindow(Window());
    if (parent == nullptr)
        return;
    SendMessageW(parent, Vertical() ? WM_VSCROLL : WM_HSCROLL, MAKELONG(code, ScrollPositionWord(position)),
                 reinterpret_cast<LPARAM>(Window()));
}

void ScrollBarControl::Paint()
{
    PAINTSTRUCT paint{};
    HDC dc = BeginPaint(Window(), &paint);
    if (dc == nullptr)
        return;
    ScrollBarLook look;
    look.pushed = m_tracker.PushedPart();
    look.enabled = IsWindowEnabled(Window()) != FALSE;
    look.track = ControlColorBrush(Window(), dc, WM_CTLCOLORSCROLLBAR);
    PaintScrollBar(dc, Shown(), m_values, look);
    EndPaint(Window(), &paint);
}

void ScrollBarControl::RedrawNow()
{
    RedrawWindow(Window(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
}

LRESULT ScrollBarWindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    return ControlWindowProcedure<ScrollBarControl>(window, message, wParam, lParam);
}

}

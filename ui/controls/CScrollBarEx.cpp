/*
 * Runs a scroll bar from its own state: m_values holds the range, page, position and disabled
 * arrows, and the scroll bar messages are answered from it. MeasureLayout turns those values into
 * rectangles that both hit testing and painting use, so what is drawn and what is clicked agree. A
 * press is stored in m_pressedPart, timers or mouse moves then notify the parent, and losing the
 * capture ends the press in EndTracking. User input does not change the stored position; the
 * parent does that by setting it in reply to a notification.
 */
#include "ui/controls/CScrollBarEx.h"

#include "platform/access/Accessible.h"
#include "platform/controls/DialogFunctions.h"
#include "platform/display/SystemInformation.h"
#include "platform/gdi/ControlDrawingFunctions.h"
#include "platform/mfc/core/CDC.h"
#include "platform/mfc/core/CMemDC.h"
#include "platform/mfc/core/TrackMouseLeave.h"
#include "platform/window/InputFunctions.h"
#include "platform/window/MessageFunctions.h"
#include "platform/window/PaintFunctions.h"
#include "platform/window/ScrollBarFunctions.h"
#include "platform/window/ScrollBarValues.h"
#include "platform/window/SystemMetrics.h"
#include "platform/window/WindowFunctions.h"
#include "ui/controls/CSkinnedControlRenderer.h"
#include "ui/controls/ControlColorQueries.h"
#include "ui/controls/SkinnedControlRendererCache.h"
#include "ui/controls/SkinnedStyleChoice.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

const CRuntimeClass CScrollBarEx::kRuntimeClass = RuntimeClassFor<CScrollBarEx, CScrollBar>("CScrollBarEx");

namespace {

// The track's colours, resting and held, for when the cache gives no renderer for it.
constexpr COLORREF kPlainPage = RGB(235, 235, 235);
constexpr COLORREF kPlainPagePressed = RGB(225, 225, 225);

// value x numerator / denominator rounded half away from zero; -1 for a zero denominator.
int MultiplyDivide(int value, int numerator, int denominator)
{
    if (denominator == 0)
        return -1;
    // Worked in double so that the product cannot overflow an int. 5 x 1 / 2 is 2.5 and gives 3,
    // and -5 gives -3; the clamp keeps the final cast within range.
    const double exact = static_cast<double>(value) * numerator / denominator;
    return static_cast<int>(std::clamp<long long>(std::llround(exact), INT32_MIN, INT32_MAX));
}

WPARAM ScrollWParam(WORD code, int position)
{
    // The position travels in the high word, which has room for 16 bits. A parent with a larger
    // range can read the full drag position through SBM_GETSCROLLINFO.
    return static_cast<WPARAM>(MAKELONG(code, platform::ScrollPositionWord(position)));
}

// Positions along the bar are x when it is horizontal and y when it is vertical; these helpers let
// the layout code be written once for both.
int StartAlong(const CRect& rect, bool horizontal)
{
    return horizontal ? rect.left : rect.top;
}
int EndAlong(const CRect& rect, bool horizontal)
{
    return horizontal ? rect.right : rect.bottom;
}

// `rect` moved along the bar so that it starts at `start`.
CRect MovedAlong(const CRect& rect, bool horizontal, int start)
{
    CRect moved = rect;
    if (horizontal)
        moved.OffsetRect(start - rect.left, 0);
    else
        moved.OffsetRect(0, start - rect.top);
    return moved;
}

// The part of the bar from `start` to `end` along it, across its full width.
CRect SpanAlong(const CRect& client, bool horizontal, int start, int end)
{
    return horizontal ? CRect(start, client.top, end, client.bottom) : CRect(client.left, start, client.right, end);
}

}

bool CScrollBarEx::IsHorizontal() const
{
    // SBS_HORZ is zero and cannot be tested for, so a bar is horizontal when the vertical bit is
    // absent.
    return (GetWindowLongPtrW(m_hWnd, GWL_STYLE) & SBS_VERT) == 0;
}

bool CScrollBarEx::IsInactive() const
{
    // A range with a single value, such as 0 to 0, also counts as inactive, since there is nowhere
    // to scroll.
    return !::IsWindowEnabled(m_hWnd) || m_values.disabledArrows == ESB_DISABLE_BOTH ||
           m_values.minimum >= m_values.maximum;
}

CRect CScrollBarEx::GetThumbRect(const CRect& client, bool horizontal) const
{
    // A held thumb stays where the mouse put it; computing it from the position would make it jump
    // whenever the parent lags behind or rounds.
    if (m_pressedPart == kHitThumb)
        return m_dragThumb;
    if (!::IsWindowEnabled(m_hWnd) || m_values.disabledArrows == ESB_DISABLE_BOTH)
        return CRect();
    const int arrow = GetSystemMetrics(horizontal ? SM_CXHSCROLL : SM_CYVSCROLL);
    const int length = horizontal ? client.Width() : client.Height();
    // Worked example: length 200 with arrows of 17 leaves 166 usable. Range 0 to 99 with page 20
    // gives a thumb of 166 x 20 / 100, rounded to 33.
    const int usable = length - 2 * arrow;
    if (usable <= arrow)
        return CRect();
    int thumb = arrow;
    if (m_values.page > 0) {
        // Counted in 64 bits, because the number of values between two int limits may not fit an
        // int.
        const std::int64_t span = static_cast<std::int64_t>(m_values.maximum) - m_values.minimum + 1;
        const int scaled =
            span > 0 && span <= INT32_MAX ? MultiplyDivide(usable, m_values.page, static_cast<int>(span)) : usable;
        // A small page in a huge range would shrink the thumb to nothing, so it stays at least one
        // arrow long.
        thumb = std::max(arrow, scaled);
    }
    if (thumb > usable)
        return CRect();
    int start = arrow;
    // The number of steps the thumb's travel is divided into. In the example this is 99 - 20 + 1 =
    // 80, so position 40 starts at 17 + 133 x 40 / 80, rounded to 84, and position 80 starts at
    // 150, ending at 183 where the second arrow begins.
    const std::int64_t divisor = static_cast<std::int64_t>(m_values.maximum) - m_values.page + 1 - m_values.minimum;
    if (divisor > 0 && divisor <= INT32_MAX)
        start = arrow + MultiplyDivide(usable - thumb, m_values.position - m_values.minimum, static_cast<int>(divisor));
    const int origin = StartAlong(client, horizontal);
    return SpanAlong(client, horizontal, origin + start, origin + start + thumb);
}

CScrollBarEx::Layout CScrollBarEx::MeasureLayout() const
{
    // Measured afresh at each use, so a resize or a change of values needs no cached layout to be
    // invalidated.
    Layout layout;
    ::GetClientRect(m_hWnd, &layout.client);
    layout.horizontal = IsHorizontal();
    const bool horizontal = layout.horizontal;
    layout.arrowLength = GetSystemMetrics(horizontal ? SM_CXHSCROLL : SM_CYVSCROLL);
    const int start = StartAlong(layout.client, horizontal);
    const int end = EndAlong(layout.client, horizontal);
    const int length = end - start;
    // A bar too short for two arrows shares its length between them.
    const int arrow = length < 2 * layout.arrowLength ? length / 2 : layout.arrowLength;
    layout.firstArrow = SpanAlong(layout.client, horizontal, start, start + arrow);
    // Counted back from the end, so an odd length leaves its spare pixel to the track: a bar of 21
    // gets two arrows of 10 and a track of 1.
    layout.secondArrow = SpanAlong(layout.client, horizontal, end - arrow, end);
    layout.thumb = GetThumbRect(layout.client, horizontal);
    // A held thumb is a stored rectangle and may no longer fit if the bar is resized during the
    // drag; one that overlaps an arrow is dropped.
    if (!layout.thumb.IsRectEmpty() &&
        (StartAlong(layout.thumb, horizontal) < EndAlong(layout.firstArrow, horizontal) ||
         EndAlong(layout.thumb, horizontal) > StartAlong(layout.secondArrow, horizontal)))
        layout.thumb.SetRectEmpty();
    return layout;
}

int CScrollBarEx::HitTest(POINT screen) const
{
    POINT point = screen;
    ::ScreenToClient(m_hWnd, &point);
    const Layout layout = MeasureLayout();
    if (!layout.client.PtInRect(point))
        return kHitNone;
    if (layout.firstArrow.PtInRect(point))
        return kHitFirstArrow;
    if (layout.secondArrow.PtInRect(point))
        return kHitSecondArrow;
    // With no thumb there is no before or after. The press counts as plain track, for which
    // ScrollStep sends nothing.
    if (layout.thumb.IsRectEmpty())
        return kHitTrack;
    if (layout.thumb.PtInRect(point))
        return kHitThumb;
    const int along = layout.horizontal ? point.x : point.y;
    return along < StartAlong(layout.thumb, layout.horizontal) ? kHitPageBefore : kHitPageAfter;
}

void CScrollBarEx::Clamp()
{
    // A range set backwards counts no values: no page.
    const std::int64_t span = static_cast<std::int64_t>(m_values.maximum) - m_values.minimum + 1;
    // The page goes first because the limit for the position is computed from m_values as they
    // then stand. Range 0 to 9 cuts a page of 50 to 10.
    m_values.page = static_cast<int>(std::clamp<std::int64_t>(m_values.page, 0, std::max<std::int64_t>(span, 0)));
    m_values.position = std::clamp(m_values.position, m_values.minimum, platform::ScrollLimit(m_values));
}

LRESULT CScrollBarEx::SetScrollInformation(const SCROLLINFO& info, bool redraw)
{
    const platform::ScrollBarChange change = platform::ApplyScrollInfo(m_values, info);
    if (!change.accepted)
        return 0;
    // A change of the arrows is drawn at once even when the caller asked for no redraw; a change
    // of values alone respects the request.
    if ((change.valuesChanged || change.arrowsChanged) && (redraw || change.arrowsChanged))
        RedrawNow(false);
    return m_values.position;
}

LRESULT CScrollBarEx::GetScrollInformation(SCROLLINFO& info) const
{
    // During a drag the tracking position is the thumb's, which can differ from the stored
    // position until the parent sets that.
    const int track = m_pressedPart == kHitThumb ? m_dragPosition : m_values.position;
    return platform::ReadScrollInfo(m_values, track, info) ? 1 : 0;
}

LRESULT CScrollBarEx::GetScrollBarInformation(SCROLLBARINFO& info) const
{
    if (info.cbSize != sizeof(SCROLLBARINFO))
        return 0;
    const Layout layout = MeasureLayout();
    // A rectangle is two points in a row, so its two corners can be converted to screen
    // coordinates in place.
    CRect screen = layout.client;
    ::ClientToScreen(m_hWnd, reinterpret_cast<POINT*>(&screen.left));
    ::ClientToScreen(m_hWnd, reinterpret_cast<POINT*>(&screen.right));
    info.rcScrollBar = screen;
    info.dxyLineButton = layout.horizontal ? layout.thumb.Height() : layout.thumb.Width();
    // Relative to the bar's own start, not to the screen, because the thumb is measured in client
    // coordinates.
    info.xyThumbTop = layout.thumb.IsRectEmpty() ? 0 : StartAlong(layout.thumb, layout.horizontal);
    info.xyThumbBottom = layout.thumb.IsRectEmpty() ? 0 : EndAlong(layout.thumb, layout.horizontal);
    info.reserved = 0;
    const bool inactive = IsInactive();
    // Bit 1 disables the first arrow and bit 2 the second, matching the ESB_DISABLE values; an
    // inactive bar reports both as unavailable.
    const auto arrowState = [&](int part, UINT bit) {
        DWORD state = 0;
        if (m_pressedPart == part)
            state |= STATE_SYSTEM_PRESSED;
        if (inactive || (m_values.disabledArrows & bit) != 0)
            state |= STATE_SYSTEM_UNAVAILABLE;
        return state;
    };
    // The slots follow the Win32 order: the bar, first arrow, page area before the thumb, thumb,
    // page area after it, second arrow.
    info.rgstate[0] = !platform::CanScroll(m_values) || !::IsWindowEnabled(m_hWnd) ? STATE_SYSTEM_UNAVAILABLE : 0;
    info.rgstate[1] = arrowState(kHitFirstArrow, 1);
    info.rgstate[2] = (m_values.position == m_values.minimum ? STATE_SYSTEM_INVISIBLE : 0) |
                      (m_pressedPart == kHitPageBefore ? STATE_SYSTEM_PRESSED : 0);
    info.rgstate[3] = m_pressedPart == kHitThumb ? STATE_SYSTEM_PRESSED : 0;
    info.rgstate[4] = (m_values.position >= m_values.maximum - 1 ? STATE_SYSTEM_INVISIBLE : 0) |
                      (m_pressedPart == kHitPageAfter ? STATE_SYSTEM_PRESSED : 0);
    info.rgstate[5] = arrowState(kHitSecondArrow, 2);
    return 1;
}

LRESULT CScrollBarEx::SetRange(int minimum, int maximum, bool redraw)
{
    const int oldPosition = m_values.position;
    m_values.minimum = minimum;
    m_values.maximum = maximum;
    Clamp();
    if (redraw)
        RedrawNow(false);
    // The old position is returned when clamping moved it, otherwise 0. A range that pushes
    // position 80 down answers 80; one that leaves it in place answers 0.
    return m_values.position != oldPosition ? oldPosition : 0;
}

LRESULT CScrollBarEx::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CREATE: {
        const LRESULT result = CScrollBar::WindowProc(message, wParam, lParam);
        if (result == -1)
            return result;
        m_values.minimum = 0;
        m_values.maximum = 100;
        m_values.page = 0;
        const auto* create = reinterpret_cast<const CREATESTRUCTW*>(lParam);
        // WM_ENABLE reports later changes, so a window created disabled has to be recognised from
        // its creation style.
        m_values.disabledArrows =
            create != nullptr && (create->style & WS_DISABLED) != 0 ? ESB_DISABLE_BOTH : ESB_ENABLE_BOTH;
        return result;
    }
    case WM_ENABLE:
        // Enabling or disabling the window replaces any single-arrow setting: a bar with one arrow
        // disabled has both enabled after WM_ENABLE with a nonzero wParam.
        m_values.disabledArrows = wParam != 0 ? ESB_ENABLE_BOTH : ESB_DISABLE_BOTH;
        RedrawNow(false);
        return 0;
    case SBM_SETPOS: {
        // Read before the change, because this message answers the previous position while
        // SBM_SETSCROLLINFO answers the new one.
        const int previous = m_values.position;
        SCROLLINFO info{sizeof(SCROLLINFO), SIF_POS, 0, 0, 0, static_cast<int>(wParam), 0};
        SetScrollInformation(info, lParam != 0);
        return previous;
    }
    case SBM_GETPOS:
        return m_values.position;
    case SBM_SETRANGE:
    case SBM_SETRANGEREDRAW:
        return SetRange(static_cast<int>(wParam), static_cast<int>(lParam), message == SBM_SETRANGEREDRAW);
    case SBM_GETRANGE:
        if (wParam != 0)
            *reinterpret_cast<int*>(wParam) = m_values.minimum;
        if (lParam != 0)
            *reinterpret_cast<int*>(lParam) = m_values.maximum;
        return 1;
    case WM_GETDLGCODE:
        // Asks the dialog manager to leave the arrow keys to the bar instead of moving the focus
        // with them.
        return DLGC_WANTARROWS;
    case SBM_ENABLE_ARROWS: {
        const UINT arrows = static_cast<UINT>(wParam) & ESB_DISABLE_BOTH;
        if (arrows != m_values.disabledArrows) {
            m_values.disabledArrows = arrows;
            RedrawNow(false);
        }
        return 1;
    }
    case SBM_SETSCROLLINFO:
        return lParam == 0 ? 0 : SetScrollInformation(*reinterpret_cast<const SCROLLINFO*>(lParam), wParam != 0);
    case SBM_GETSCROLLINFO:
        return lParam == 0 ? 0 : GetScrollInformation(*reinterpret_cast<SCROLLINFO*>(lParam));
    case SBM_GETSCROLLBARINFO:
        return lParam == 0 ? 0 : GetScrollBarInformation(*reinterpret_cast<SCROLLBARINFO*>(lParam));
    case WM_KEYDOWN: {
        WORD code = 0;
        switch (static_cast<int>(wParam)) {
        case VK_PRIOR:
            code = SB_PAGEUP;
            break;
        case VK_NEXT:
            code = SB_PAGEDOWN;
            break;
        case VK_END:
            code = SB_BOTTOM;
            break;
        case VK_HOME:
            code = SB_TOP;
            break;
        case VK_UP:
            code = SB_LINEUP;
            break;
        case VK_DOWN:
            code = SB_LINEDOWN;
            break;
        default:
            return 0;
        }
        // A key tells the parent what is wanted; the thumb moves once the parent sets a new
        // position.
        Notify(code);
        return 0;
    }
    case WM_KEYUP:
        return 0;
    case WM_MOUSEMOVE:
        OnMouseMove(wParam, CPoint(lParam));
        return 0;
    case WM_LBUTTONDOWN:
        OnLeftButtonDown(CPoint(lParam));
        return 0;
    // A double click arrives in place of the second button-down, so a fast second click on an
    // arrow is answered here with one more line step. The step is posted, and no press or repeat
    // timer starts.
    case WM_LBUTTONDBLCLK: {
        const Layout layout = MeasureLayout();
        const POINT point = CPoint(lParam);
        const UINT scroll = layout.horizontal ? WM_HSCROLL : WM_VSCROLL;
        const HWND parent = ::GetParent(m_hWnd);
        if (layout.firstArrow.PtInRect(point))
            ::PostMessageW(parent, scroll, ScrollWParam(SB_LINEUP, 0), reinterpret_cast<LPARAM>(m_hWnd));
        else if (layout.secondArrow.PtInRect(point))
            ::PostMessageW(parent, scroll, ScrollWParam(SB_LINEDOWN, 0), reinterpret_cast<LPARAM>(m_hWnd));
        return 0;
    }
    case WM_LBUTTONUP:
        // Releasing the capture brings WM_CAPTURECHANGED, so a normal release and a capture taken
        // away both end the press through EndTracking.
        if (::GetCapture() == m_hWnd)
            ::ReleaseCapture();
        return 0;
    case WM_CAPTURECHANGED:
    case WM_CANCELMODE:
        EndTracking();
        return 0;
    case WM_MOUSELEAVE:
        // A leave request is good for one notice; clearing the flag lets the next move ask again.
        m_trackingLeave = false;
        m_hoverPart = kHitNone;
        RedrawNow(true);
        return 0;
    case WM_TIMER:
        // Timers with other ids go on to the base class.
        if (wParam == kDelayTimer || wParam == kRepeatTimer) {
            OnTimer(wParam);
            return 0;
        }
        break;
    case WM_ERASEBKGND:
        // Reported as done without erasing, since OnPaint covers the bar from a buffer and a
        // separate erase would flicker.
        return 1;
    case WM_PAINT:
        OnPaint();
        return 0;
    default:
        break;
    }
    return CScrollBar::WindowProc(message, wParam, lParam);
}

BOOL CScrollBarEx::PreTranslateMessage(MSG* message)
{
    // While a part is held the bar follows every move itself, wherever the loop would send it.
    if (message != nullptr && message->message == WM_MOUSEMOVE && m_pressedPart != kHitNone && m_hWnd != nullptr) {
        POINT point = CPoint(message->lParam);
        // The coordinates belong to the window the message was addressed to, so they pass through
        // the screen into this bar's client area.
        if (message->hwnd != m_hWnd && message->hwnd != nullptr) {
            ::ClientToScreen(message->hwnd, &point);
            ::ScreenToClient(m_hWnd, &point);
        }
        OnMouseMove(message->wParam, point);
        // Stops the message from being dispatched; otherwise a move addressed to the bar would be
        // handled twice.
        return TRUE;
    }
    return CScrollBar::PreTranslateMessage(message);
}

void CScrollBarEx::OnMouseMove(WPARAM keys, POINT client)
{
    if ((keys & (MK_LBUTTON | MK_RBUTTON | MK_MBUTTON)) == 0 && !m_trackingLeave)
        m_trackingLeave = platform::TrackMouseLeave(m_hWnd) != FALSE;
    // Remembered for the release: a thumb clicked without any move sends no SB_THUMBPOSITION.
    if (m_pressedPart == kHitThumb)
        m_moved = true;
    POINT screen = client;
    ::ClientToScreen(m_hWnd, &screen);
    const int hit = HitTest(screen);
    // Redrawn when the part under the mouse changes, not on every move within it.
    if (hit != m_hoverPart) {
        m_hoverPart = hit;
        RedrawNow(true);
    }
    if ((keys & MK_LBUTTON) != 0 && m_pressedPart == kHitThumb)
        DragThumb(screen);
}

void CScrollBarEx::OnLeftButtonDown(POINT client)
{
    // The previous holder of the capture is kept so that EndTracking can give it back; the bar
    // itself does not count as one.
    m_previousCapture = ::SetCapture(m_hWnd);
    if (m_previousCapture == m_hWnd)
        m_previousCapture = nullptr;
    POINT screen = client;
    ::ClientToScreen(m_hWnd, &screen);
    const int hit = HitTest(screen);
    // Measured before the press is stored: a pressed thumb is where it is dragged to.
    const Layout layout = MeasureLayout();
    m_pressedPart = hit;
    m_moved = false;
    if (hit == kHitNone)
        return;
    // The press itself says the mouse is over the part, also when no move came before it.
    m_hoverPart = hit;
    if (hit == kHitThumb) {
        m_pressPoint = screen;
        m_pressThumb = layout.thumb;
        m_dragThumb = layout.thumb;
        m_dragPosition = m_values.position;
        // The drag opens with a tracking notice carrying the unchanged position, before the thumb
        // has moved.
        Notify(SB_THUMBTRACK, m_dragPosition);
    } else {
        // One step at once, another after the delay, then steady repeats from the second timer.
        ScrollStep();
        m_delayTimer = ::SetTimer(m_hWnd, kDelayTimer, kDelayPeriod, nullptr);
    }
    RedrawNow(true);
}

void CScrollBarEx::OnTimer(UINT_PTR id)
{
    // Win32 timers repeat until killed, so the delay timer is stopped on its first tick and the
    // repeat timer takes over.
    if (id == kDelayTimer) {
        ::KillTimer(m_hWnd, kDelayTimer);
        m_delayTimer = 0;
        // The first step's notification may have ended the press while the parent handled it,
        // before this timer was set; in that case no repeat starts.
        if (m_pressedPart == kHitNone)
            return;
        ScrollStep();
        m_repeatTimer = ::SetTimer(m_hWnd, kRepeatTimer, kRepeatPeriod, nullptr);
        return;
    }
    if (m_pressedPart != kHitNone)
        ScrollStep();
}

void CScrollBarEx::StopTimers()
{
    if (m_delayTimer != 0)
        ::KillTimer(m_hWnd, kDelayTimer);
    if (m_repeatTimer != 0)
        ::KillTimer(m_hWnd, kRepeatTimer);
    m_delayTimer = 0;
    m_repeatTimer = 0;
}

void CScrollBarEx::EndTracking()
{
    StopTimers();
    const int pressed = m_pressedPart;
    // The final position goes out before SB_ENDSCROLL, and both while m_pressedPart is still set,
    // so a parent that asks for the tracking position in its handler still gets the dragged one.
    if (pressed == kHitThumb && m_moved)
        Notify(SB_THUMBPOSITION, m_dragPosition);
    if (pressed != kHitNone)
        Notify(SB_ENDSCROLL);
    // Cleared before the capture moves on, which tells this bar again.
    m_pressedPart = kHitNone;
    const HWND previous = m_previousCapture;
    m_previousCapture = nullptr;
    // The press can end with the mouse anywhere, so the part under it is measured from the real
    // cursor position.
    POINT cursor{};
    ::GetCursorPos(&cursor);
    const int hover = HitTest(cursor);
    const bool hoverChanged = hover != m_hoverPart;
    m_hoverPart = hover;
    if (pressed != kHitNone || hoverChanged)
        RedrawNow(true);
    // Passing on the capture below may bring WM_CAPTURECHANGED back here. That nested call finds
    // no press and stops, leaving the capture alone.
    if (pressed == kHitNone)
        return;
    // The earlier holder may have been destroyed during the press, hence the window check.
    if (previous != nullptr && ::IsWindow(previous))
        ::SetCapture(previous);
    else if (::GetCapture() == m_hWnd)
        ::ReleaseCapture();
}

void CScrollBarEx::DragThumb(POINT screen)
{
    const Layout layout = MeasureLayout();
    const bool horizontal = layout.horizontal;
    const int thumb = horizontal ? m_pressThumb.Width() : m_pressThumb.Height();
    // The thumb's start may run from the end of the first arrow to one thumb length before the
    // second. With length 200, arrows of 17 and a thumb of 33 that is 17 to 150.
    const int rangeStart = StartAlong(layout.client, horizontal) + layout.arrowLength;
    const int rangeEnd = EndAlong(layout.client, horizontal) - layout.arrowLength - thumb;
    const int across = horizontal ? screen.y - m_pressPoint.y : screen.x - m_pressPoint.x;
    int start = StartAlong(m_pressThumb, horizontal);
    // Straying too far sideways puts the thumb back where it was pressed; coming back within the
    // tolerance resumes the drag.
    if (std::abs(across) < kDragTolerance) {
        // Measured from the press point rather than from the last move, so rounding errors do not
        // add up during a long drag.
        const int offset = horizontal ? screen.x - m_pressPoint.x : screen.y - m_pressPoint.y;
        start = std::max(rangeStart, std::min(start + offset, rangeEnd));
    }
    const CRect moved = MovedAlong(m_pressThumb, horizontal, start);
    if (moved != m_dragThumb) {
        m_dragThumb = moved;
        // The inverse of GetThumbRect's placement. With range 0 to 99, page 20 and 133 pixels of
        // travel, a start of 84 gives 80 x 67 / 133, rounded to 40.
        const std::int64_t span = static_cast<std::int64_t>(m_values.maximum) - m_values.page + 1 - m_values.minimum;
        const int rangeLength = rangeEnd - rangeStart;
        std::int64_t position = m_values.minimum;
        if (rangeLength > 0)
            position +=
                static_cast<std::int64_t>(std::llround(static_cast<double>(span) * (start - rangeStart) / rangeLength));
        // The last position is the one that shows the last page, as everywhere else in the bar.
        position = std::clamp<std::int64_t>(position, m_values.minimum, platform::ScrollLimit(m_values));
        // In a small range many pixels share one position, so the parent hears of a new value and
        // not of every pixel.
        if (position != m_dragPosition) {
            m_dragPosition = static_cast<int>(position);
            Notify(SB_THUMBTRACK, m_dragPosition);
        }
    }
    RedrawNow(true);
}

void CScrollBarEx::ScrollStep()
{
    // Repeats pause while the mouse is off the held part and resume when it returns, because the
    // timer keeps running.
    if (m_pressedPart != m_hoverPart)
        return;
    // The line and page codes have the same values as their left and right counterparts, so one
    // set serves both orientations. The thumb and the plain track have no step.
    switch (m_pressedPart) {
    case kHitFirstArrow:
        Notify(SB_LINEUP);
        break;
    case kHitSecondArrow:
        Notify(SB_LINEDOWN);
        break;
    case kHitPageBefore:
        Notify(SB_PAGEUP);
        break;
    case kHitPageAfter:
        Notify(SB_PAGEDOWN);
        break;
    default:
        break;
    }
}

void CScrollBarEx::Notify(WORD code, int position) const
{
    // Sent rather than posted, so a position the parent sets in its handler is already stored when
    // this returns. The bar's handle tells the parent which control is speaking.
    const UINT message = IsHorizontal() ? WM_HSCROLL : WM_VSCROLL;
    ::SendMessageW(::GetParent(m_hWnd), message, ScrollWParam(code, position), reinterpret_cast<LPARAM>(m_hWnd));
}

void CScrollBarEx::RedrawNow(bool erase)
{
    // RDW_UPDATENOW paints before returning, so pressed and dragged states appear without waiting
    // for the message queue to empty.
    if (m_hWnd != nullptr)
        ::RedrawWindow(m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | (erase ? RDW_ERASE : 0));
}

void CScrollBarEx::PostNcDestroy()
{
    CScrollBar::PostNcDestroy();
    // Has to stay the last step: no member may be touched once the object is gone.
    if (m_autoDelete)
        delete this;
}

void CScrollBarEx::OnPaint()
{
    PAINTSTRUCT paint{};
    if (const HDC painting = ::BeginPaint(m_hWnd, &paint)) {
        CDC target;
        target.Attach(painting);
        const Layout layout = MeasureLayout();
        {
            // The inner scope ends the buffer, which copies its picture to the target, while the
            // target still holds its device context.
            CMemDC buffer(target, layout.client);
            Paint(buffer.GetDC(), layout);
        }
        // The context belongs to BeginPaint and EndPaint; detaching keeps the wrapper from
        // deleting it.
        target.Detach();
    }
    ::EndPaint(m_hWnd, &paint);
}

// The bar's styles, asked of the cache at every paint so that a look change shows at once.
struct CScrollBarEx::Renderers {
    // Borrowed from the cache; null means no renderer was found, and the painting code then falls
    // back to system drawing or a flat colour.
    CSkinnedControlRenderer* track = nullptr;
    CSkinnedControlRenderer* button = nullptr;
    CSkinnedControlRenderer* thumb = nullptr;
    CSkinnedControlRenderer* glyphs[3] = {nullptr, nullptr, nullptr}; // 7, 9 and 11 pixels

    Renderers(CWnd* window, bool horizontal)
    {
        const SkinnedStyleChoice choice = ChooseSkinnedStyle(window);
        const std::wstring_view orientation = horizontal ? L"HORZ" : L"VERT";
        const std::wstring_view dark = IsDarkLook(window) ? L"BW" : L"";
        const auto load = [&](std::wstring_view element, std::wstring_view size) {
            const std::wstring name = JoinStyleName({element, orientation, kMetroScheme, dark, size});
            return GetSkinnedControlRenderer(name.c_str(), choice.parameters);
        };
        track = load(L"SCROLL_BAR_BACKGROUND", L"");
        button = load(L"SCROLL_BAR_BUTTON", L"");
        thumb = load(L"SCROLL_BAR_THUMB", L"");
        glyphs[0] = load(L"SCROLL_BAR_ARROWS", L"7X7");
        glyphs[1] = load(L"SCROLL_BAR_ARROWS", L"9X9");
        glyphs[2] = load(L"SCROLL_BAR_ARROWS", L"11X11");
    }

    bool HasArrows() const
    {
        // Wants every glyph size, not just the one needed now, so both arrows of a bar take the
        // same route whatever its thickness.
        return button != nullptr && glyphs[0] != nullptr && glyphs[1] != nullptr && glyphs[2] != nullptr;
    }
};

void CScrollBarEx::PaintArrow(CDC& dc, const Layout& layout, const Renderers& renderers, bool second, bool inactive)
{
    const int part = second ? kHitSecondArrow : kHitFirstArrow;
    const UINT bit = second ? 2 : 1;
    const bool disabled = inactive || (m_values.disabledArrows & bit) != 0;
    const bool pressed = m_pressedPart == part;
    // While the thumb is held, an arrow the mouse passes over does not light up.
    const bool hot = m_hoverPart == part && m_pressedPart != kHitThumb;
    const bool active = m_hoverPart != kHitNone || m_pressedPart != kHitNone;
    CRect button = second ? layout.secondArrow : layout.firstArrow;
    if (button.IsRectEmpty())
        return;
    if (!renderers.HasArrows()) {
        UINT state = layout.horizontal ? (second ? DFCS_SCROLLRIGHT : DFCS_SCROLLLEFT)
                                       : (second ? DFCS_SCROLLDOWN : DFCS_SCROLLUP);
        if (disabled)
            state |= DFCS_INACTIVE;
        else if (pressed)
            state |= DFCS_PUSHED;
        ::DrawFrameControl(dc, &button, DFC_SCROLL, state);
        return;
    }
    // States come in pairs, even for the first arrow and odd for the second: a hot first arrow is
    // 4 and a disabled second one is 9. Disabled wins over pressed, and pressed over hot.
    const UINT buttonState = (disabled ? 8 : pressed ? 6 : hot ? 4 : active ? 2 : 0) + (second ? 1 : 0);
    renderers.button->Draw(&dc, button, buttonState, 255);

    CRect inner = button;
    inner.DeflateRect(2, 2);
    const int width = inner.Width();
    const int height = inner.Height();
    int index = 0;
    int size = 7;
    // The largest glyph that leaves three pixels on each side of the inner area. A 17 pixel button
    // has 13 inside and takes 7, one of 19 takes 9, and one of 21 takes 11.
    if (width - 6 >= 11 && height - 6 >= 11) {
        index = 2;
        size = 11;
    } else if (width - 6 >= 9 && height - 6 >= 9) {
        index = 1;
        size = 9;
    }
    // A button too small for the smallest glyph squeezes it; the inner area can turn negative
    // after the deflation, hence the floor of 0.
    const int glyphWidth = std::min(size, std::max(width, 0));
    const int glyphHeight = std::min(size, std::max(height, 0));
    int x = inner.left + (width - glyphWidth) / 2;
    int y = inner.top + (height - glyphHeight) / 2;
    // Optical centring: the glyphs lean towards the end they point at.
    if (!layout.horizontal && second)
        ++y;
    if (layout.horizontal)
        x += second ? 1 : -1;
    // The first arrow's glyphs take states 0 to 3 and the second's 4 to 7, so a pressed second
    // arrow is 6.
    const UINT glyphState = (disabled ? 3 : pressed ? 2 : hot ? 1 : 0) + (second ? 4 : 0);
    renderers.glyphs[index]->Draw(&dc, CRect(x, y, x + glyphWidth, y + glyphHeight), glyphState, 255);
}

void CScrollBarEx::Paint(CDC& dc, const Layout& layout)
{
    const bool horizontal = layout.horizontal;
    const bool inactive = IsInactive();
    const Renderers renderers(this, horizontal);
    PaintArrow(dc, layout, renderers, false, inactive);
    PaintArrow(dc, layout, renderers, true, inactive);

    const int trackStart = EndAlong(layout.firstArrow, horizontal);
    const int trackEnd = StartAlong(layout.secondArrow, horizontal);
    const auto fillTrack = [&](const CRect& area, bool pressed) {
        if (area.IsRectEmpty())
            return;
        if (renderers.track != nullptr)
            renderers.track->Draw(&dc, area, pressed ? 1 : 0, 255);
        else
            dc.FillSolidRect(&area, pressed ? kPlainPagePressed : kPlainPage);
    };
    // An inactive bar shows one unbroken resting track, even where a thumb could be measured.
    if (inactive || layout.thumb.IsRectEmpty()) {
        fillTrack(SpanAlong(layout.client, horizontal, trackStart, trackEnd), false);
        return;
    }
    const bool active = m_hoverPart != kHitNone || m_pressedPart != kHitNone;
    const bool dragging = m_pressedPart == kHitThumb;
    CRect thumb = layout.thumb;
    if (renderers.thumb != nullptr) {
        // 2 is a thumb dragged since the press, 1 one that is held still or under the mouse, 4 one
        // whose bar is in use elsewhere, and 0 one at rest.
        const UINT state = dragging && m_moved ? 2 : dragging || m_hoverPart == kHitThumb ? 1 : active ? 4 : 0;
        renderers.thumb->Draw(&dc, thumb, state, 255);
    } else {
        ::DrawFrameControl(dc, &thumb, DFC_BUTTON, DFCS_BUTTONPUSH | (dragging ? DFCS_PUSHED : 0));
    }
    // The track is filled in two pieces around the thumb, so a held page area can look pressed
    // while the other side stays at rest.
    fillTrack(SpanAlong(layout.client, horizontal, trackStart, StartAlong(thumb, horizontal)),
              m_pressedPart == kHitPageBefore);
    fillTrack(SpanAlong(layout.client, horizontal, EndAlong(thumb, horizontal), trackEnd),
              m_pressedPart == kHitPageAfter);
}

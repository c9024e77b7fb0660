#include "platform/controls/TrackbarControl.h"

#include "platform/controls/DialogFunctions.h"
#include "platform/controls/TrackbarAccessible.h"
#include "platform/gdi/ControlDrawingFunctions.h"
#include "platform/gdi/ShapeFunctions.h"
#include "platform/gdi/SystemColors.h"
#include "platform/window/InputFunctions.h"
#include "platform/window/MessageFunctions.h"
#include "platform/window/PaintFunctions.h"
#include "platform/window/ScrollBarTracker.h"
#include "platform/window/WindowGeometry.h"

#include <algorithm>
#include <utility>

namespace platform {

namespace {

// The thumb's length across the channel when the control chooses it, at most.
constexpr int kTrackbarThumbLength = 20;
// The channel's thickness, the space at its ends, and the room for tick marks beside the thumb.
constexpr int kChannelThickness = 4;
constexpr int kChannelEnd = 4;
constexpr int kTickRoom = 4;

RECT Transposed(const RECT& rect)
{
    return RECT{rect.top, rect.left, rect.bottom, rect.right};
}

}

LRESULT TrackbarWindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    return ControlWindowProcedure<TrackbarControl>(window, message, wParam, lParam);
}

int TrackbarControl::ThumbLength() const
{
    if ((Style() & TBS_FIXEDLENGTH) != 0 && m_thumbLength > 0)
        return m_thumbLength;
    RECT client{};
    GetClientRect(Window(), &client);
    const int across = Vertical() ? client.right : client.bottom;
    return std::clamp(across - 2 * kTickRoom, kChannelThickness, kTrackbarThumbLength);
}

int TrackbarControl::PageSize() const
{
    return m_pageSize >= 0 ? m_pageSize : std::max((m_maximum - m_minimum) / 5, 1);
}

TrackbarControl::Layout TrackbarControl::Measure() const
{
    RECT client{};
    GetClientRect(Window(), &client);
    const int along = Vertical() ? client.bottom : client.right;
    const int across = Vertical() ? client.right : client.bottom;
    const int length = ThumbLength();
    const int width = length / 2 + 1;
    const int ticks = (Style() & TBS_NOTICKS) != 0 ? 0 : kTickRoom;
    const int thumbTop = std::max((across - length - ticks) / 2, 0);
    Layout layout{};
    const int channelTop = thumbTop + (length - kChannelThickness) / 2;
    layout.channel = RECT{kChannelEnd, channelTop, std::max(along - kChannelEnd, kChannelEnd + width),
                          channelTop + kChannelThickness};
    const int travel = layout.channel.right - layout.channel.left - width;
    int left = layout.channel.left;
    if (m_maximum > m_minimum) {
        left += static_cast<int>(static_cast<long long>(m_position - m_minimum) * travel /
                                 (static_cast<long long>(m_maximum) - m_minimum));
    }
    layout.thumb = RECT{left, thumbTop, left + width, thumbTop + length};
    return layout;
}

POINT TrackbarControl::Horizontal(POINT client) const
{
    return Vertical() ? POINT{client.y, client.x} : client;
}

RECT TrackbarControl::Shown(const RECT& horizontal) const
{
    return Vertical() ? Transposed(horizontal) : horizontal;
}

int TrackbarControl::PositionAt(int thumbLeft) const
{
    const Layout layout = Measure();
    const int travel = layout.channel.right - layout.channel.left - (layout.thumb.right - layout.thumb.left);
    if (travel <= 0 || m_maximum <= m_minimum)
        return m_minimum;
    const long long offset = std::clamp(thumbLeft - layout.channel.left, 0, travel);
    const long long span = static_cast<long long>(m_maximum) - m_minimum;
    // The nearest position to where the thumb is held.
    return m_minimum + static_cast<int>((offset * span * 2 + travel) / (2LL * travel));
}

void TrackbarControl::SetRange(int minimum, int maximum, bool redraw)
{
    if (maximum < minimum)
        std::swap(minimum, maximum);
    m_minimum = minimum;
    m_maximum = maximum;
    m_position = std::clamp(m_position, m_minimum, m_maximum);
    if (redraw)
        Redraw();
}

bool TrackbarControl::Move(int position)
{
    const int clamped = std::clamp(position, m_minimum, m_maximum);
    if (clamped == m_position)
        return false;
    m_position = clamped;
    Redraw();
    return true;
}

void TrackbarControl::Notify(WORD code, int position) const
{
    const HWND parent = NotifiedWindow(Window());
    if (parent == nullptr)
        return;
    const WPARAM wParam = MAKELONG(code, static_cast<WORD>(position));
    SendMessageW(parent, Vertical() ? WM_VSCROLL : WM_HSCROLL, wParam, reinterpret_cast<LPARAM>(Window()));
}

void TrackbarControl::Step(WORD code, int position)
{
    Move(position);
    Notify(code);
}

bool TrackbarControl::Key(WPARAM key)
{
    const long long position = m_position;
    auto clampedTo = [this](long long target) {
        return static_cast<int>(std::clamp<long long>(target, m_minimum, m_maximum));
    };
    switch (key) {
    case VK_LEFT:
    case VK_UP: Step(TB_LINEUP, clampedTo(position - m_lineSize)); return true;
    case VK_RIGHT:
    case VK_DOWN: Step(TB_LINEDOWN, clampedTo(position + m_lineSize)); return true;
    case VK_PRIOR: Step(TB_PAGEUP, clampedTo(position - PageSize())); return true;
    case VK_NEXT: Step(TB_PAGEDOWN, clampedTo(position + PageSize())); return true;
    case VK_HOME: Step(TB_TOP, m_minimum); return true;
    case VK_END: Step(TB_BOTTOM, m_maximum); return true;
    default: return false;
    }
}

void TrackbarControl::Press(POINT client)
{
    if (m_mode != Mode::None)
        return;
    SetFocus(Window());
    const POINT point = Horizontal(client);
    const Layout layout = Measure();
    SetCapture(Window());
    if (RectHolds(layout.thumb, point)) {
        m_mode = Mode::Dragging;
        m_grab = point.x - layout.thumb.left;
        return;
    }
    m_mode = Mode::Paging;
    m_pointer = point;
    m_pagingDown = point.x >= layout.thumb.right;
    Page();
    SetTimer(Window(), kTrackbarRepeatTimer, kScrollBarRepeatDelay, nullptr);
}

void TrackbarControl::Page()
{
    // A page towards the pointer, until the thumb reaches it; never back, so that a thumb that
    // passes the pointer stops instead of swinging around it.
    const Layout layout = Measure();
    const long long position = m_position;
    if (!m_pagingDown && m_pointer.x < layout.thumb.left)
        Step(TB_PAGEUP, static_cast<int>(std::max<long long>(position - PageSize(), m_minimum)));
    else if (m_pagingDown && m_pointer.x >= layout.thumb.right)
        Step(TB_PAGEDOWN, static_cast<int>(std::min<long long>(position + PageSize(), m_maximum)));
}

void TrackbarControl::Drag(POINT client)
{
    const POINT point = Horizontal(client);
    if (m_mode == Mode::Paging) {
        m_pointer = point;
        return;
    }
    if (m_mode == Mode::Dragging && Move(PositionAt(point.x - m_grab)))
        Notify(TB_THUMBTRACK, m_position);
}

void TrackbarControl::Release()
{
    const Mode mode = m_mode;
    EndMode();
    if (mode == Mode::Dragging)
        Notify(TB_THUMBPOSITION, m_position);
    if (mode != Mode::None)
        Notify(TB_ENDTRACK);
}

void TrackbarControl::EndMode()
{
    if (m_mode == Mode::Paging)
        KillTimer(Window(), kTrackbarRepeatTimer);
    m_mode = Mode::None;
    if (GetCapture() == Window())
        ReleaseCapture();
}

void TrackbarControl::Paint(HDC dc) const
{
    RECT client{};
    GetClientRect(Window(), &client);
    FillRect(dc, &client, ControlColorBrush(Window(), dc, WM_CTLCOLORSTATIC));
    const Layout layout = Measure();
    RECT channel = Shown(layout.channel);
    DrawEdge(dc, &channel, EDGE_SUNKEN, BF_RECT | BF_MIDDLE);
    if ((Style() & TBS_NOTICKS) == 0 && m_maximum > m_minimum) {
        // Ticks below the thumb (right of it when vertical): at both ends, or at every position.
        const int width = layout.thumb.right - layout.thumb.left;
        const int travel = layout.channel.right - layout.channel.left - width;
        const long long range = static_cast<long long>(m_maximum) - m_minimum;
        const long long step = (Style() & TBS_AUTOTICKS) != 0 ? m_tickFrequency : range;
        const HBRUSH ink = GetSysColorBrush(COLOR_BTNTEXT);
        const auto drawTick = [&](long long value) {
            const int x = layout.channel.left + width / 2 + static_cast<int>((value - m_minimum) * travel / range);
            const RECT tick = Shown(RECT{x, layout.thumb.bottom + 1, x + 1, layout.thumb.bottom + kTickRoom});
            FillRect(dc, &tick, ink);
        };
        for (long long value = m_minimum; value < m_maximum; value += step)
            drawTick(value);
        drawTick(m_maximum);
    }
    RECT thumb = Shown(layout.thumb);
    DrawEdge(dc, &thumb, EDGE_RAISED, BF_RECT | BF_MIDDLE);
    if (GetFocus() == Window())
        DrawFocusRect(dc, &client);
}

LRESULT TrackbarControl::Handle(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case TBM_GETPOS:
        return m_position;
    case TBM_GETRANGEMIN:
        return m_minimum;
    case TBM_GETRANGEMAX:
        return m_maximum;
    case TBM_SETPOS:
        m_position = std::clamp(static_cast<int>(lParam), m_minimum, m_maximum);
        if (wParam != 0)
            Redraw();
        return 0;
    case TBM_SETRANGE:
        SetRange(static_cast<SHORT>(LOWORD(static_cast<DWORD_PTR>(lParam))),
                 static_cast<SHORT>(HIWORD(static_cast<DWORD_PTR>(lParam))), wParam != 0);
        return 0;
    case TBM_SETRANGEMIN:
        SetRange(static_cast<int>(lParam), m_maximum, wParam != 0);
        return 0;
    case TBM_SETRANGEMAX:
        SetRange(m_minimum, static_cast<int>(lParam), wParam != 0);
        return 0;
    case TBM_SETPAGESIZE: {
        const int previous = PageSize();
        m_pageSize = std::max(static_cast<int>(lParam), 0);
        return previous;
    }
    case TBM_SETTICFREQ:
        m_tickFrequency = static_cast<int>(std::clamp<WPARAM>(wParam, 1, 0x7FFFFFFF));
        if ((Style() & TBS_AUTOTICKS) != 0)
            InvalidateRect(Window(), nullptr, TRUE);
        return 0;
    case TBM_GETPAGESIZE:
        return PageSize();
    case TBM_SETLINESIZE: {
        const int previous = m_lineSize;
        m_lineSize = std::max(static_cast<int>(lParam), 0);
        return previous;
    }
    case TBM_GETLINESIZE:
        return m_lineSize;
    case TBM_SETTHUMBLENGTH:
        // The control sizes its own thumb unless asked for a fixed length.
        if ((Style() & TBS_FIXEDLENGTH) != 0 && static_cast<int>(wParam) > 0) {
            m_thumbLength = static_cast<int>(wParam);
            Redraw();
        }
        return 0;
    case TBM_GETTHUMBLENGTH:
        return ThumbLength();
    case TBM_GETTHUMBRECT:
        if (auto* rect = reinterpret_cast<RECT*>(lParam))
            *rect = Shown(Measure().thumb);
        return 0;
    case TBM_GETCHANNELRECT:
        if (auto* rect = reinterpret_cast<RECT*>(lParam))
            *rect = Measure().channel;
        return 0;
    case WM_GETDLGCODE:
        return DLGC_WANTARROWS;
    case WM_KEYDOWN:
        if (Key(wParam))
            return 0;
        return Default(message, wParam, lParam);
    case WM_KEYUP:
        switch (wParam) {
        case VK_LEFT:
        case VK_UP:
        case VK_RIGHT:
        case VK_DOWN:
        case VK_PRIOR:
        case VK_NEXT:
        case VK_HOME:
        case VK_END: Notify(TB_ENDTRACK); return 0;
        default: return Default(message, wParam, lParam);
        }
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        Press(PointFromLParam(lParam));
        return 0;
    case WM_MOUSEMOVE:
        Drag(PointFromLParam(lParam));
        return 0;
    case WM_LBUTTONUP:
        Release();
        return 0;
    case WM_TIMER:
        if (wParam == kTrackbarRepeatTimer) {
            if (m_mode == Mode::Paging) {
                SetTimer(Window(), kTrackbarRepeatTimer, kScrollBarRepeatPeriod, nullptr);
                Page();
            }
            return 0;
        }
        return Default(message, wParam, lParam);
    case WM_CAPTURECHANGED:
        if (m_mode != Mode::None && reinterpret_cast<HWND>(lParam) != Window())
            Release();
        return 0;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
        Redraw();
        return 0;
    case WM_ERASEBKGND:
        return 1;
    case WM_PAINT:
    case WM_PRINTCLIENT:
        return PaintClient(wParam, [this](HDC dc) { Paint(dc); });
    default:
        return Default(message, wParam, lParam);
    }
}

ControlAccessible* TrackbarControl::CreateAccessible()
{
    return new TrackbarAccessible(Window());
}
}

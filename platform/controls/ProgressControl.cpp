#include "platform/controls/ProgressControl.h"

#include "platform/controls/ControlDrawing.h"
#include "platform/gdi/ControlDrawingFunctions.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/ShapeFunctions.h"
#include "platform/gdi/SystemColors.h"
#include "platform/window/MessageFunctions.h"
#include "platform/window/PaintFunctions.h"
#include "platform/window/WindowGeometry.h"

#include <algorithm>

namespace platform {

namespace {

// A part of `total` pixels in the ratio of (position - low) to (high - low), rounded down.
int Portion(int total, int low, int high, int position)
{
    if (high <= low)
        return total;
    const long long done = static_cast<long long>(position) - low;
    return static_cast<int>(done * total / (static_cast<long long>(high) - low));
}

}

LRESULT ProgressWindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    return ControlWindowProcedure<ProgressControl>(window, message, wParam, lParam);
}

COLORREF ProgressControl::StateColour(int state)
{
    switch (state) {
    case PBST_ERROR: return RGB(218, 38, 38);
    case PBST_PAUSED: return RGB(218, 203, 38);
    default: return RGB(6, 176, 37);
    }
}

RECT ProgressControl::Well() const
{
    RECT client{};
    GetClientRect(Window(), &client);
    return RECT{client.left + 1, client.top + 1, client.right - 1, client.bottom - 1};
}

LRESULT ProgressControl::SetRange(int low, int high)
{
    // An upside-down range would make every position meaningless; it is refused.
    if (high < low)
        return 0;
    const LRESULT previous = MAKELONG(static_cast<WORD>(m_low), static_cast<WORD>(m_high));
    m_low = low;
    m_high = high;
    m_position = std::clamp(m_position, m_low, m_high);
    Redraw();
    return previous;
}

int ProgressControl::SetPosition(int position)
{
    const int previous = m_position;
    m_position = std::clamp(position, m_low, m_high);
    if (m_position != previous)
        InvalidateRect(Window(), nullptr, FALSE);
    return previous;
}

void ProgressControl::SetMarquee(bool on, UINT interval)
{
    m_marqueeOn = on;
    if (on) {
        SetTimer(Window(), kProgressMarqueeTimer, interval != 0 ? interval : kProgressMarqueeInterval, nullptr);
    } else {
        KillTimer(Window(), kProgressMarqueeTimer);
        m_marqueeOffset = 0;
    }
    InvalidateRect(Window(), nullptr, FALSE);
}

void ProgressControl::Step()
{
    if (!m_marqueeOn || !Marquee())
        return;
    const RECT well = Well();
    const int length = Vertical() ? well.bottom - well.top : well.right - well.left;
    const int segment = std::max(length / 5, 1);
    m_marqueeOffset += kProgressMarqueeStep;
    // The segment leaves at the far end and enters again from before the start.
    if (m_marqueeOffset >= length)
        m_marqueeOffset = -segment;
    InvalidateRect(Window(), nullptr, FALSE);
}

void ProgressControl::Paint(HDC dc) const
{
    RECT client{};
    GetClientRect(Window(), &client);
    RECT frame = client;
    DrawEdge(dc, &frame, BDR_SUNKENOUTER, BF_RECT);
    const RECT well = Well();
    FillSolid(dc, well, GetSysColor(COLOR_BTNFACE));
    const int length = Vertical() ? well.bottom - well.top : well.right - well.left;
    int from = 0;
    int to = 0;
    if (Marquee()) {
        if (!m_marqueeOn)
            return;
        from = std::max(m_marqueeOffset, 0);
        to = std::min(m_marqueeOffset + std::max(length / 5, 1), length);
    } else {
        to = Portion(length, m_low, m_high, m_position);
    }
    if (to <= from)
        return;
    RECT bar = well;
    if (Vertical()) {
        bar.bottom = well.bottom - from;
        bar.top = well.bottom - to;
    } else {
        bar.left = well.left + from;
        bar.right = well.left + to;
    }
    FillSolid(dc, bar, StateColour(m_state));
}

LRESULT ProgressControl::Handle(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case PBM_SETRANGE:
        return SetRange(LOWORD(static_cast<DWORD_PTR>(lParam)), HIWORD(static_cast<DWORD_PTR>(lParam)));
    case PBM_SETRANGE32:
        return SetRange(static_cast<int>(wParam), static_cast<int>(lParam));
    case PBM_GETRANGE:
        if (auto* range = reinterpret_cast<PBRANGE*>(lParam)) {
            range->iLow = m_low;
            range->iHigh = m_high;
        }
        return wParam != 0 ? m_low : m_high;
    case PBM_SETPOS:
        return SetPosition(static_cast<int>(wParam));
    case PBM_DELTAPOS:
        return SetPosition(static_cast<int>(std::clamp<long long>(
            static_cast<long long>(m_position) + static_cast<int>(wParam), m_low, m_high)));
    case PBM_GETPOS:
        return m_position;
    case PBM_SETMARQUEE:
        SetMarquee(wParam != 0, static_cast<UINT>(lParam));
        return wParam != 0 ? TRUE : FALSE;
    case PBM_SETSTATE: {
        const int state = static_cast<int>(wParam);
        if (state != PBST_NORMAL && state != PBST_ERROR && state != PBST_PAUSED)
            return 0;
        const int previous = m_state;
        m_state = state;
        if (state != previous)
            InvalidateRect(Window(), nullptr, FALSE);
        return previous;
    }
    case PBM_GETSTATE:
        return m_state;
    case WM_TIMER:
        if (wParam == kProgressMarqueeTimer) {
            Step();
            return 0;
        }
        return Default(message, wParam, lParam);
    case WM_DESTROY:
        KillTimer(Window(), kProgressMarqueeTimer);
        return Default(message, wParam, lParam);
    case WM_ERASEBKGND:
        return 1;
    case WM_PAINT:
    case WM_PRINTCLIENT:
        return PaintClient(wParam, [this](HDC dc) { Paint(dc); });
    default:
        return Default(message, wParam, lParam);
    }
}

}

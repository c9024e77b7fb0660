// The edit's view: its lines and pixels scrolled by the scroll bars, the wheel and the mouse that
// selects beyond the edges.
#include "platform/controls/EditControl.h"

#include "platform/window/InputFunctions.h"
#include "platform/window/MessageFunctions.h"
#include "platform/window/ScrollBarFunctions.h"
#include "platform/window/WindowGeometry.h"

#include <algorithm>

namespace platform {

namespace {

// Lines a wheel notch scrolls.
constexpr int kEditWheelLines = 3;
// How often the view moves while the mouse selects beyond its edges.
constexpr UINT kDragScrollPeriod = 100;

}

int EditControl::WidestLine() const
{
    int widest = 0;
    for (const Line& line : m_lines)
        widest = std::max(widest, TextWidth(line.start, line.start + line.length));
    return widest;
}

int EditControl::MaxScroll() const
{
    return std::max(0, WidestLine() - ViewWidth());
}

void EditControl::SetTopLine(int line)
{
    m_topLine = std::clamp(line, 0, std::max(0, LineCount() - VisibleLines()));
    UpdateScrollBar();
}

void EditControl::SetScroll(int pixels)
{
    m_scroll = std::clamp(pixels, 0, MaxScroll());
    UpdateScrollBar();
}

void EditControl::UpdateScrollBar()
{
    SCROLLINFO info{};
    info.cbSize = sizeof info;
    info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
    if (m_wantsVertical) {
        info.nMin = 0;
        info.nMax = LineCount() - 1;
        info.nPage = static_cast<UINT>(VisibleLines());
        info.nPos = m_topLine;
        SetScrollInfo(Window(), SB_VERT, &info, TRUE);
    }
    if (m_wantsHorizontal) {
        // In pixels: the widest line (and the caret after it) over the room between the margins.
        info.nMin = 0;
        info.nMax = WidestLine();
        info.nPage = static_cast<UINT>(ViewWidth());
        info.nPos = m_scroll;
        SetScrollInfo(Window(), SB_HORZ, &info, TRUE);
    }
}

int EditControl::ThumbPosition(int bar, bool own, WORD position) const
{
    if (!own || position < 0x7FFF)
        return position;
    SCROLLINFO info{};
    info.cbSize = sizeof info;
    info.fMask = SIF_TRACKPOS;
    GetScrollInfo(Window(), bar, &info);
    return info.nTrackPos;
}

void EditControl::OnVerticalScroll(WORD code, WORD position)
{
    if (!Multiline())
        return;
    const int page = VisibleLines();
    switch (code) {
    case SB_LINEUP:
        SetTopLine(m_topLine - 1);
        break;
    case SB_LINEDOWN:
        SetTopLine(m_topLine + 1);
        break;
    case SB_PAGEUP:
        SetTopLine(m_topLine - page);
        break;
    case SB_PAGEDOWN:
        SetTopLine(m_topLine + page);
        break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION:
        SetTopLine(ThumbPosition(SB_VERT, m_wantsVertical, position));
        break;
    case SB_TOP:
        SetTopLine(0);
        break;
    case SB_BOTTOM:
        SetTopLine(LineCount());
        break;
    default:
        return;
    }
    Redraw();
    PlaceCaret();
}

void EditControl::OnHorizontalScroll(WORD code, WORD position)
{
    switch (code) {
    case SB_LINELEFT:
        SetScroll(m_scroll - AverageCharWidth());
        break;
    case SB_LINERIGHT:
        SetScroll(m_scroll + AverageCharWidth());
        break;
    case SB_PAGELEFT:
        SetScroll(m_scroll - ViewWidth());
        break;
    case SB_PAGERIGHT:
        SetScroll(m_scroll + ViewWidth());
        break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION:
        SetScroll(ThumbPosition(SB_HORZ, m_wantsHorizontal, position));
        break;
    case SB_LEFT:
        SetScroll(0);
        break;
    case SB_RIGHT:
        SetScroll(MaxScroll());
        break;
    default:
        return;
    }
    Redraw();
    PlaceCaret();
}

void EditControl::OnWheel(short delta)
{
    const int notches = TakeWheelNotches(m_wheelRemainder, delta);
    if (notches == 0)
        return;
    SetTopLine(m_topLine - notches * kEditWheelLines);
    Redraw();
    PlaceCaret();
}

void EditControl::DragTo(POINT client)
{
    m_dragPoint = client;
    RECT area{};
    GetClientRect(Window(), &area);
    const int left = m_leftMargin;
    const int right = std::max(left + 1, static_cast<int>(area.right) - m_rightMargin);
    const int bottom = Multiline() ? std::min(static_cast<int>(area.bottom), VisibleLines() * LineHeight())
                                   : static_cast<int>(area.bottom);
    const bool beyond = client.x < left || client.x >= right || (Multiline() && (client.y < 0 || client.y >= bottom));
    // The caret goes no further than the view shows: only the timer moves the view.
    const POINT inside{std::clamp(static_cast<int>(client.x), left, right - 1),
                       std::clamp(static_cast<int>(client.y), 0, std::max(0, bottom - 1))};
    int index = CharAt(inside);
    const int start = LineIndex(LineFromChar(index));
    const int end = start + LineLength(start);
    while (index > start && PositionOf(index).x > right)
        --index;
    while (index < end && PositionOf(index).x < left)
        ++index;
    Select(m_anchor, index);
    if (beyond && !m_dragScrolling) {
        SetTimer(Window(), kDragScrollTimer, kDragScrollPeriod, nullptr);
        m_dragScrolling = true;
    } else if (!beyond && m_dragScrolling) {
        KillTimer(Window(), kDragScrollTimer);
        m_dragScrolling = false;
    }
}

void EditControl::OnDragTimer()
{
    if (!m_tracking) {
        StopDrag();
        return;
    }
    RECT area{};
    GetClientRect(Window(), &area);
    if (Multiline()) {
        if (m_dragPoint.y < 0)
            SetTopLine(m_topLine - 1);
        else if (m_dragPoint.y >= std::min(static_cast<int>(area.bottom), VisibleLines() * LineHeight()))
            SetTopLine(m_topLine + 1);
    }
    // A step of one average character; the view never goes back against the pointer.
    if (m_dragPoint.x < m_leftMargin && m_scroll > 0)
        SetScroll(m_scroll - AverageCharWidth());
    else if (m_dragPoint.x >= area.right - m_rightMargin && m_scroll < MaxScroll())
        SetScroll(m_scroll + AverageCharWidth());
    DragTo(m_dragPoint);
}

void EditControl::StopDrag()
{
    if (m_dragScrolling) {
        KillTimer(Window(), kDragScrollTimer);
        m_dragScrolling = false;
    }
    if (!m_tracking)
        return;
    m_tracking = false;
    if (GetCapture() == Window())
        ReleaseCapture();
}

}

/*
 * Turns presses, moves, timer ticks and the release into scroll codes for the bar's owner. Press
 * picks the part and starts either a repeating step or a thumb drag; Move and Repeat act only
 * while a part is pressed, and Release ends it. The tracker does not change the bar's values
 * itself: it notifies the owner and asks for the geometry afresh on later events.
 */
#include "platform/window/ScrollBarTracker.h"

#include <cstdlib>

namespace {

bool ArrowDisabled(const platform::ScrollBarValues& values, platform::ScrollBarPart part)
{
    if (part == platform::ScrollBarPart::FirstArrow)
        return (values.disabledArrows & ESB_DISABLE_LTUP) != 0;
    if (part == platform::ScrollBarPart::SecondArrow)
        return (values.disabledArrows & ESB_DISABLE_RTDN) != 0;
    return false;
}

}

platform::ScrollBarTracker::Start platform::ScrollBarTracker::Press(ScrollBarTrackee& bar, POINT point)
{
    const ScrollBarValues values = bar.Values();
    const ScrollBarGeometry geometry = bar.Geometry();
    const ScrollBarPart part = geometry.HitTest(point);
    if (part == ScrollBarPart::None || part == ScrollBarPart::Track || ArrowDisabled(values, part) ||
        values.disabledArrows == ESB_DISABLE_BOTH)
        return Start::Nothing;
    // The state is set before the first Notify, so an owner that asks the tracker from its handler
    // already sees the press.
    m_pressed = part;
    m_hover = part;
    m_point = point;
    if (part == ScrollBarPart::Thumb) {
        // Move measures from these press values, not from the previous move, so rounding does not
        // add up over a drag.
        m_pressPoint = point;
        m_pressThumbStart = geometry.thumbStart;
        m_thumbStart = geometry.thumbStart;
        m_pressPosition = values.position;
        m_dragPosition = values.position;
        bar.Notify(SB_THUMBTRACK, m_dragPosition);
        bar.Redraw();
        return Start::Drags;
    }
    Step(bar);
    bar.Redraw();
    return Start::Repeats;
}

void platform::ScrollBarTracker::Move(ScrollBarTrackee& bar, POINT point)
{
    if (!Tracking())
        return;
    m_point = point;
    ScrollBarGeometry geometry = bar.Geometry();
    if (!Dragging()) {
        const ScrollBarPart hover = geometry.HitTest(point);
        if (hover != m_hover) {
            // Leaving or entering the pressed part changes the picture; passing between two other
            // parts does not, so it costs no redraw.
            const bool pushedBefore = m_hover == m_pressed;
            m_hover = hover;
            if (pushedBefore != (m_hover == m_pressed))
                bar.Redraw();
        }
        return;
    }
    const ScrollBarValues values = bar.Values();
    // On a vertical bar pressed at (5, 40), a pointer at (20, 60) gives across 15 and along 20; a
    // thumb that started at 30 is then asked to start at 50.
    const int across = geometry.vertical ? point.x - m_pressPoint.x : point.y - m_pressPoint.y;
    const int along = geometry.vertical ? point.y - m_pressPoint.y : point.x - m_pressPoint.x;
    int start = m_pressThumbStart;
    int position = m_pressPosition;
    if (std::abs(across) < kThumbDragReach) {
        start = WithThumbAt(geometry, m_pressThumbStart + along).thumbStart;
        position = PositionOfThumb(geometry, values, start);
    }
    // The thumb can move by a pixel and still stand for the same position: that redraws without a
    // notification.
    if (start == m_thumbStart && position == m_dragPosition)
        return;
    m_thumbStart = start;
    if (position != m_dragPosition) {
        m_dragPosition = position;
        bar.Notify(SB_THUMBTRACK, m_dragPosition);
    }
    bar.Redraw();
}

// Uses the last known point, as the pointer may rest between ticks. Once paging brings the thumb
// under it, the hit part differs from the pressed one and Step sends nothing, though tracking goes
// on.
void platform::ScrollBarTracker::Repeat(ScrollBarTrackee& bar)
{
    if (!Tracking() || Dragging())
        return;
    // The thumb may have come under the pointer since the last step.
    m_hover = bar.Geometry().HitTest(m_point);
    Step(bar);
}

void platform::ScrollBarTracker::Release(ScrollBarTrackee& bar)
{
    if (!Tracking())
        return;
    // The last position goes out while the drag still holds it as the track position.
    if (Dragging())
        bar.Notify(SB_THUMBPOSITION, m_dragPosition);
    // Cleared before SB_ENDSCROLL, so its handler finds tracking over and a second Release does
    // nothing.
    m_pressed = ScrollBarPart::None;
    m_hover = ScrollBarPart::None;
    bar.Notify(SB_ENDSCROLL, 0);
    bar.Redraw();
}

platform::ScrollBarPart platform::ScrollBarTracker::PushedPart() const
{
    // A dragged thumb stays pushed wherever the pointer goes, as m_hover is not updated during a
    // drag.
    if (Dragging())
        return ScrollBarPart::Thumb;
    return m_hover == m_pressed ? m_pressed : ScrollBarPart::None;
}

platform::ScrollBarGeometry platform::ScrollBarTracker::Shown(const ScrollBarGeometry& geometry) const
{
    return Dragging() ? WithThumbAt(geometry, m_thumbStart) : geometry;
}

void platform::ScrollBarTracker::Step(ScrollBarTrackee& bar)
{
    if (m_hover != m_pressed)
        return;
    switch (m_pressed) {
    case ScrollBarPart::FirstArrow: bar.Notify(SB_LINEUP, 0); break;
    case ScrollBarPart::SecondArrow: bar.Notify(SB_LINEDOWN, 0); break;
    case ScrollBarPart::PageBefore: bar.Notify(SB_PAGEUP, 0); break;
    case ScrollBarPart::PageAfter: bar.Notify(SB_PAGEDOWN, 0); break;
    default: break;
    }
}

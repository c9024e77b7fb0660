#pragma once
// What a press on a scroll bar does until the button comes up: an arrow or a page area acts at
// once and again at each repeat while the pointer stays on it; the thumb follows the pointer
// along the bar, reporting each new position. Window bars (in the default procedure's tracking
// loop) and scroll-bar controls (by their messages) track through this alone.
#include "platform/window/ScrollBarGeometry.h"

namespace platform {

// The timer that repeats a held arrow or page area, on the window that tracks: first after
// kScrollBarRepeatDelay, then every kScrollBarRepeatPeriod milliseconds.
inline constexpr UINT_PTR kScrollBarTimer = 0xFFFB;
inline constexpr UINT kScrollBarRepeatDelay = 500;
inline constexpr UINT kScrollBarRepeatPeriod = 50;

// The pointer may stray this far across the bar during a thumb drag; farther, the thumb goes
// back to where it was pressed until the pointer comes back.
inline constexpr int kThumbDragReach = 150;

// The bar being tracked, as the tracker sees it.
class ScrollBarTrackee {
public:
    virtual ~ScrollBarTrackee() = default;
    // The bar's layout and values now: the owner's handler may have moved the position.
    virtual ScrollBarGeometry Geometry() = 0;
    virtual ScrollBarValues Values() = 0;
    // Sends WM_HSCROLL or WM_VSCROLL with `code` and, for the thumb codes, the position.
    virtual void Notify(WORD code, int position) = 0;
    virtual void Redraw() = 0;
};

class ScrollBarTracker {
public:
    enum class Start {
        Nothing,   // the press lies on no part that acts, or on a disabled one
        Repeats,   // an arrow or page area: start the repeat timer
        Drags,     // the thumb
    };

    // A press at `point` (the geometry's coordinates).
    Start Press(ScrollBarTrackee& bar, POINT point);
    // The pointer moved while the button is down.
    void Move(ScrollBarTrackee& bar, POINT point);
    // The repeat timer: one more step when the pointer is still on the pressed part.
    void Repeat(ScrollBarTrackee& bar);
    // The button came up or the tracking was cancelled: the thumb's last position, then
    // SB_ENDSCROLL.
    void Release(ScrollBarTrackee& bar);

    bool Tracking() const { return m_pressed != ScrollBarPart::None; }
    ScrollBarPart Pressed() const { return m_pressed; }
    // The pressed part while the pointer is on it: what shows pushed.
    ScrollBarPart PushedPart() const;
    bool Dragging() const { return m_pressed == ScrollBarPart::Thumb; }
    // While dragging: the position the thumb stands for and where it starts along the bar.
    int DragPosition() const { return m_dragPosition; }
    ScrollBarGeometry Shown(const ScrollBarGeometry& geometry) const;

private:
    void Step(ScrollBarTrackee& bar);

    ScrollBarPart m_pressed = ScrollBarPart::None;
    ScrollBarPart m_hover = ScrollBarPart::None;
    POINT m_point{};
    POINT m_pressPoint{};
    int m_pressThumbStart = 0;
    int m_thumbStart = 0;
    int m_pressPosition = 0;
    int m_dragPosition = 0;
};

}

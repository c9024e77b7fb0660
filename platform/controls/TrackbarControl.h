#pragma once
// The "msctls_trackbar32" control: a thumb on a channel, the minimum at the left (at the top with
// TBS_VERT), moved by dragging, by pressing the channel (a page towards the pointer, repeated
// while held) and by keys; each move is told to the parent as WM_HSCROLL (WM_VSCROLL when
// vertical) with the trackbar in lParam. Its accessible object is a slider valued by its
// position.
#include "platform/controls/Control.h"
#include "platform/controls/TrackbarMessages.h"

namespace platform {

// The id of the timer that repeats a held press on the channel.
inline constexpr UINT_PTR kTrackbarRepeatTimer = 1;

class TrackbarControl : public Control {
public:
    explicit TrackbarControl(HWND window) : Control(window) {}

    LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam) override;

protected:
    ControlAccessible* CreateAccessible() override;

private:
    // The parts in the horizontal form: along the channel is x, across it y. A vertical trackbar
    // shows them transposed.
    struct Layout {
        RECT channel;
        RECT thumb;
    };
    enum class Mode { None, Dragging, Paging };

    bool Vertical() const { return (Style() & TBS_VERT) != 0; }
    int ThumbLength() const;
    int PageSize() const;
    Layout Measure() const;
    // A point or rectangle of the client area in the horizontal form, and back.
    POINT Horizontal(POINT client) const;
    RECT Shown(const RECT& horizontal) const;
    int PositionAt(int thumbLeft) const;

    void SetRange(int minimum, int maximum, bool redraw);
    // Sets the clamped position; whether it changed.
    bool Move(int position);
    void Notify(WORD code, int position = 0) const;
    void Step(WORD code, int position);
    bool Key(WPARAM key);
    void Press(POINT client);
    void Page();
    void Drag(POINT client);
    void Release();
    void EndMode();
    void Paint(HDC dc) const;

    int m_minimum = 0;
    int m_maximum = 100;
    int m_position = 0;
    int m_pageSize = -1;   // -1: a fifth of the range
    int m_lineSize = 1;
    int m_thumbLength = 0;   // with TBS_FIXEDLENGTH; 0 until set
    int m_tickFrequency = 1; // with TBS_AUTOTICKS
    Mode m_mode = Mode::None;
    int m_grab = 0;          // where the drag holds the thumb, from its left edge
    POINT m_pointer{};       // the paging press's point, in the horizontal form
    bool m_pagingDown = false;   // the press pages towards the maximum
};

LRESULT TrackbarWindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

}

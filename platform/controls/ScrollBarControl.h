#pragma once
// The "ScrollBar" control: a bar of its own window (SBS_VERT vertical, else horizontal) set by
// the SBM_* messages, telling its parent WM_HSCROLL or WM_VSCROLL with itself in lParam. It lays
// out, paints and tracks as the window bars do.
#include "platform/controls/Control.h"
#include "platform/window/ScrollBarTracker.h"

namespace platform {

class ScrollBarControl : public Control {
public:
    explicit ScrollBarControl(HWND window);

    LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam) override;

    bool Vertical() const { return (Style() & SBS_VERT) != 0; }
    const ScrollBarValues& Values() const { return m_values; }
    // The bar laid out over the client area, the thumb where a drag put it.
    ScrollBarGeometry Shown() const;

protected:
    ControlAccessible* CreateAccessible() override;

private:
    class Trackee;

    void AlignAtCreation();
    LRESULT SetScrollInfoMessage(const SCROLLINFO& info, bool redraw);
    LRESULT SetRange(int minimum, int maximum, bool redraw);
    void Press(POINT point);
    void EndTracking();
    bool Key(WPARAM key, bool down);
    void Notify(WORD code, int position);
    void Paint();
    void RedrawNow();

    ScrollBarValues m_values;
    ScrollBarTracker m_tracker;
};

LRESULT ScrollBarWindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

}

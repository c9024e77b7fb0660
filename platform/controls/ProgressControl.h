#pragma once
// The "msctls_progress32" control: a sunken well filled from the left (from the bottom with
// PBS_VERTICAL) in proportion to the position within the range, in the colour of its state; or,
// with PBS_MARQUEE, a segment that runs through the well at each tick of its timer.
#include "platform/controls/Control.h"
#include "platform/controls/ProgressMessages.h"

namespace platform {

// The id of the timer that moves the marquee segment.
inline constexpr UINT_PTR kProgressMarqueeTimer = 1;
// The marquee's default step interval, in milliseconds.
inline constexpr UINT kProgressMarqueeInterval = 30;
// Pixels the marquee segment moves per step.
inline constexpr int kProgressMarqueeStep = 4;

class ProgressControl : public Control {
public:
    explicit ProgressControl(HWND window) : Control(window) {}

    LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam) override;

    // The colour of the filled part in a PBST_* state.
    static COLORREF StateColour(int state);

private:
    bool Vertical() const { return (Style() & PBS_VERTICAL) != 0; }
    bool Marquee() const { return (Style() & PBS_MARQUEE) != 0; }
    // The well inside the frame.
    RECT Well() const;

    LRESULT SetRange(int low, int high);
    int SetPosition(int position);
    void SetMarquee(bool on, UINT interval);
    void Step();
    void Paint(HDC dc) const;

    int m_low = 0;
    int m_high = 100;
    int m_position = 0;
    int m_state = PBST_NORMAL;
    bool m_marqueeOn = false;
    int m_marqueeOffset = 0;   // the segment's left edge from the well's start
};

LRESULT ProgressWindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

}

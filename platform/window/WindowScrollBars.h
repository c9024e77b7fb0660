#pragma once
// The scroll bars of WS_HSCROLL and WS_VSCROLL windows: in the non-client area, right of and
// below the client area (inside any client edge), with a corner box where both meet. The
// default procedure lays them out, hit-tests, paints and tracks them.
#include "platform/window/ScrollBarGeometry.h"

namespace platform {

struct WindowRecord;

// One of a window's two bars, kept in its record under WindowLock().
struct WindowScrollBar {
    ScrollBarValues values;
    bool present = false;   // set since the window was made (a window with the style bit has one)
    // While the tracking loop runs: what shows pressed, and the dragged thumb.
    ScrollBarPart pushed = ScrollBarPart::None;
    bool dragging = false;
    int thumbStart = 0;       // along the bar
    int trackPosition = 0;    // the position the dragged thumb stands for
};

// The client rectangle (any coordinates) less the room of the bars the style shows: the
// vertical bar's width at the right, the horizontal bar's height at the bottom, each only when
// the area is at least that large.
RECT ClientLessScrollBars(DWORD style, RECT client);

// Where a window's shown bar lies (window coordinates); false when it shows none.
bool WindowScrollBarRect(HWND window, int bar, RECT& rect);
// The client area with the bars and their corner (window coordinates): what a client edge
// surrounds.
RECT ClientWithScrollBars(HWND window);

// HTVSCROLL or HTHSCROLL for a point on a shown bar, HTBORDER in the corner box, else
// HTNOWHERE (window coordinates).
LRESULT HitTestWindowScrollBars(HWND window, POINT point);

// Paints the shown bars and the corner box through a DC on the whole window.
void PaintWindowScrollBars(HWND window, HDC windowDc);

// DefWindowProc of WM_ENABLE (the bars repainted in the new state), of a press on a bar (WM_NCLBUTTONDOWN, WM_NCLBUTTONDBLCLK with HTHSCROLL or
// HTVSCROLL: WM_SYSCOMMAND SC_HSCROLL or SC_VSCROLL) and of those system commands, which run the
// bar's tracking loop; false for other messages.
bool DefaultScrollBarProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);

}

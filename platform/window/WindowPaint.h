#pragma once
// What the rest of the window manager needs of painting. Internal to the platform layer.
#include "platform/window/MessageQueue.h"

namespace platform {

struct WindowRecord;

// The WM_PAINT that retrieval makes, in its turn after WM_QUIT: for the first window of the
// thread, parents before children, that is shown, matches the filter and has a non-empty
// update region or a pending frame. Takes the window lock: callers must not hold it.
bool FindWindowToPaint(DWORD threadId, const MessageFilter& filter, MSG& out);
bool HasWindowToPaint(DWORD threadId);

// What a window's move, size, show, hide or restacking leaves to repaint: the window itself
// when it shows (erased, with its frame and children), and for a child what it uncovers of its
// parent and siblings. `before` and `after` are in the parent's client coordinates. Uncovered
// areas are invalidated, never copied.
void InvalidateForChange(HWND window, const RECT& before, const RECT& after, bool wasVisible, bool visible,
                         bool changedPlace);

// Whether a point (window coordinates) lies within the window's shape; true without one.
// Under WindowLock().
bool ShapeHoldsUnlocked(const WindowRecord& window, POINT point);

// The colour of a pixel of a top-level window's back buffer, in window coordinates; false
// outside it or before anything was drawn.
bool ReadBackBufferPixel(HWND window, POINT point, COLORREF& color);

// DefWindowProc of WM_PAINT, WM_ERASEBKGND and WM_NCPAINT; false for other messages.
bool DefaultPaintProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);

}

#pragma once
// What the rest of the window manager needs of painting. Internal to the platform layer.
#include "platform/window/MessageQueue.h"

namespace platform {

// The WM_PAINT that retrieval makes, in its turn after WM_QUIT: for the first window of the
// thread, parents before children, that is shown, matches the filter and has a non-empty
// update region or a pending frame. Takes the window lock: callers must not hold it.
bool FindWindowToPaint(DWORD threadId, const MessageFilter& filter, MSG& out);
bool HasWindowToPaint(DWORD threadId);

// The colour of a pixel of a top-level window's back buffer, in window coordinates; false
// outside it or before anything was drawn.
bool ReadBackBufferPixel(HWND window, POINT point, COLORREF& color);

// DefWindowProc of WM_PAINT, WM_ERASEBKGND and WM_NCPAINT; false for other messages.
bool DefaultPaintProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);

}

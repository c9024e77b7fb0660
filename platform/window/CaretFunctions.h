#pragma once
// The caret: one per thread, a rectangle inverted into its window that blinks on the layer's
// own timer (WM_SYSTIMER) while shown, and is taken off while its window paints.
#include "platform/base/Types.h"

// A caret for `window` (a window of the calling thread), replacing the thread's caret. `bitmap`
// null draws it solid, (HBITMAP)1 grey; a width or height of 0 takes the border's. The new
// caret is hidden, at 0, 0 of the client area.
BOOL CreateCaret(HWND window, HBITMAP bitmap, int width, int height);
BOOL DestroyCaret();
// Hiding is counted: the caret shows again after as many ShowCaret calls. `window` is null or
// the caret's window.
BOOL HideCaret(HWND window);
BOOL ShowCaret(HWND window);
// Client coordinates of the caret's window.
BOOL SetCaretPos(int x, int y);
BOOL GetCaretPos(POINT* point);
// Milliseconds between blinks for every thread; INFINITE stops the blinking.
UINT GetCaretBlinkTime();
BOOL SetCaretBlinkTime(UINT milliseconds);

namespace platform {

// The id of the blink timer of WM_SYSTIMER.
inline constexpr UINT_PTR kCaretBlinkTimer = 0xFFFF;

// DefWindowProc of WM_SYSTIMER: the blink, when the timer is the caret's of that window.
void BlinkCaret(HWND window, UINT_PTR timer);
// Painting takes the caret off its window before BeginPaint hands out the DC, and puts it back
// at EndPaint.
void HideCaretForPaint(HWND window);
void ShowCaretAfterPaint(HWND window);
// The window is going: so is the thread's caret in it.
void ForgetCaretOf(HWND window);

}

/*
 * Draws and blinks a text caret by inverting a rectangle in its window. The caret is thread-local,
 * so its functions act on the calling thread's caret without a lock; only the blink time is
 * shared. PutOn draws it and starts the timer, whose ticks reach BlinkCaret and flip the pixels.
 * Hiding, moving and painting go through TakeOff first, since `drawn` must match what is on the
 * screen.
 */
#include "platform/window/CaretFunctions.h"

#include "platform/base/LastError.h"
#include "platform/base/SystemInfo.h"
#include "platform/gdi/BlitFunctions.h"
#include "platform/threads/WaitConstants.h"
#include "platform/gdi/DeviceContextFunctions.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/ShapeFunctions.h"
#include "platform/window/MessageQueue.h"
#include "platform/window/PaintFunctions.h"
#include "platform/window/SystemMetrics.h"
#include "platform/window/WindowFunctions.h"

#include <atomic>

namespace {

// The blink time of every thread's caret, as the desktop's setting would be.
std::atomic<UINT> g_blinkTime{530};

struct Caret {
    HWND window = nullptr;   // null: the thread has no caret
    bool grey = false;
    int width = 0;
    int height = 0;
    POINT position{};
    int hidden = 1;          // the hide count; shown at 0
    bool drawn = false;      // whether its pixels are inverted now
    bool paintHidden = false;   // taken off while its window paints
};

thread_local Caret t_caret;

// Inverts the caret's rectangle, which a second call restores.
void Invert(Caret& caret)
{
    HDC dc = GetDC(caret.window);
    if (dc == nullptr)
        return;
    // PATINVERT XORs the brush into the pixels: white turns a channel of 0x30 into 0xCF, grey
    // (0x80) into 0xB0, and the same XOR again gives 0x30 back.
    HBRUSH brush = CreateSolidBrush(caret.grey ? RGB(128, 128, 128) : RGB(255, 255, 255));
    HGDIOBJ old = SelectObject(dc, brush);
    PatBlt(dc, caret.position.x, caret.position.y, caret.width, caret.height, PATINVERT);
    SelectObject(dc, old);
    DeleteObject(brush);
    ReleaseDC(caret.window, dc);
    caret.drawn = !caret.drawn;
}

void TakeOff(Caret& caret)
{
    if (caret.drawn)
        Invert(caret);
}

// Shows the caret at once and starts its blink anew, as after a move or when it appears.
void PutOn(Caret& caret)
{
    if (caret.hidden != 0 || caret.paintHidden)
        return;
    // A caret already drawn must not be inverted again, which would erase it; its timer is still
    // set anew.
    if (!caret.drawn)
        Invert(caret);
    const UINT blink = g_blinkTime.load();
    if (blink != INFINITE)
        platform::CurrentQueue().SetSystemTimer(caret.window, platform::kCaretBlinkTimer, blink);
    else
        platform::CurrentQueue().KillSystemTimer(caret.window, platform::kCaretBlinkTimer);
}

// A null window stands for the caret's own window, but fails when the thread has no caret.
bool IsCaretWindow(HWND window)
{
    return t_caret.window != nullptr && (window == nullptr || window == t_caret.window);
}

}

BOOL CreateCaret(HWND window, HBITMAP bitmap, int width, int height)
{
    if (IsWindow(window) == FALSE || GetWindowThreadProcessId(window, nullptr) != GetCurrentThreadId()) {
        SetLastError(ERROR_ACCESS_DENIED);
        return FALSE;
    }
    // The old caret must go while its position and size are still known, or its inverted pixels
    // would stay behind.
    DestroyCaret();
    t_caret = Caret{};
    t_caret.window = window;
    t_caret.grey = bitmap == reinterpret_cast<HBITMAP>(1);
    int borderWidth = 1;
    int borderHeight = 1;
    platform::FixedSystemMetric(SM_CXBORDER, borderWidth);
    platform::FixedSystemMetric(SM_CYBORDER, borderHeight);
    t_caret.width = width > 0 ? width : borderWidth;
    t_caret.height = height > 0 ? height : borderHeight;
    return TRUE;
}

BOOL DestroyCaret()
{
    if (t_caret.window == nullptr) {
        SetLastError(ERROR_ACCESS_DENIED);
        return FALSE;
    }
    // A window that no longer exists has no pixels to restore, but the timer is stopped either
    // way.
    if (IsWindow(t_caret.window) != FALSE)
        TakeOff(t_caret);
    platform::CurrentQueue().KillSystemTimer(t_caret.window, platform::kCaretBlinkTimer);
    t_caret = Caret{};
    return TRUE;
}

BOOL HideCaret(HWND window)
{
    if (!IsCaretWindow(window)) {
        SetLastError(ERROR_ACCESS_DENIED);
        return FALSE;
    }
    // Counts even when already hidden: two calls on a shown caret give 2, and it takes two
    // ShowCaret calls to reach 0 again.
    ++t_caret.hidden;
    TakeOff(t_caret);
    platform::CurrentQueue().KillSystemTimer(t_caret.window, platform::kCaretBlinkTimer);
    return TRUE;
}

BOOL ShowCaret(HWND window)
{
    if (!IsCaretWindow(window)) {
        SetLastError(ERROR_ACCESS_DENIED);
        return FALSE;
    }
    // A surplus call leaves the count at 0, so it cannot cancel a later HideCaret.
    if (t_caret.hidden > 0 && --t_caret.hidden == 0)
        PutOn(t_caret);
    return TRUE;
}

BOOL SetCaretPos(int x, int y)
{
    if (t_caret.window == nullptr) {
        SetLastError(ERROR_ACCESS_DENIED);
        return FALSE;
    }
    // An unchanged position returns early, so the blink is not restarted.
    if (t_caret.position.x == x && t_caret.position.y == y)
        return TRUE;
    // Must precede the new position, because Invert restores the rectangle at the position stored
    // now. For a hidden caret both steps do nothing and the position is just kept.
    TakeOff(t_caret);
    t_caret.position = POINT{x, y};
    PutOn(t_caret);
    return TRUE;
}

BOOL GetCaretPos(POINT* point)
{
    if (point == nullptr || t_caret.window == nullptr) {
        SetLastError(ERROR_ACCESS_DENIED);
        return FALSE;
    }
    *point = t_caret.position;
    return TRUE;
}

UINT GetCaretBlinkTime()
{
    return g_blinkTime.load();
}

BOOL SetCaretBlinkTime(UINT milliseconds)
{
    if (milliseconds == 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    g_blinkTime.store(milliseconds);
    // The calling thread's caret takes the new pace at once; the others at their next change.
    if (t_caret.window != nullptr && t_caret.hidden == 0 && !t_caret.paintHidden)
        PutOn(t_caret);
    return TRUE;
}

namespace platform {

// A tick that arrives while the caret is hidden or its window paints is dropped, so it cannot draw
// the caret then.
void BlinkCaret(HWND window, UINT_PTR timer)
{
    if (timer != kCaretBlinkTimer || t_caret.window != window || t_caret.hidden != 0 || t_caret.paintHidden)
        return;
    Invert(t_caret);
}

// Uses a flag of its own, not the hide count, so painting does not disturb the balance of
// HideCaret and ShowCaret. The timer runs on; BlinkCaret ignores it meanwhile.
void HideCaretForPaint(HWND window)
{
    if (t_caret.window != window || t_caret.paintHidden)
        return;
    TakeOff(t_caret);
    t_caret.paintHidden = true;
}

void ShowCaretAfterPaint(HWND window)
{
    if (t_caret.window != window || !t_caret.paintHidden)
        return;
    // Cleared first, since PutOn does nothing while the flag is set. A caret hidden by its count
    // stays off.
    t_caret.paintHidden = false;
    PutOn(t_caret);
}

// Drops the caret without restoring its pixels, as they vanish with the window.
void ForgetCaretOf(HWND window)
{
    if (t_caret.window != window)
        return;
    CurrentQueue().KillSystemTimer(window, kCaretBlinkTimer);
    t_caret = Caret{};
}

}

/*
 * Reads and changes the scroll bars of a window, which live in its record, and passes calls for
 * SB_CTL on to the control as messages. A call for a window bar looks up the record, works on the
 * bar's slot under WindowLock(), and repaints after the lock is released. When a bar appears or
 * goes, the style bit changes and the frame is measured anew; other visible changes just redraw
 * the bars. The position and range setters build a SCROLLINFO and go through SetScrollInfo, so the
 * rules for showing a bar sit in one place.
 */
#include "platform/window/ScrollBarFunctions.h"

#include "platform/base/LastError.h"
#include "platform/base/SystemInfo.h"
#include "platform/window/InputFunctions.h"
#include "platform/window/MessageFunctions.h"
#include "platform/window/PaintFunctions.h"
#include "platform/window/WindowFunctions.h"
#include "platform/window/WindowGeometry.h"
#include "platform/window/WindowRecord.h"
#include "platform/window/WindowScrollBars.h"

#include <mutex>
#include <vector>

namespace {

using Record = std::shared_ptr<platform::WindowRecord>;

bool IsWindowBar(int bar)
{
    return bar == SB_HORZ || bar == SB_VERT;
}

// Whatever is not SB_VERT counts as horizontal, so callers rule out SB_CTL and unknown values
// first.
DWORD StyleBitOf(int bar)
{
    return bar == SB_VERT ? WS_VSCROLL : WS_HSCROLL;
}

// A window bar's record, or null for another bar or a window that is gone.
Record WindowOfBar(HWND window, int bar)
{
    // An unknown bar gives null without touching the last error; a missing window sets it.
    if (!IsWindowBar(bar))
        return nullptr;
    Record record = platform::LookUpWindow(window);
    if (!record)
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return record;
}

// A bar the style shows counts as set from the start, with the default range.
bool HasBarUnlocked(const platform::WindowRecord& record, int bar)
{
    return record.scrollBars[bar].present || (record.style & StyleBitOf(bar)) != 0;
}

// The room of the bars changed: the client area is measured anew and the frame repainted.
void FrameChanged(HWND window)
{
    SetWindowPos(window, nullptr, 0, 0, 0, 0,
                 SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void RedrawBars(HWND window)
{
    if (!IsWindowVisible(window))
        return;
    // DCX_WINDOW is needed because the bars lie outside the client area, which a plain GetDC would
    // be limited to.
    HDC dc = GetDCEx(window, nullptr, DCX_WINDOW);
    if (dc == nullptr)
        return;
    platform::PaintWindowScrollBars(window, dc);
    ReleaseDC(window, dc);
}

// Sets or clears the style bits of the bars; true when the style changed.
bool ShowBars(const Record& record, DWORD bits, bool show)
{
    std::unique_lock guard(platform::WindowLock());
    const DWORD style = show ? (record->style | bits) : (record->style & ~bits);
    // False tells the caller that the frame kept its layout, so the costly FrameChanged can be
    // skipped.
    if (style == record->style)
        return false;
    record->style = style;
    for (int bar : {SB_HORZ, SB_VERT}) {
        // Hiding does not clear the flag: a bar that was shown once still answers GetScrollInfo
        // with its values after its style bit is gone.
        if ((bits & StyleBitOf(bar)) != 0 && show)
            record->scrollBars[bar].present = true;
    }
    return true;
}

}

int SetScrollInfo(HWND window, int bar, LPCSCROLLINFO info, BOOL redraw)
{
    if (info == nullptr)
        return 0;
    if (bar == SB_CTL)
        return static_cast<int>(SendMessageW(window, SBM_SETSCROLLINFO, static_cast<WPARAM>(redraw),
                                             reinterpret_cast<LPARAM>(info)));
    const Record record = WindowOfBar(window, bar);
    if (!record)
        return 0;
    platform::ScrollBarChange change;
    int position = 0;
    bool shown = false;
    bool wanted = false;
    {
        std::unique_lock guard(platform::WindowLock());
        platform::WindowScrollBar& slot = record->scrollBars[bar];
        // The change is applied to a copy, so a refused SCROLLINFO leaves the stored values as
        // they were.
        platform::ScrollBarValues values = slot.values;
        change = platform::ApplyScrollInfo(values, *info);
        if (!change.accepted)
            return 0;
        slot.values = values;
        slot.present = true;
        position = values.position;
        shown = (record->style & StyleBitOf(bar)) != 0;
        // Without one of the flags tested below the bar stays as it is: a call with SIF_POS alone
        // neither shows nor hides it.
        wanted = shown;
        // A range the page covers needs no bar: it goes, or with SIF_DISABLENOSCROLL stays
        // disabled; a range that needs one brings it back.
        if ((info->fMask & (SIF_RANGE | SIF_PAGE | SIF_DISABLENOSCROLL)) != 0)
            wanted = platform::CanScroll(values) || (info->fMask & SIF_DISABLENOSCROLL) != 0;
    }
    // The guard has to be gone by here, since ShowBars takes the same lock itself. FrameChanged
    // repaints the frame, so this branch needs no RedrawBars and does not look at `redraw`.
    if (wanted != shown) {
        if (ShowBars(record, StyleBitOf(bar), wanted))
            FrameChanged(window);
    } else if (shown && (change.arrowsChanged || (redraw && change.valuesChanged))) {
        // A change of the arrows is drawn even when `redraw` is FALSE; changed values are drawn
        // only on request, and a hidden bar is not drawn at all.
        RedrawBars(window);
    }
    return position;
}

BOOL GetScrollInfo(HWND window, int bar, LPSCROLLINFO info)
{
    if (info == nullptr)
        return FALSE;
    if (bar == SB_CTL)
        return SendMessageW(window, SBM_GETSCROLLINFO, 0, reinterpret_cast<LPARAM>(info)) != 0 ? TRUE : FALSE;
    const Record record = WindowOfBar(window, bar);
    if (!record)
        return FALSE;
    std::shared_lock guard(platform::WindowLock());
    if (!HasBarUnlocked(*record, bar))
        return FALSE;
    const platform::WindowScrollBar& slot = record->scrollBars[bar];
    // During a drag the track position comes from the thumb under the mouse, which can differ from
    // the stored position; otherwise the two are the same.
    return platform::ReadScrollInfo(slot.values, slot.dragging ? slot.trackPosition : slot.values.position, *info)
               ? TRUE
               : FALSE;
}

int SetScrollPos(HWND window, int bar, int position, BOOL redraw)
{
    if (bar == SB_CTL)
        return static_cast<int>(SendMessageW(window, SBM_SETPOS, static_cast<WPARAM>(position), redraw));
    // Read before the change, because SetScrollInfo returns the new position and this function
    // owes the old one.
    const int previous = GetScrollPos(window, bar);
    SCROLLINFO info{sizeof(SCROLLINFO), SIF_POS, 0, 0, 0, position, 0};
    SetScrollInfo(window, bar, &info, redraw);
    return previous;
}

int GetScrollPos(HWND window, int bar)
{
    if (bar == SB_CTL)
        return static_cast<int>(SendMessageW(window, SBM_GETPOS, 0, 0));
    const Record record = WindowOfBar(window, bar);
    if (!record)
        return 0;
    std::shared_lock guard(platform::WindowLock());
    // 0 stands for a missing window or bar as well as for a real position 0; GetScrollInfo can
    // tell them apart by its result.
    return HasBarUnlocked(*record, bar) ? record->scrollBars[bar].values.position : 0;
}

BOOL SetScrollRange(HWND window, int bar, int minimum, int maximum, BOOL redraw)
{
    if (bar == SB_CTL) {
        SendMessageW(window, redraw ? SBM_SETRANGEREDRAW : SBM_SETRANGE, static_cast<WPARAM>(minimum), maximum);
        return TRUE;
    }
    // Looked up here just for the result, as the 0 that SetScrollInfo returns on failure may also
    // be a valid position.
    if (!WindowOfBar(window, bar))
        return FALSE;
    SCROLLINFO info{sizeof(SCROLLINFO), SIF_RANGE, minimum, maximum, 0, 0, 0};
    SetScrollInfo(window, bar, &info, redraw);
    return TRUE;
}

BOOL GetScrollRange(HWND window, int bar, int* minimum, int* maximum)
{
    if (bar == SB_CTL) {
        SendMessageW(window, SBM_GETRANGE, reinterpret_cast<WPARAM>(minimum), reinterpret_cast<LPARAM>(maximum));
        return TRUE;
    }
    const Record record = WindowOfBar(window, bar);
    if (!record)
        return FALSE;
    std::shared_lock guard(platform::WindowLock());
    // A window without the bar still succeeds and reports the range 0 to 0. Either pointer may be
    // null when the caller wants one end only.
    const bool has = HasBarUnlocked(*record, bar);
    if (minimum != nullptr)
        *minimum = has ? record->scrollBars[bar].values.minimum : 0;
    if (maximum != nullptr)
        *maximum = has ? record->scrollBars[bar].values.maximum : 0;
    return TRUE;
}

BOOL ShowScrollBar(HWND window, int bar, BOOL show)
{
    // ShowWindow returns whether the window was visible before, not success, so the comma operator
    // drops that and yields TRUE.
    if (bar == SB_CTL)
        return IsWindow(window) ? (ShowWindow(window, show ? SW_SHOW : SW_HIDE), TRUE) : FALSE;
    DWORD bits = 0;
    if (bar == SB_BOTH)
        bits = WS_HSCROLL | WS_VSCROLL;
    else if (IsWindowBar(bar))
        bits = StyleBitOf(bar);
    // Bits of 0 mean an unknown bar; the window is then not looked up and the call fails.
    const Record record = bits != 0 ? platform::LookUpWindow(window) : nullptr;
    if (!record)
        return FALSE;
    // Both bits are changed in one step, so SB_BOTH costs a single new measurement of the frame. A
    // bar already in the wanted state still gives TRUE.
    if (ShowBars(record, bits, show != FALSE))
        FrameChanged(window);
    return TRUE;
}

BOOL EnableScrollBar(HWND window, UINT bar, UINT arrows)
{
    if (bar == SB_CTL)
        return SendMessageW(window, SBM_ENABLE_ARROWS, arrows, 0) != 0 ? TRUE : FALSE;
    std::vector<int> bars;
    if (bar == SB_BOTH)
        bars = {SB_HORZ, SB_VERT};
    else if (IsWindowBar(static_cast<int>(bar)))
        bars = {static_cast<int>(bar)};
    const Record record = !bars.empty() ? platform::LookUpWindow(window) : nullptr;
    if (!record)
        return FALSE;
    bool changed = false;
    {
        std::unique_lock guard(platform::WindowLock());
        for (int index : bars) {
            UINT& disabled = record->scrollBars[index].values.disabledArrows;
            // Only the two arrow bits are compared and stored. With SB_BOTH one differing bar is
            // enough for TRUE: if the horizontal bar holds 1 and the vertical 0, disabling the
            // left or up arrow (1) changes just the vertical one.
            if (disabled != (arrows & ESB_DISABLE_BOTH)) {
                disabled = arrows & ESB_DISABLE_BOTH;
                changed = true;
            }
        }
    }
    if (changed)
        RedrawBars(window);
    return changed ? TRUE : FALSE;
}

BOOL GetScrollBarInfo(HWND window, LONG object, SCROLLBARINFO* info)
{
    if (info == nullptr || info->cbSize != sizeof(SCROLLBARINFO))
        return FALSE;
    if (object == -4)   // the client object: the window is a scroll-bar control
        return SendMessageW(window, SBM_GETSCROLLBARINFO, 0, reinterpret_cast<LPARAM>(info)) != 0 ? TRUE : FALSE;
    if (object != OBJID_HSCROLL && object != OBJID_VSCROLL)
        return FALSE;
    const int bar = object == OBJID_VSCROLL ? SB_VERT : SB_HORZ;
    const Record record = WindowOfBar(window, bar);
    if (!record)
        return FALSE;
    // The slot is copied so that the measuring and the window calls below run without the lock and
    // still see values, drag state and pressed part from one moment.
    platform::WindowScrollBar slot;
    {
        std::shared_lock guard(platform::WindowLock());
        slot = record->scrollBars[bar];
    }
    RECT rect{};
    const bool shown = platform::WindowScrollBarRect(window, bar, rect);
    platform::ScrollBarGeometry geometry =
        platform::MeasureScrollBar(rect, bar == SB_VERT, slot.values, IsWindowEnabled(window) != FALSE);
    // The layout puts the thumb where the stored position says; during a drag it is moved to where
    // the user holds it.
    if (slot.dragging)
        geometry = platform::WithThumbAt(geometry, slot.thumbStart);
    // A drag reports the thumb as pressed whatever `pushed` says.
    platform::DescribeScrollBar(geometry, slot.values, IsWindowEnabled(window) != FALSE,
                                slot.dragging ? platform::ScrollBarPart::Thumb : slot.pushed, *info);
    RECT windowRect{};
    GetWindowRect(window, &windowRect);
    // The bar's rectangle is relative to the window's corner, so the window's screen origin is
    // added: a left edge of 283 in a window at x = 100 becomes 383.
    info->rcScrollBar = RECT{rect.left + windowRect.left, rect.top + windowRect.top, rect.right + windowRect.left,
                             rect.bottom + windowRect.top};
    // Added with |= after DescribeScrollBar, which resets the states, so that an unavailable bar
    // keeps that state too.
    if (!shown)
        info->rgstate[0] |= 0x00008000;   // invisible
    return TRUE;
}

/*
 * Gives a window scroll bars of its own beside the client area: makes room for them, finds, paints
 * and hit-tests them, and follows a press on them. Their places are not stored but worked out from
 * the record's style and rectangles each time, so painting and hit testing agree. A non-client
 * press is turned into WM_SYSCOMMAND, which runs a message loop until the press ends; meanwhile
 * the tracker's state is copied into the record, where painting picks it up. WindowLock() is held
 * just for reading or writing the record, never while messages are sent or bars painted.
 */
#include "platform/window/WindowScrollBars.h"

#include "platform/base/SystemInfo.h"
#include "platform/gdi/ShapeFunctions.h"
#include "platform/gdi/SystemColors.h"
#include "platform/window/ControlMessages.h"
#include "platform/window/InputFunctions.h"
#include "platform/window/MessageFunctions.h"
#include "platform/window/NonClientArea.h"
#include "platform/window/PaintFunctions.h"
#include "platform/window/ScrollBarPainter.h"
#include "platform/window/ScrollBarTracker.h"
#include "platform/window/SystemMetrics.h"
#include "platform/window/WindowFunctions.h"
#include "platform/window/WindowGeometry.h"
#include "platform/window/WindowRecord.h"

#include <algorithm>
#include <mutex>

namespace {

int Metric(int index)
{
    int value = 0;
    platform::FixedSystemMetric(index, value);
    return value;
}

struct BarPlaces {
    bool vertical = false;
    bool horizontal = false;
    RECT verticalRect{};
    RECT horizontalRect{};
    RECT corner{};
};

// Where the shown bars lie beside the client area (window coordinates), as the default
// calculation made room for them.
BarPlaces PlacesUnlocked(const platform::WindowRecord& record)
{
    BarPlaces places;
    const RECT& client = record.client;
    const LONG width = record.rect.right - record.rect.left;
    const LONG height = record.rect.bottom - record.rect.top;
    const int barWidth = Metric(SM_CXVSCROLL);
    const int barHeight = Metric(SM_CYHSCROLL);
    // The style alone is not enough: the bar must also fit between the client area and the
    // window's edge. For a bar 17 wide in a window 200 wide, client.right 183 gives 200 and the
    // bar shows; client.right 190 gives 207 and it does not.
    places.vertical = (record.style & WS_VSCROLL) != 0 && client.right + barWidth <= width;
    places.horizontal = (record.style & WS_HSCROLL) != 0 && client.bottom + barHeight <= height;
    if (places.vertical)
        places.verticalRect = RECT{client.right, client.top, client.right + barWidth, client.bottom};
    if (places.horizontal)
        places.horizontalRect = RECT{client.left, client.bottom, client.right, client.bottom + barHeight};
    // Each bar ends where the client area does, so with both shown this rectangle belongs to
    // neither.
    if (places.vertical && places.horizontal)
        places.corner = RECT{client.right, client.bottom, client.right + barWidth, client.bottom + barHeight};
    return places;
}

// Right and bottom edges are excluded, so a point on the border between two adjoining rectangles
// falls in just one.
bool Inside(const RECT& rect, POINT point)
{
    return point.x >= rect.left && point.x < rect.right && point.y >= rect.top && point.y < rect.bottom;
}

// One bar of a window as its tracking loop sees it.
class WindowBarTrackee final : public platform::ScrollBarTrackee {
public:
    WindowBarTrackee(HWND window, int bar, const platform::ScrollBarTracker& tracker)
        : m_window(window), m_bar(bar), m_tracker(tracker)
    {
    }

    // Measured anew on each call, since the window may change its range, size or styles while the
    // button is down. A bar that is no longer shown measures from an empty rectangle.
    platform::ScrollBarGeometry Geometry() override
    {
        RECT rect{};
        platform::WindowScrollBarRect(m_window, m_bar, rect);
        return platform::MeasureScrollBar(rect, m_bar == SB_VERT, Values(), IsWindowEnabled(m_window) != FALSE);
    }

    platform::ScrollBarValues Values() override
    {
        const auto record = platform::LookUpWindow(m_window);
        if (!record)
            return {};
        std::shared_lock guard(platform::WindowLock());
        return record->scrollBars[m_bar].values;
    }

    void Notify(WORD code, int position) override
    {
        // The window may read the track position as it hears of it.
        Store();
        // Runs the window's procedure, which may change the scroll values or destroy the window,
        // so nothing read from the record before this call can be relied on after it.
        SendMessageW(m_window, m_bar == SB_VERT ? WM_VSCROLL : WM_HSCROLL,
                     MAKELONG(code, platform::ScrollPositionWord(position)), 0);
    }

    void Redraw() override
    {
        Store();
        // DCX_WINDOW puts the origin at the window's corner, not the client area's, which matches
        // the coordinates the bars are placed in.
        HDC dc = GetDCEx(m_window, nullptr, DCX_WINDOW);
        if (dc == nullptr)
            return;
        platform::PaintWindowScrollBars(m_window, dc);
        ReleaseDC(m_window, dc);
    }

private:
    // The tracker's state into the window's record, where painting and GetScrollInfo find it.
    void Store()
    {
        // Worked out before the exclusive lock is taken, because Geometry() takes WindowLock()
        // itself.
        const platform::ScrollBarGeometry shown = m_tracker.Shown(Geometry());
        if (const auto record = platform::LookUpWindow(m_window)) {
            std::unique_lock guard(platform::WindowLock());
            platform::WindowScrollBar& bar = record->scrollBars[m_bar];
            bar.pushed = m_tracker.PushedPart();
            bar.dragging = m_tracker.Dragging();
            bar.thumbStart = shown.thumbStart;
            bar.trackPosition = m_tracker.DragPosition();
        }
    }

    // Kept as a handle, so each call finds out afresh whether the window still exists.
    HWND m_window;
    int m_bar;
    // Belongs to the loop in RunScrollBarLoop, which declares it before this object, so it
    // outlives the reference.
    const platform::ScrollBarTracker& m_tracker;
};

// The tracking loop of a press on one of a window's bars: the capture held and the queue served
// until the left button comes up, the capture goes or the window does.
void RunScrollBarLoop(HWND window, int bar, POINT screen)
{
    const auto record = platform::LookUpWindow(window);
    // The loop serves the calling thread's queue and capture, so it runs for that thread's windows
    // only.
    if (!record || record->threadId != GetCurrentThreadId())
        return;
    RECT windowRect{};
    GetWindowRect(window, &windowRect);
    // Turns screen points into window coordinates: with the window's left edge at 100, x 350
    // becomes 250. It captures `windowRect` by reference, so refreshing that rectangle on each
    // move is enough when the window itself moves.
    const auto local = [&](POINT point) { return POINT{point.x - windowRect.left, point.y - windowRect.top}; };
    platform::ScrollBarTracker tracker;
    WindowBarTrackee trackee(window, bar, tracker);
    const auto start = tracker.Press(trackee, local(screen));
    // Returning here leaves the capture and the timer untouched, so there is nothing to undo.
    if (start == platform::ScrollBarTracker::Start::Nothing)
        return;
    SetCapture(window);
    // The first wait is the repeat delay. After each repeat the loop sets the same timer id again,
    // which replaces the timer with one running at the repeat period.
    if (start == platform::ScrollBarTracker::Start::Repeats)
        SetTimer(window, platform::kScrollBarTimer, platform::kScrollBarRepeatDelay, nullptr);
    MSG message{};
    while (platform::NextCaptureLoopMessage(window, message)) {
        if (message.message == WM_MOUSEMOVE || message.message == WM_NCMOUSEMOVE) {
            GetWindowRect(window, &windowRect);
            tracker.Move(trackee, local(message.pt));
            continue;
        }
        if (message.message == WM_LBUTTONUP || message.message == WM_NCLBUTTONUP)
            break;
        // Just this loop's own timer is consumed here; the window's other timers fall through and
        // are dispatched as usual.
        if (message.message == WM_TIMER && message.hwnd == window && message.wParam == platform::kScrollBarTimer) {
            tracker.Repeat(trackee);
            SetTimer(window, platform::kScrollBarTimer, platform::kScrollBarRepeatPeriod, nullptr);
            continue;
        }
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    // A dispatched message or a notification may have destroyed the window, so its existence is
    // tested here and again before the tracker's release. The capture is given back only if this
    // window still has it, as another may have taken it over.
    if (IsWindow(window))
        KillTimer(window, platform::kScrollBarTimer);
    if (GetCapture() == window)
        ReleaseCapture();
    if (IsWindow(window))
        tracker.Release(trackee);
}

}

// Each direction is decided separately, and a client area too small for a bar keeps its size. With
// bars of 17, 300 by 200 with both styles becomes 283 by 183, while a width of 10 stays 10.
RECT platform::ClientLessScrollBars(DWORD style, RECT client)
{
    const int barWidth = Metric(SM_CXVSCROLL);
    const int barHeight = Metric(SM_CYHSCROLL);
    if ((style & WS_VSCROLL) != 0 && client.right - client.left >= barWidth)
        client.right -= barWidth;
    if ((style & WS_HSCROLL) != 0 && client.bottom - client.top >= barHeight)
        client.bottom -= barHeight;
    return client;
}

bool platform::WindowScrollBarRect(HWND window, int bar, RECT& rect)
{
    const auto record = LookUpWindow(window);
    if (!record || (bar != SB_HORZ && bar != SB_VERT))
        return false;
    std::shared_lock guard(WindowLock());
    const BarPlaces places = PlacesUnlocked(*record);
    // A bar that is not shown gives an empty rectangle along with false. For an unknown window or
    // bar number, the early return leaves `rect` as the caller had it.
    rect = bar == SB_VERT ? places.verticalRect : places.horizontalRect;
    return bar == SB_VERT ? places.vertical : places.horizontal;
}

// Stretches the client rectangle over the bars that are shown; with both, the result takes in the
// corner as well.
RECT platform::ClientWithScrollBars(HWND window)
{
    const auto record = LookUpWindow(window);
    if (!record)
        return RECT{};
    std::shared_lock guard(WindowLock());
    const BarPlaces places = PlacesUnlocked(*record);
    RECT area = record->client;
    if (places.vertical)
        area.right = places.verticalRect.right;
    if (places.horizontal)
        area.bottom = places.horizontalRect.bottom;
    return area;
}

LRESULT platform::HitTestWindowScrollBars(HWND window, POINT point)
{
    const auto record = LookUpWindow(window);
    if (!record)
        return HTNOWHERE;
    std::shared_lock guard(WindowLock());
    const BarPlaces places = PlacesUnlocked(*record);
    if (places.vertical && Inside(places.verticalRect, point))
        return HTVSCROLL;
    if (places.horizontal && Inside(places.horizontalRect, point))
        return HTHSCROLL;
    // The corner answers as border, so a press there does not start scrolling:
    // DefaultScrollBarProcedure reacts to the two scroll bar codes alone.
    if (places.vertical && places.horizontal && Inside(places.corner, point))
        return HTBORDER;
    return HTNOWHERE;
}

void platform::PaintWindowScrollBars(HWND window, HDC windowDc)
{
    const auto record = LookUpWindow(window);
    if (!record)
        return;
    BarPlaces places;
    // Copies taken under the shared lock let the painting below run without it.
    WindowScrollBar bars[2];
    {
        std::shared_lock guard(WindowLock());
        places = PlacesUnlocked(*record);
        bars[SB_HORZ] = record->scrollBars[SB_HORZ];
        bars[SB_VERT] = record->scrollBars[SB_VERT];
    }
    const bool enabled = IsWindowEnabled(window) != FALSE;
    for (int index : {SB_HORZ, SB_VERT}) {
        const bool shown = index == SB_VERT ? places.vertical : places.horizontal;
        if (!shown)
            continue;
        const WindowScrollBar& bar = bars[index];
        ScrollBarGeometry geometry = MeasureScrollBar(index == SB_VERT ? places.verticalRect : places.horizontalRect,
                                                      index == SB_VERT, bar.values, enabled);
        // During a drag the thumb is drawn where the tracker holds it, because the position in
        // `values` may not have followed yet.
        if (bar.dragging)
            geometry = WithThumbAt(geometry, bar.thumbStart);
        ScrollBarLook look;
        look.pushed = bar.pushed;
        look.enabled = enabled;
        PaintScrollBar(windowDc, geometry, bar.values, look);
    }
    if (places.vertical && places.horizontal)
        FillRect(windowDc, &places.corner, GetSysColorBrush(COLOR_BTNFACE));
}

// True means the message was dealt with and `result` is the answer; false leaves both the message
// and `result` to the caller.
bool platform::DefaultScrollBarProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result)
{
    if (message == WM_ENABLE) {
        // The bars of a disabled window show disabled.
        result = 0;
        RECT ignored{};
        // Only the return values matter here: they tell whether either bar is shown.
        if (IsWindowVisible(window) &&
            (WindowScrollBarRect(window, SB_VERT, ignored) || WindowScrollBarRect(window, SB_HORZ, ignored))) {
            if (HDC dc = GetDCEx(window, nullptr, DCX_WINDOW)) {
                PaintWindowScrollBars(window, dc);
                ReleaseDC(window, dc);
            }
        }
        return true;
    }
    // A double click counts as another press, otherwise every second click of a fast series would
    // do nothing.
    if ((message == WM_NCLBUTTONDOWN || message == WM_NCLBUTTONDBLCLK) &&
        (wParam == static_cast<WPARAM>(HTVSCROLL) || wParam == static_cast<WPARAM>(HTHSCROLL))) {
        result = 0;
        const WPARAM command = wParam == static_cast<WPARAM>(HTVSCROLL) ? SC_VSCROLL : SC_HSCROLL;
        // The hit code travels in the command's low four bits: SC_VSCROLL 0xF070 with HTVSCROLL 7
        // gives 0xF077, and the 0xFFF0 mask below recovers 0xF070. Sending it as a message lets
        // the window's procedure see the command before the loop starts.
        SendMessageW(window, WM_SYSCOMMAND, command | wParam, lParam);
        return true;
    }
    if (message == WM_SYSCOMMAND && ((wParam & 0xFFF0) == SC_VSCROLL || (wParam & 0xFFF0) == SC_HSCROLL)) {
        result = 0;
        // The casts to SHORT keep the sign, as screen coordinates can be negative with several
        // monitors: 0xFFF6 is -10, not 65526.
        const POINT screen{static_cast<SHORT>(LOWORD(static_cast<DWORD_PTR>(lParam))),
                           static_cast<SHORT>(HIWORD(static_cast<DWORD_PTR>(lParam)))};
        // Does not return until the press is over, so the WM_SYSCOMMAND call lasts as long as the
        // drag.
        RunScrollBarLoop(window, (wParam & 0xFFF0) == SC_VSCROLL ? SB_VERT : SB_HORZ, screen);
        return true;
    }
    return false;
}

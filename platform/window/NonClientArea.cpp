/*
 * Works out how much of a window its frame takes, tells which part of the frame a point hits, and
 * runs the modal loop that moves or sizes a window. DefaultNonClientProcedure is the way in for
 * default message handling: it answers WM_NCCALCSIZE through DefaultClientRect and passes caption
 * presses and move or size commands to RunMoveSizeLoop. RecalculateClientArea sends WM_NCCALCSIZE
 * and stores the answer in the window's record, where DefaultHitTest later reads it. Styles,
 * rectangles and icons in the record are accessed under WindowLock, which is released before a
 * message is sent or the presenter is called.
 */
#include "platform/window/NonClientArea.h"

#include "platform/base/SystemInfo.h"
#include "platform/gdi/ControlDrawingFunctions.h"
#include "platform/gdi/SystemCursors.h"
#include "platform/window/InputFunctions.h"
#include "platform/window/InputState.h"
#include "platform/window/MessageFunctions.h"
#include "platform/window/SystemMetrics.h"
#include "platform/window/WindowFunctions.h"
#include "platform/window/WindowGeometry.h"
#include "platform/window/WindowPresenter.h"
#include "platform/window/WindowRecord.h"
#include "platform/window/WindowScrollBars.h"

#include <algorithm>
#include <atomic>
#include <utility>

namespace {

int FrameMetric(int index)
{
    // Starting from 0 makes an index that leaves the value untouched count as no thickness.
    int value = 0;
    platform::FixedSystemMetric(index, value);
    return value;
}

}

HRESULT DwmSetWindowAttribute(HWND window, DWORD, LPCVOID, DWORD)
{
    return IsWindow(window) ? S_OK : E_INVALIDARG;
}

RECT platform::DefaultClientRect(DWORD style, DWORD exStyle, const RECT& window)
{
    // Only one frame kind applies, the thickest first: a sizing frame wins over a dialog frame,
    // and that over a plain border. WS_CAPTION contains the WS_DLGFRAME bit, so a captioned window
    // without a sizing frame gets the dialog frame.
    int frameX = 0;
    int frameY = 0;
    if ((style & WS_THICKFRAME) != 0) {
        frameX = FrameMetric(SM_CXFRAME) + FrameMetric(SM_CXPADDEDBORDER);
        // The padded border has a single metric, SM_CXPADDEDBORDER, which serves both directions.
        frameY = FrameMetric(SM_CYFRAME) + FrameMetric(SM_CXPADDEDBORDER);
    } else if ((style & WS_DLGFRAME) != 0 || (exStyle & WS_EX_DLGMODALFRAME) != 0) {
        frameX = FrameMetric(SM_CXDLGFRAME);
        frameY = FrameMetric(SM_CYDLGFRAME);
    } else if ((style & WS_BORDER) != 0) {
        frameX = FrameMetric(SM_CXBORDER);
        frameY = FrameMetric(SM_CYBORDER);
    }
    RECT client{window.left + frameX, window.top + frameY, window.right - frameX, window.bottom - frameY};
    // A tool window's caption row is the small one.
    if ((style & WS_CAPTION) == WS_CAPTION)
        client.top += FrameMetric((exStyle & WS_EX_TOOLWINDOW) != 0 ? SM_CYSMCAPTION : SM_CYCAPTION);
    // A sunken client edge of two pixels; a static edge of one. A window with both shows the
    // client edge.
    const int edge = (exStyle & WS_EX_CLIENTEDGE) != 0 ? FrameMetric(SM_CXEDGE) : (exStyle & WS_EX_STATICEDGE) != 0 ? 1 : 0;
    // The edge comes off after the caption, so it lies inside the frame and below the caption row.
    client.left += edge;
    client.top += edge;
    client.right -= edge;
    client.bottom -= edge;
    // A window too small for its frame has an empty client area at the frame's inner corner.
    client.right = std::max(client.right, client.left);
    // With a 10-pixel-high window, a 4-pixel frame and a 20-pixel caption, top is 24 and bottom 6;
    // bottom is raised to 24, giving height 0 and not a negative one.
    client.bottom = std::max(client.bottom, client.top);
    return client;
}

void platform::PaintClientEdge(HDC windowDc, DWORD exStyle, const RECT& inner)
{
    if ((exStyle & WS_EX_CLIENTEDGE) != 0) {
        // The edge is drawn outside `inner`, in the strip that DefaultClientRect took off: an
        // inner left of 6 gives an outer left of 4.
        RECT outer{inner.left - 2, inner.top - 2, inner.right + 2, inner.bottom + 2};
        DrawEdge(windowDc, &outer, EDGE_SUNKEN, BF_RECT);
    } else if ((exStyle & WS_EX_STATICEDGE) != 0) {
        RECT outer{inner.left - 1, inner.top - 1, inner.right + 1, inner.bottom + 1};
        DrawEdge(windowDc, &outer, BDR_SUNKENOUTER, BF_RECT);
    }
}

void platform::RecalculateClientArea(HWND window, bool resized)
{
    const auto record = LookUpWindow(window);
    if (!record)
        return;
    RECT rect;
    {
        // The rectangle is copied and the lock released before the message goes out, because the
        // default answer to WM_NCCALCSIZE takes the same lock.
        std::shared_lock guard(WindowLock());
        rect = record->rect;
    }
    RECT answer;
    if (resized) {
        // All three rectangles start as the current one, so a window procedure that changes
        // nothing makes its whole area client area.
        NCCALCSIZE_PARAMS params{{rect, rect, rect}, nullptr};
        SendMessageW(window, WM_NCCALCSIZE, TRUE, reinterpret_cast<LPARAM>(&params));
        answer = params.rgrc[0];
    } else {
        answer = rect;
        SendMessageW(window, WM_NCCALCSIZE, FALSE, reinterpret_cast<LPARAM>(&answer));
    }
    std::unique_lock guard(WindowLock());
    // The answer is in the parent's coordinates; kept relative to the window, within it.
    const LONG width = record->rect.right - record->rect.left;
    // The size is read again because the window may have been resized while it handled the
    // message. The offsets below still use the rectangle that was sent, since the answer refers to
    // that one.
    const LONG height = record->rect.bottom - record->rect.top;
    RECT client{answer.left - rect.left, answer.top - rect.top, answer.right - rect.left, answer.bottom - rect.top};
    // Left and top are clamped first, as they are the lower bounds for right and bottom. In a
    // window 100 wide, an answer running from 120 to 90 becomes 100 to 100, which is empty and
    // still inside the window.
    client.left = std::clamp<LONG>(client.left, 0, width);
    client.top = std::clamp<LONG>(client.top, 0, height);
    client.right = std::clamp<LONG>(client.right, client.left, width);
    client.bottom = std::clamp<LONG>(client.bottom, client.top, height);
    record->client = client;
}

LRESULT platform::DefaultHitTest(HWND window, POINT screen)
{
    const auto record = LookUpWindow(window);
    RECT rect{};
    if (!record || !GetWindowRect(window, &rect))
        return HTNOWHERE;
    // Right and bottom are exclusive: a window from 0 to 100 holds x = 99 but not x = 100.
    if (screen.x < rect.left || screen.y < rect.top || screen.x >= rect.right || screen.y >= rect.bottom)
        return HTNOWHERE;
    RECT client;
    DWORD style;
    {
        std::shared_lock guard(WindowLock());
        client = record->client;
        style = record->style;
    }
    const POINT at{screen.x - rect.left, screen.y - rect.top};
    if (at.x >= client.left && at.x < client.right && at.y >= client.top && at.y < client.bottom)
        return HTCLIENT;
    // Scroll bars lie outside the client rectangle, so they must be asked about before the rest is
    // taken for frame.
    if (const LRESULT bar = HitTestWindowScrollBars(window, at); bar != HTNOWHERE)
        return bar;
    const LONG width = rect.right - rect.left;
    const LONG height = rect.bottom - rect.top;
    // The frame alone: a caption's window without its caption row.
    const bool captioned = (style & WS_CAPTION) == WS_CAPTION;
    // Clearing both caption bits and setting WS_DLGFRAME again keeps the same frame thickness but
    // fails DefaultClientRect's caption test, so the caption row is not counted as frame.
    const DWORD frameStyle = captioned ? (style & ~WS_CAPTION) | WS_DLGFRAME : style;
    const RECT frame = DefaultClientRect(frameStyle, 0, RECT{0, 0, width, height});
    const bool inFrame = at.x < frame.left || at.y < frame.top || at.x >= frame.right || at.y >= frame.bottom;
    if (inFrame && (style & WS_THICKFRAME) != 0) {
        // Corners reach further than the frame is thick, which makes them easier to grab. With a
        // caption height of 23 and a width of 300, the top frame gives HTTOPLEFT for x below 23,
        // HTTOPRIGHT from 277 on and HTTOP between.
        const LONG corner = FrameMetric(SM_CYCAPTION);
        const bool left = at.x < corner;
        const bool right = at.x >= width - corner;
        const bool top = at.y < corner;
        const bool bottom = at.y >= height - corner;
        if (at.y < frame.top)
            return left ? HTTOPLEFT : right ? HTTOPRIGHT : HTTOP;
        if (at.y >= frame.bottom)
            return left ? HTBOTTOMLEFT : right ? HTBOTTOMRIGHT : HTBOTTOM;
        // On the side frames the corner stretches along the height, so a point on the left frame
        // at y = 15 still gives HTTOPLEFT when the caption height is 23.
        if (at.x < frame.left)
            return top ? HTTOPLEFT : bottom ? HTBOTTOMLEFT : HTLEFT;
        // The point is in the frame but not at its top, bottom or left, so it must be on the
        // right.
        return top ? HTTOPRIGHT : bottom ? HTBOTTOMRIGHT : HTRIGHT;
    }
    if (inFrame)
        return HTBORDER;
    if (captioned && at.y < client.top) {
        // The icon's zone is counted from the inner side of the frame, one SM_CXSIZE wide.
        if ((style & WS_SYSMENU) != 0 && at.x < frame.left + FrameMetric(SM_CXSIZE))
            return HTSYSMENU;
        return HTCAPTION;
    }
    // What is left is neither frame, caption nor client, such as the sunken client edge, which the
    // frame computed with an extended style of 0 leaves out.
    return HTBORDER;
}

HCURSOR platform::SizingCursor(LRESULT hit)
{
    switch (hit) {
    case HTLEFT:
    case HTRIGHT: return GetSystemCursor(IDC_SIZEWE);
    case HTTOP:
    case HTBOTTOM: return GetSystemCursor(IDC_SIZENS);
    case HTTOPLEFT:
    case HTBOTTOMRIGHT: return GetSystemCursor(IDC_SIZENWSE);
    case HTTOPRIGHT:
    case HTBOTTOMLEFT: return GetSystemCursor(IDC_SIZENESW);
    default: return nullptr;
    }
}

namespace {

// Sets all four flags on every call, so callers may pass uninitialised ones. A corner code sets
// two of them; HTCAPTION and other codes that size nothing set none and return false.
bool Sizes(LRESULT hit, bool& left, bool& top, bool& right, bool& bottom)
{
    left = hit == HTLEFT || hit == HTTOPLEFT || hit == HTBOTTOMLEFT;
    right = hit == HTRIGHT || hit == HTTOPRIGHT || hit == HTBOTTOMRIGHT;
    top = hit == HTTOP || hit == HTTOPLEFT || hit == HTTOPRIGHT;
    bottom = hit == HTBOTTOM || hit == HTBOTTOMLEFT || hit == HTBOTTOMRIGHT;
    return left || right || top || bottom;
}

// Where the window goes for the cursor's travel, sizes kept within the tracking sizes.
RECT Tracked(const RECT& start, LRESULT hit, POINT travel, const MINMAXINFO& info)
{
    // A move shifts all four sides equally, so the size stays and the tracking sizes play no part.
    if (hit == HTCAPTION)
        return RECT{start.left + travel.x, start.top + travel.y, start.right + travel.x, start.bottom + travel.y};
    bool left, top, right, bottom;
    Sizes(hit, left, top, right, bottom);
    // A maximum of 0 or less means no upper limit. The upper bound is never allowed below the
    // minimum, as std::clamp requires, so the minimum wins when the two conflict.
    const auto clampSize = [](LONG size, LONG least, LONG most) {
        return std::clamp<LONG>(size, least, std::max<LONG>(least, most > 0 ? most : size));
    };
    RECT rect = start;
    if (left || right) {
        // The side opposite the dragged one stays fixed. Dragging the left side of a window from
        // 100 to 300 by +150 asks for width 50; with a minimum of 120 the left side stops at 300 -
        // 120 = 180.
        const LONG width = clampSize((start.right - start.left) + (right ? travel.x : -travel.x), info.ptMinTrackSize.x,
                                     info.ptMaxTrackSize.x);
        if (left)
            rect.left = start.right - width;
        else
            rect.right = start.left + width;
    }
    if (top || bottom) {
        const LONG height = clampSize((start.bottom - start.top) + (bottom ? travel.y : -travel.y),
                                      info.ptMinTrackSize.y, info.ptMaxTrackSize.y);
        if (top)
            rect.top = start.bottom - height;
        else
            rect.bottom = start.top + height;
    }
    return rect;
}

}

bool platform::NextCaptureLoopMessage(HWND window, MSG& message)
{
    // Checked before each wait, because a message handled in the previous round may have destroyed
    // the window or given the capture away, and GetMessageW would then block for input that never
    // reaches this loop.
    if (GetCapture() != window || !IsWindow(window))
        return false;
    // The window filter is null, so messages for other windows of the thread are fetched too. A
    // result of 0 is the quit message and a negative one an error; both end the loop.
    const BOOL got = GetMessageW(&message, nullptr, 0, 0);
    if (got > 0)
        return true;
    // The quit message belongs to the thread's own loop.
    if (got == 0)
        PostQuitMessage(static_cast<int>(message.wParam));
    return false;
}

bool platform::IsMouseMessage(UINT message)
{
    // The non-client X button codes form a range of their own, apart from the other non-client
    // buttons, hence three tests.
    return (message >= WM_MOUSEFIRST && message <= WM_MOUSELAST)
           || (message >= WM_NCMOUSEMOVE && message <= WM_NCMBUTTONDBLCLK)
           || (message >= WM_NCXBUTTONDOWN && message <= WM_NCXBUTTONDBLCLK);
}

bool platform::NextDragLoopMessage(HWND window, MSG& message)
{
    // Input that came before the capture was taken went to whatever lay under the pointer, as
    // non-client or client messages of any window, or to no window at all. Once the queue holds
    // nothing more and the delivered input says the button is already up, the drag ended where
    // that input left the pointer: waiting for a release that went elsewhere would never end.
    // The delivered records decide, not the host's own idea of the button, which may run ahead
    // of or behind what the queue has seen.
    if (GetCapture() == window && IsWindow(window) && !PeekMessageW(&message, nullptr, 0, 0, PM_NOREMOVE)) {
        bool released = false;
        POINT cursor{};
        {
            auto& state = TheInputState();
            std::lock_guard guard(state.lock);
            // The 0x80 bit of a key's state is set while the key is down.
            released = (state.keys[VK_LBUTTON] & 0x80) == 0;
            cursor = state.cursor;
        }
        if (released) {
            // A button message carries client coordinates in lParam, while its pt member stays in
            // screen coordinates, which is what RunMoveSizeLoop reads.
            POINT client = cursor;
            ScreenToClient(window, &client);
            message = MSG{window, WM_LBUTTONUP, 0,
                          static_cast<LPARAM>(MAKELONG(static_cast<WORD>(client.x), static_cast<WORD>(client.y))),
                          static_cast<DWORD>(GetMessageTime()), cursor};
            return true;
        }
    }
    // With a message waiting or the button still down, the normal path fetches or waits. The peek
    // above did not remove anything, so no message is lost.
    return NextCaptureLoopMessage(window, message);
}

void platform::RunMoveSizeLoop(HWND window, LRESULT hit, POINT start, MoveSizeStart how)
{
    bool left, top, right, bottom;
    const auto record = LookUpWindow(window);
    // The loop reads the calling thread's queue, so it runs only for that thread's own windows.
    // Codes that neither move nor size, such as HTBORDER, are turned away here.
    if (!record || record->threadId != GetCurrentThreadId() || (hit != HTCAPTION && !Sizes(hit, left, top, right, bottom)))
        return;
    if (IsPresentedWindow(window) == false || IsZoomed(window))
        return;
    RECT monitor{};
    MINMAXINFO info = AskMinMaxInfo(window, *record, monitor);
    // Each step is computed from this rectangle and the total travel, not from the previous step.
    // A cursor that runs past the minimum size and comes back therefore finds the window's side
    // under it again.
    RECT initial{};
    GetWindowRect(window, &initial);
    SetCapture(window);
    SendMessageW(window, WM_ENTERSIZEMOVE, 0, 0);
    const auto place = [&](const RECT& rect) {
        SetWindowPos(window, nullptr, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top,
                     SWP_NOZORDER | SWP_NOACTIVATE);
    };
    const auto track = [&](POINT at) {
        // Each sizing step asks again: the window may change its tracking sizes meanwhile.
        if (hit != HTCAPTION)
            info = AskMinMaxInfo(window, *record, monitor);
        place(Tracked(initial, hit, POINT{at.x - start.x, at.y - start.y}, info));
    };
    MSG message{};
    for (;;) {
        // Only a press implies that a button is down. A loop begun by a command usually starts
        // with the button up, and NextDragLoopMessage would end it as soon as the queue was empty.
        const bool got = how == MoveSizeStart::Press ? NextDragLoopMessage(window, message)
                                                     : NextCaptureLoopMessage(window, message);
        if (!got)
            break;
        if (message.message == WM_LBUTTONUP || message.message == WM_NCLBUTTONUP) {
            // The release point is applied as well, since the pointer may have travelled since the
            // last move message.
            track(message.pt);
            break;
        }
        if (message.message == WM_KEYDOWN && message.wParam == VK_ESCAPE) {
            place(initial);
            break;
        }
        // Every mouse message is the loop's own, whichever window it was aimed at: a move
        // tracks, presses of other buttons are dropped.
        if (IsMouseMessage(message.message)) {
            if (message.message == WM_MOUSEMOVE || message.message == WM_NCMOUSEMOVE)
                track(message.pt);
            continue;
        }
        // Everything else is dispatched as usual, so painting, timers and other windows keep
        // working during the drag.
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    // The capture may already belong to another window, and that one must keep it.
    if (GetCapture() == window)
        ReleaseCapture();
    // A window destroyed during the loop gets no closing message.
    if (IsWindow(window))
        SendMessageW(window, WM_EXITSIZEMOVE, 0, 0);
}

namespace {

std::atomic<platform::SystemMenuHandler> systemMenuHandler{nullptr};

// Asks the registered handler to open the window's system menu.
void OpenSystemMenu(HWND window, POINT screen)
{
    // The handler is loaded once into a local, so a concurrent SetSystemMenuHandler cannot turn it
    // null between the test and the call.
    if (const auto handler = systemMenuHandler.load())
        handler(window, screen);
}

}

void platform::SetSystemMenuHandler(SystemMenuHandler handler)
{
    systemMenuHandler.store(handler);
}

bool platform::DefaultNonClientProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result)
{
    if (message == 0x0313) {
        result = 0;
        // The halves of lParam are signed screen coordinates. Without the SHORT casts, a point
        // left of or above the primary monitor, such as -10, would turn into 65526.
        OpenSystemMenu(window, POINT{static_cast<SHORT>(LOWORD(static_cast<DWORD_PTR>(lParam))),
                                     static_cast<SHORT>(HIWORD(static_cast<DWORD_PTR>(lParam)))});
        return true;
    }
    if (message == WM_SETICON || message == WM_GETICON) {
        const auto record = LookUpWindow(window);
        result = 0;
        if (!record)
            return true;
        bool changed = false;
        {
            std::unique_lock guard(WindowLock());
            // Any value other than ICON_BIG selects the small icon's slot, ICON_SMALL2 included.
            HICON& slot = wParam == ICON_BIG ? record->bigIcon : record->smallIcon;
            if (message == WM_SETICON) {
                const auto icon = reinterpret_cast<HICON>(lParam);
                // The previous handle goes back to the caller and is not destroyed here.
                result = reinterpret_cast<LRESULT>(std::exchange(slot, icon));
                changed = reinterpret_cast<HICON>(result) != icon;
            } else if (wParam == ICON_SMALL2) {
                result = reinterpret_cast<LRESULT>(record->smallIcon != nullptr ? record->smallIcon : record->bigIcon);
            } else {
                result = reinterpret_cast<LRESULT>(slot);
            }
        }
        // The presenter is told after the lock is released, and only when the handle really
        // differs.
        if (changed && IsPresentedWindow(window)) {
            if (const auto presenter = GetWindowPresenter())
                presenter->WindowIconChanged(window);
        }
        return true;
    }
    if (message == WM_NCLBUTTONDOWN) {
        result = 0;
        const POINT start{static_cast<SHORT>(LOWORD(static_cast<DWORD_PTR>(lParam))),
                          static_cast<SHORT>(HIWORD(static_cast<DWORD_PTR>(lParam)))};
        // wParam holds the hit code. For codes that neither move nor size, the loop returns at
        // once and the message still counts as handled.
        RunMoveSizeLoop(window, static_cast<LRESULT>(wParam), start, MoveSizeStart::Press);
        return true;
    }
    if (message == WM_SYSCOMMAND) {
        result = 0;
        // The low four bits are not part of the command; for SC_SIZE they name the edge.
        switch (wParam & 0xFFF0) {
        case SC_MOVE:
        case SC_SIZE: {
            // From the keyboard or a menu: the loop starts where the cursor is; a size without an
            // edge takes the bottom-right corner.
            POINT cursor{};
            GetCursorPos(&cursor);
            const WPARAM edge = wParam & 0xF;
            static constexpr LRESULT kEdges[] = {HTBOTTOMRIGHT, HTLEFT, HTRIGHT, HTTOP, HTTOPLEFT, HTTOPRIGHT,
                                                 HTBOTTOM, HTBOTTOMLEFT, HTBOTTOMRIGHT};
            // For example, 0xF004 is SC_SIZE with edge 4, which gives HTTOPLEFT. An edge beyond
            // the table, such as 12, falls back to entry 0, the bottom-right corner.
            const LRESULT hit = (wParam & 0xFFF0) == SC_MOVE ? HTCAPTION : kEdges[edge < 9 ? edge : 0];
            RunMoveSizeLoop(window, hit, cursor, MoveSizeStart::Command);
            break;
        }
        case SC_CLOSE: SendMessageW(window, WM_CLOSE, 0, 0); break;
        case SC_MINIMIZE: ShowWindow(window, SW_MINIMIZE); break;
        case SC_MAXIMIZE: ShowWindow(window, SW_MAXIMIZE); break;
        case SC_RESTORE: ShowWindow(window, SW_RESTORE); break;
        case 0xF100: {
            // The keyboard's way to the system menu: it opens at the client area's top-left corner,
            // below the caption.
            POINT corner{0, 0};
            ClientToScreen(window, &corner);
            OpenSystemMenu(window, corner);
            break;
        }
        default: break;
        }
        // Unknown commands are also reported as handled, with result 0.
        return true;
    }
    if (message != WM_NCCALCSIZE)
        return false;
    result = 0;
    auto* rect = reinterpret_cast<RECT*>(lParam);   // rgrc[0] in either form
    const auto record = LookUpWindow(window);
    // Without a rectangle or a record there is nothing to compute, but the message is still
    // answered with 0.
    if (rect == nullptr || !record)
        return true;
    DWORD style;
    DWORD exStyle;
    {
        // The styles are copied under the lock, and the rectangle is computed after it is
        // released.
        std::shared_lock guard(WindowLock());
        style = record->style;
        exStyle = record->exStyle;
    }
    *rect = ClientLessScrollBars(style, DefaultClientRect(style, exStyle, *rect));
    return true;
}

/*
 * Turns a list box into a drag source by replacing its window procedure and reporting the drag to
 * the parent through a registered message. One process-wide table, keyed by list window, holds the
 * replaced procedure, the drag flag, the auto-scroll wait and the last arrow. The procedure
 * starts, feeds and ends drags, while LBItemFromPt and DrawInsert are called by the parent as it
 * answers, and also work on plain list boxes. The table's lock is not recursive and is held only
 * around table access, never while a message is sent, because sends come back into the procedure.
 */
#include "platform/controls/DragList.h"

#include "platform/controls/Control.h"
#include "platform/controls/ListBoxMessages.h"
#include "platform/base/SystemInfo.h"
#include "platform/gdi/DeviceContextFunctions.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/ShapeFunctions.h"
#include "platform/gdi/StockObjects.h"
#include "platform/gdi/SystemCursors.h"
#include "platform/window/InputFunctions.h"
#include "platform/window/MessageFunctions.h"
#include "platform/window/MessageQueue.h"
#include "platform/window/Messages.h"
#include "platform/window/PaintFunctions.h"
#include "platform/window/WindowClass.h"
#include "platform/window/WindowFunctions.h"
#include "platform/window/WindowGeometry.h"

#include <cwchar>
#include <map>
#include <mutex>
#include <optional>

namespace {

// What the drag lists and the insertion arrows of the process remember, by list.
struct DragListRecord {
    // A record can exist with this null: LBItemFromPt and DrawInsert create one to keep their own
    // state for a list that was never made a drag list.
    WNDPROC previous = nullptr;   // the list box's procedure; null: not a drag list
    bool dragging = false;
    // The pointer left the list with auto-scroll asked for at this time (or the list scrolled).
    std::optional<DWORD> scrollWaitSince;
    // The parent and the place of the arrow last drawn for the list.
    HWND arrowParent = nullptr;
    // In client coordinates of `arrowParent`; empty while no arrow is on show.
    std::optional<RECT> arrow;
};

struct DragListTable {
    std::mutex lock;   // Guards `lists`.
    std::map<HWND, DragListRecord> lists;
};

DragListTable& Table()
{
    // Allocated once and never destroyed, so windows that go away during process exit still find a
    // live table and lock.
    static DragListTable& table = *new DragListTable;
    return table;
}

bool IsListBox(HWND window)
{
    // A class name longer than 15 characters arrives cut short, but still cannot equal the seven
    // characters of "ListBox".
    wchar_t name[16] = {};
    return GetClassNameW(window, name, 16) > 0 && std::wcscmp(name, L"ListBox") == 0;
}

WNDPROC PreviousProcedure(HWND list)
{
    DragListTable& table = Table();
    std::lock_guard guard(table.lock);
    const auto found = table.lists.find(list);
    // Null both for an unknown list and for a record that only holds scroll or arrow state.
    return found != table.lists.end() ? found->second.previous : nullptr;
}

bool IsDragging(HWND list)
{
    DragListTable& table = Table();
    std::lock_guard guard(table.lock);
    const auto found = table.lists.find(list);
    return found != table.lists.end() && found->second.dragging;
}

void SetDragging(HWND list, bool dragging)
{
    DragListTable& table = Table();
    std::lock_guard guard(table.lock);
    // Looks the list up rather than indexing the map, so that a late call for a list already
    // removed does not bring its record back.
    if (const auto found = table.lists.find(list); found != table.lists.end())
        found->second.dragging = dragging;
}

// Tells the parent; the point is the pointer's, in screen coordinates.
LRESULT Notify(HWND list, UINT notification, POINT screen)
{
    // The record lives on this stack frame. That is enough because SendMessageW returns only after
    // the parent has handled it, so the parent must copy what it wants to keep.
    DRAGLISTINFO info{notification, list, screen};
    return SendMessageW(GetParent(list), platform::DragListMessage(), 0, reinterpret_cast<LPARAM>(&info));
}

POINT ScreenPointOf(HWND list, LPARAM lParam)
{
    POINT point = platform::PointFromLParam(lParam);
    ClientToScreen(list, &point);
    return point;
}

// Ends the drag with the capture let go before the parent hears of it: the parent may start
// capture loops of its own.
void EndDrag(HWND list, UINT notification, POINT screen)
{
    // The flag goes first: ReleaseCapture sends WM_CAPTURECHANGED straight back into the
    // procedure, which would see a running drag and report a second end with DL_CANCELDRAG.
    SetDragging(list, false);
    platform::CurrentQueue().KillSystemTimer(list, platform::kDragListTimer);
    // When the drag ends because another window took the capture, that window keeps it.
    if (GetCapture() == list)
        ReleaseCapture();
    Notify(list, notification, screen);
}

void ShowDragCursor(LRESULT code)
{
    // Every answer but DL_STOPCURSOR shows the arrow, including zero and the copy and move codes.
    SetCursor(platform::GetSystemCursor(code == DL_STOPCURSOR ? IDC_NO : IDC_ARROW));
}

LRESULT DragListProcedure(HWND list, UINT message, WPARAM wParam, LPARAM lParam)
{
    // Read before the switch because WM_NCDESTROY erases the record and still has to call this
    // procedure afterwards.
    const WNDPROC previous = PreviousProcedure(list);
    const auto passOn = [&] { return previous != nullptr ? CallWindowProcW(previous, list, message, wParam, lParam) : 0; };
    switch (message) {
    case WM_LBUTTONDOWN: {
        // A further press during a drag is swallowed, so it neither restarts the drag nor reaches
        // the box's selection code.
        if (IsDragging(list))
            return 0;
        const POINT screen = ScreenPointOf(list, lParam);
        // The parent is asked only when an item lies under the pointer; a press on empty space
        // goes straight to the list box.
        if (LBItemFromPt(list, screen, FALSE) < 0 || Notify(list, DL_BEGINDRAG, screen) == FALSE)
            return passOn();
        // The box's own press handling (selection, its capture) does not run: the drag owns the
        // pointer now. The focus comes here so that Esc reaches the drag.
        SetFocus(list);
        SetDragging(list, true);
        SetCapture(list);
        platform::CurrentQueue().SetSystemTimer(list, platform::kDragListTimer, platform::kDragListTimerPeriod);
        return 0;
    }
    case WM_MOUSEMOVE:
        if (!IsDragging(list))
            return passOn();
        ShowDragCursor(Notify(list, DL_DRAGGING, ScreenPointOf(list, lParam)));
        return 0;
    case WM_SYSTIMER:
        if (wParam != platform::kDragListTimer)
            return passOn();
        // A tick that was already on its way when the drag ended is dropped here without telling
        // the parent.
        if (IsDragging(list)) {
            // A timer message carries no position, so the pointer is asked for directly.
            POINT screen{};
            GetCursorPos(&screen);
            ShowDragCursor(Notify(list, DL_DRAGGING, screen));
        }
        return 0;
    case WM_LBUTTONUP:
        if (!IsDragging(list))
            return passOn();
        EndDrag(list, DL_DROPPED, ScreenPointOf(list, lParam));
        return 0;
    case WM_KEYDOWN:
        if (!IsDragging(list) || wParam != VK_ESCAPE)
            return passOn();
        {
            POINT screen{};
            GetCursorPos(&screen);
            EndDrag(list, DL_CANCELDRAG, screen);
        }
        return 0;
    case WM_CAPTURECHANGED:
        // lParam is the window gaining the capture, or null. The list itself gaining it again does
        // not end the drag.
        if (IsDragging(list) && reinterpret_cast<HWND>(lParam) != list) {
            POINT screen{};
            GetCursorPos(&screen);
            EndDrag(list, DL_CANCELDRAG, screen);
            return 0;
        }
        return passOn();
    case WM_NCDESTROY: {
        {
            // Window handles are reused, so a record left behind could make a later window look
            // like a drag list already.
            DragListTable& table = Table();
            std::lock_guard guard(table.lock);
            table.lists.erase(list);
        }
        // Put back what was there, so that the box's own clean-up runs as it would unsubclassed.
        if (previous != nullptr) {
            SetWindowLongPtrW(list, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(previous));
            return CallWindowProcW(previous, list, message, wParam, lParam);
        }
        return 0;
    }
    default:
        return passOn();
    }
}

// The arrow's rectangle in the parent's client coordinates, for the top edge of `item`; nothing
// when the edge is not within the list's client area.
std::optional<RECT> ArrowRect(HWND parent, HWND list, int item)
{
    const auto count = static_cast<int>(SendMessageW(list, LB_GETCOUNT, 0, 0));
    // `item` equal to the count is valid and stands for the place after the last item.
    if (item < 0 || item > count)
        return std::nullopt;
    RECT client{};
    GetClientRect(list, &client);
    int edge = 0;
    if (count > 0) {
        RECT rect{};
        // There is no item at the count, so the bottom of the last one is used: with three items
        // of 16 pixels from the top, item 3 gives edge 48. An empty list keeps edge 0.
        const bool after = item == count;
        SendMessageW(list, LB_GETITEMRECT, static_cast<WPARAM>(after ? count - 1 : item), reinterpret_cast<LPARAM>(&rect));
        edge = after ? rect.bottom : rect.top;
    }
    // An item scrolled out of view has its edge outside the client area, and gets no arrow.
    if (edge < client.top || edge > client.bottom)
        return std::nullopt;
    RECT frame{};
    GetWindowRect(list, &frame);
    // x comes from the window frame and y from the client area, so the arrow clears the list's
    // border. Both are brought to screen coordinates before the change to the parent's.
    POINT origin{frame.left, 0};
    POINT edgePoint{0, edge};
    ClientToScreen(list, &edgePoint);
    origin.y = edgePoint.y;
    ScreenToClient(parent, &origin);
    const int right = origin.x - 1;
    // With the list's left edge at 100 and the item edge at 50 in the parent, the result is {91,
    // 46, 99, 55}: nine rows, 46 to 54, with row 50 in the middle.
    const int half = platform::kDragInsertArrowHeight / 2;
    return RECT{right - platform::kDragInsertArrowWidth, origin.y - half, right, origin.y - half + platform::kDragInsertArrowHeight};
}

void PaintArrow(HWND parent, const RECT& area)
{
    const HDC dc = GetDC(parent);
    if (dc == nullptr)
        return;
    // A solid triangle pointing right at the insertion line through the middle row.
    const int middle = (area.top + area.bottom - 1) / 2;
    const POINT points[] = {{area.left, area.top}, {area.right - 1, middle}, {area.left, area.bottom - 1}};
    const HGDIOBJ oldBrush = SelectObject(dc, GetStockObject(BLACK_BRUSH));
    const HGDIOBJ oldPen = SelectObject(dc, GetStockObject(BLACK_PEN));
    Polygon(dc, points, 3);
    SelectObject(dc, oldPen);
    SelectObject(dc, oldBrush);
    ReleaseDC(parent, dc);
}

}

BOOL MakeDragList(HWND list)
{
    // The thread must match because the procedure sets and kills its timer on the queue of the
    // thread it runs on.
    if (!IsWindow(list) || GetWindowThreadProcessId(list, nullptr) != GetCurrentThreadId() || !IsListBox(list))
        return FALSE;
    {
        DragListTable& table = Table();
        std::lock_guard guard(table.lock);
        // Indexing may create an empty record, which still means "not a drag list". Subclassing
        // twice would store DragListProcedure as its own predecessor and make it call itself
        // without end.
        if (table.lists[list].previous != nullptr)
            return FALSE;
    }
    const auto previous = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(list, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&DragListProcedure)));
    DragListTable& table = Table();
    std::lock_guard guard(table.lock);
    table.lists[list].previous = previous;
    return TRUE;
}

int LBItemFromPt(HWND list, POINT screen, BOOL autoScroll)
{
    POINT point = screen;
    RECT client{};
    if (!IsWindow(list) || !ScreenToClient(list, &point) || !GetClientRect(list, &client))
        return -1;
    // The right and bottom edges are outside, as in any RECT.
    const bool across = point.x >= client.left && point.x < client.right;
    const bool within = across && point.y >= client.top && point.y < client.bottom;
    const auto forgetWait = [&] {
        DragListTable& table = Table();
        std::lock_guard guard(table.lock);
        if (const auto found = table.lists.find(list); found != table.lists.end())
            found->second.scrollWaitSince.reset();
    };
    if (within) {
        forgetWait();
        // A nonzero high word means that no item is there; otherwise the low word is the index.
        const auto answer = static_cast<DWORD>(SendMessageW(list, LB_ITEMFROMPOINT, 0, static_cast<LPARAM>(MAKELONG(static_cast<WORD>(point.x), static_cast<WORD>(point.y)))));
        return HIWORD(answer) != 0 ? -1 : static_cast<int>(LOWORD(answer));
    }
    if (autoScroll == FALSE || !across) {
        forgetWait();
        return -1;
    }
    // Tick counts wrap, but the unsigned difference below stays right: from 0xFFFFFFC0 to
    // 0x00000088 is 200.
    const auto now = static_cast<DWORD>(GetMessageTime());
    bool scroll = false;
    {
        DragListTable& table = Table();
        std::lock_guard guard(table.lock);
        std::optional<DWORD>& since = table.lists[list].scrollWaitSince;
        // The first call outside only starts the wait. With calls at 1000, 1100 and 1200 the list
        // scrolls at 1200, and the next wait counts from there.
        if (!since) {
            since = now;
        } else if (now - *since >= platform::kDragListScrollDelay) {
            since = now;
            scroll = true;
        }
    }
    // Done after the lock is released, since these messages pass through DragListProcedure, which
    // takes it.
    if (scroll) {
        const auto top = static_cast<int>(SendMessageW(list, LB_GETTOPINDEX, 0, 0));
        const int next = point.y < client.top ? top - 1 : top + 1;
        // At either end of the list there is nothing to scroll to. The answer is -1 even after a
        // scroll, as the point is still outside.
        if (next >= 0 && next < static_cast<int>(SendMessageW(list, LB_GETCOUNT, 0, 0)))
            SendMessageW(list, LB_SETTOPINDEX, static_cast<WPARAM>(next), 0);
    }
    return -1;
}

void DrawInsert(HWND parent, HWND list, int item)
{
    if (!IsWindow(parent) || !IsWindow(list))
        return;
    // Worked out before locking because ArrowRect sends messages to the list.
    const std::optional<RECT> arrow = ArrowRect(parent, list, item);
    std::optional<RECT> old;
    HWND oldParent = nullptr;
    {
        DragListTable& table = Table();
        std::lock_guard guard(table.lock);
        DragListRecord& record = table.lists[list];
        const bool same = record.arrow.has_value() == arrow.has_value() &&
                          (!arrow || (record.arrow->left == arrow->left && record.arrow->top == arrow->top &&
                                      record.arrow->right == arrow->right && record.arrow->bottom == arrow->bottom));
        // A resting pointer repeats the same call on every timer tick; leaving early avoids
        // erasing and redrawing the arrow each time.
        if (same && (!arrow || record.arrowParent == parent))
            return;
        old = record.arrow;
        oldParent = record.arrowParent;
        record.arrow = arrow;
        record.arrowParent = arrow ? parent : nullptr;
        if (!arrow && record.previous == nullptr)
            table.lists.erase(list);   // a plain list box: nothing left to remember
    }
    // The old place is repainted at once, before the new arrow is drawn. A repaint left for later
    // would wipe the new arrow wherever the two overlap.
    if (old && IsWindow(oldParent)) {
        InvalidateRect(oldParent, &*old, TRUE);
        UpdateWindow(oldParent);
    }
    if (arrow)
        PaintArrow(parent, *arrow);
}

namespace platform {

UINT DragListMessage()
{
    // Registered on first use and kept; the system gives the same number to everyone who registers
    // the same string.
    static const UINT message = RegisterWindowMessageW(DRAGLISTMSGSTRING);
    return message;
}

}

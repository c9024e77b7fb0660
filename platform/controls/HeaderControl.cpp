/*
 * Turns window messages into changes of a header's items and into notifications to its parent.
 * Items are kept by index, and a second list gives those indexes in display order, holding each
 * exactly once; geometry, hit testing and drops walk that second list. A button press starts a
 * gesture, mouse moves carry it on, and the release or a loss of capture ends it, with the state
 * shared through the mode and the active item. The parent can change the items while it is being
 * notified, so an index is checked again after a notification before it is used.
 */
#include "platform/controls/HeaderControl.h"

#include "platform/display/SystemInformation.h"
#include "platform/gdi/DeviceContextFunctions.h"
#include "platform/gdi/SystemCursors.h"
#include "platform/gdi/Text.h"
#include "platform/gdi/TextMetric.h"
#include "platform/resources/ImageResources.h"
#include "platform/window/InputFunctions.h"
#include "platform/window/MessageFunctions.h"
#include "platform/window/PaintFunctions.h"
#include "platform/window/SystemMetrics.h"
#include "platform/window/WindowGeometry.h"

#include <algorithm>
#include <cstdlib>

namespace platform {

namespace {

// Pixels either side of a divider where the pointer grabs it.
constexpr int kDividerGrip = 4;
// Lines of space above and below a title.
constexpr int kHeaderPadding = 4;

}

LRESULT HeaderWindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    return ControlWindowProcedure<HeaderControl>(window, message, wParam, lParam);
}

// Searches the display order for the item's index, the inverse of reading m_order at a position:
// with the order {2, 0, 1}, item 0 is at position 1. An index that is not there gives -1.
int HeaderControl::PositionOf(int index) const
{
    const auto found = std::find(m_order.begin(), m_order.end(), index);
    return found == m_order.end() ? -1 : static_cast<int>(found - m_order.begin());
}

// Adds up the widths of the items shown before this one, since no positions are stored. With item
// 0 100 wide and item 1 50 wide, shown in the order {1, 0}, item 0 spans 50 to 150. A hidden item
// gets an empty rectangle at its place, an unknown index an all-zero one.
RECT HeaderControl::ItemRect(int index) const
{
    RECT client{};
    GetClientRect(Window(), &client);
    int left = 0;
    for (const int shown : m_order) {
        const int width = m_items[static_cast<std::size_t>(shown)].width;
        if (shown == index)
            return RECT{left, 0, left + width, client.bottom};
        left += width;
    }
    return RECT{};
}

// The taller of the font's line and the image list's icons, each with 4 pixels above and below: a
// 16-pixel font with 32-pixel icons gives 40. GetTextMetricsW measures the font selected in the
// device context, so SelectFont has to come first.
int HeaderControl::Height() const
{
    const HDC dc = GetDC(Window());
    const HGDIOBJ old = SelectFont(dc);
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
    if (old != nullptr)
        SelectObject(dc, old);
    ReleaseDC(Window(), dc);
    int height = metrics.tmHeight + 2 * kHeaderPadding;
    int cx = 0;
    int cy = 0;
    if (ImageList_GetIconSize(m_images, &cx, &cy))
        height = std::max(height, cy + 2 * kHeaderPadding);
    return height;
}

bool HeaderControl::HasCheckBox(int index) const
{
    return (Style() & HDS_CHECKBOXES) != 0 && (m_items[static_cast<std::size_t>(index)].format & HDF_CHECKBOX) != 0;
}

// Tests in a fixed order: outside the client area, then the dividers, then the items' own zones.
// The item is written in every case, -1 where none is hit, so a caller can test it without looking
// at the flags.
UINT HeaderControl::HitTest(POINT point, int* item) const
{
    *item = -1;
    RECT client{};
    GetClientRect(Window(), &client);
    UINT outside = 0;
    if (point.x < client.left)
        outside |= HHT_TOLEFT;
    else if (point.x >= client.right)
        outside |= HHT_TORIGHT;
    if (point.y < client.top)
        outside |= HHT_ABOVE;
    else if (point.y >= client.bottom)
        outside |= HHT_BELOW;
    if (outside != 0)
        return outside;

    // Dividers first: the grip reaches into the items either side of one.
    int right = 0;
    // A divider at x = 100 is grabbed from 96 to 103. The first match in display order wins, so
    // where two dividers are closer than the grip, the left one takes the pointer.
    for (std::size_t position = 0; position < m_order.size(); ++position) {
        right += m_items[static_cast<std::size_t>(m_order[position])].width;
        if (point.x < right - kDividerGrip || point.x >= right + kDividerGrip)
            continue;
        // Right of a divider followed by hidden (zero-width) items, the pointer opens the last.
        std::size_t next = position + 1;
        while (next < m_order.size() && m_items[static_cast<std::size_t>(m_order[next])].width == 0)
            ++next;
        // With a hidden item right after the divider at 100, 96 to 99 resizes the visible item and
        // 100 to 103 opens the hidden one.
        if (point.x >= right && next > position + 1) {
            *item = m_order[next - 1];
            return HHT_ONDIVOPEN;
        }
        *item = m_order[position];
        return HHT_ONDIVIDER;
    }
    for (const int index : m_order) {
        const RECT rect = ItemRect(index);
        if (point.x < rect.left || point.x >= rect.right)
            continue;
        *item = index;
        const Item& shown = m_items[static_cast<std::size_t>(index)];
        const int split = GetSystemMetrics(SM_CXVSCROLL);
        // The drop-down zone is tested before the check box, so it wins on an item too narrow to
        // hold both.
        if ((shown.format & HDF_SPLITBUTTON) != 0 && point.x >= std::max(rect.right - split, rect.left))
            return HHT_ONHEADER | HHT_ONDROPDOWN;
        const int box = std::min(rect.bottom - rect.top, rect.right - rect.left);
        if (HasCheckBox(index) && point.x < rect.left + m_margin + box)
            return HHT_ONHEADER | HHT_ONITEMSTATEICON;
        return HHT_ONHEADER;
    }
    return HHT_NOWHERE;
}

// The left half of an item, the middle pixel of an odd width included, stands for its own position
// and the right half for the next. With widths 100 and 50, x below 50 gives 0 and anything beyond
// gives 1. The result stops at the last position because the dragged item is itself one of those
// counted; an empty header gives 0.
int HeaderControl::DropPosition(int x) const
{
    int left = 0;
    for (std::size_t position = 0; position < m_order.size(); ++position) {
        const int width = m_items[static_cast<std::size_t>(m_order[position])].width;
        if (x < left + width / 2 + (width % 2))
            return static_cast<int>(position);
        left += width;
    }
    return std::max(Count() - 1, 0);
}

void HeaderControl::Apply(const HDITEMW& record, Item& item)
{
    if ((record.mask & HDI_WIDTH) != 0)
        item.width = std::max(record.cxy, 0);
    if ((record.mask & HDI_TEXT) != 0)
        item.text = record.pszText != nullptr ? record.pszText : L"";
    if ((record.mask & HDI_FORMAT) != 0)
        item.format = record.fmt;
    if ((record.mask & HDI_LPARAM) != 0)
        item.param = record.lParam;
    // Only the handle is kept and the class never deletes it, so the bitmap has to stay alive as
    // long as the item shows it.
    if ((record.mask & HDI_BITMAP) != 0)
        item.bitmap = record.hbm;
    if ((record.mask & HDI_IMAGE) != 0)
        item.image = record.iImage;
}

// An index past the end appends, while a negative one is refused with -1.
LRESULT HeaderControl::Insert(int index, const HDITEMW* record)
{
    if (record == nullptr || index < 0)
        return -1;
    index = std::min(index, Count());
    Item item;
    Apply(*record, item);
    m_items.insert(m_items.begin() + index, item);
    // Items from the insertion point on have moved up by one in m_items, so their numbers in the
    // order must follow before the new index goes in. Inserting at 0 into the order {1, 0} gives
    // {2, 1}, then {0, 2, 1} when the record names no position.
    for (int& shown : m_order) {
        if (shown >= index)
            ++shown;
    }
    // The display position defaults to the item's index. An iOrder past the end is brought back to
    // the end, and a negative one is ignored.
    int position = index;
    if ((record->mask & HDI_ORDER) != 0 && record->iOrder >= 0)
        position = record->iOrder;
    position = std::min(position, static_cast<int>(m_order.size()));
    m_order.insert(m_order.begin() + position, index);
    Invalidate();
    return index;
}

LRESULT HeaderControl::Delete(int index)
{
    if (!Valid(index))
        return FALSE;
    m_items.erase(m_items.begin() + index);
    m_order.erase(std::find(m_order.begin(), m_order.end(), index));
    // Closes the gap in the numbering: the order {2, 0, 1} without item 0 is {2, 1}, which becomes
    // {1, 0}.
    for (int& shown : m_order) {
        if (shown > index)
            --shown;
    }
    // A gesture on the deleted item is dropped, though the capture stays until the button goes up
    // or another window takes it. Otherwise the remembered indexes move down with their items, and
    // -1 stays -1.
    if (m_active == index || m_pressedLook == index) {
        m_mode = Mode::None;
        m_active = -1;
        m_pressedLook = -1;
    } else {
        m_active -= m_active > index ? 1 : 0;
        m_pressedLook -= m_pressedLook > index ? 1 : 0;
    }
    Invalidate();
    return TRUE;
}

LRESULT HeaderControl::Get(int index, HDITEMW* record) const
{
    if (record == nullptr || !Valid(index))
        return FALSE;
    const Item& item = m_items[static_cast<std::size_t>(index)];
    if ((record->mask & HDI_WIDTH) != 0)
        record->cxy = item.width;
    // cchTextMax counts the terminator, so a buffer of 4 receives "Tit" from "Title" and is still
    // terminated.
    if ((record->mask & HDI_TEXT) != 0 && record->pszText != nullptr && record->cchTextMax > 0) {
        const std::size_t room = static_cast<std::size_t>(record->cchTextMax) - 1;
        const std::size_t length = std::min(room, item.text.size());
        std::copy_n(item.text.begin(), length, record->pszText);
        record->pszText[length] = L'\0';
    }
    if ((record->mask & HDI_FORMAT) != 0)
        record->fmt = item.format;
    if ((record->mask & HDI_LPARAM) != 0)
        record->lParam = item.param;
    if ((record->mask & HDI_BITMAP) != 0)
        record->hbm = item.bitmap;
    if ((record->mask & HDI_IMAGE) != 0)
        record->iImage = item.image;
    if ((record->mask & HDI_ORDER) != 0)
        record->iOrder = PositionOf(index);
    if ((record->mask & HDI_FILTER) != 0)
        record->type = HDFT_HASNOVALUE;
    return TRUE;
}

LRESULT HeaderControl::Set(int index, const HDITEMW* record)
{
    if (record == nullptr || !Valid(index))
        return FALSE;
    // The parent is shown a copy while the item is filled from the caller's record, so what the
    // parent writes into the copy does not reach the item. A non-zero answer refuses the whole
    // change.
    HDITEMW change = *record;
    if (Notify(HDN_ITEMCHANGINGW, index, &change) != 0)
        return FALSE;
    // The parent may have changed the items while it was asked.
    if (!Valid(index))
        return FALSE;
    Item& item = m_items[static_cast<std::size_t>(index)];
    Apply(*record, item);
    if ((record->mask & HDI_ORDER) != 0 && record->iOrder >= 0)
        Move(index, std::min(record->iOrder, Count() - 1));
    Invalidate();
    Notify(HDN_ITEMCHANGEDW, index, &change);
    return TRUE;
}

// The position is the one the item has afterwards, counted once it has been taken out: moving item
// 0 to 2 in {0, 1, 2} leaves {1, 2}, then {1, 2, 0}. Positions out of range change nothing.
void HeaderControl::Move(int index, int position)
{
    const int from = PositionOf(index);
    if (from < 0 || position < 0 || position >= Count() || from == position)
        return;
    m_order.erase(m_order.begin() + from);
    m_order.insert(m_order.begin() + position, index);
    Invalidate();
}

// Moves no window: it tells the caller where to put the header and takes the header's height off
// the top of the caller's area. For an area from 0 to 200 and a height of 24, cy is 24 and the
// area then starts at 24; a hidden header takes nothing.
LRESULT HeaderControl::Layout(HDLAYOUT* layout) const
{
    if (layout == nullptr || layout->prc == nullptr || layout->pwpos == nullptr)
        return FALSE;
    RECT& area = *layout->prc;
    const int height = (Style() & HDS_HIDDEN) != 0 ? 0 : Height();
    WINDOWPOS& place = *layout->pwpos;
    place.hwnd = Window();
    place.hwndInsertAfter = nullptr;
    place.x = area.left;
    place.y = area.top;
    place.cx = area.right - area.left;
    place.cy = height;
    place.flags = SWP_NOZORDER | SWP_NOACTIVATE;
    area.top += height;
    return TRUE;
}

LRESULT HeaderControl::GetOrder(int count, int* order) const
{
    if (order == nullptr || count != Count())
        return FALSE;
    std::copy(m_order.begin(), m_order.end(), order);
    return TRUE;
}

// Accepts only a permutation of all the item indexes. With the count equal to the number of items,
// no index out of range and none seen twice, each must occur once. The check is finished before
// m_order is touched, so a refused array leaves the order as it was.
LRESULT HeaderControl::SetOrder(int count, const int* order)
{
    if (order == nullptr || count != Count())
        return FALSE;
    std::vector<bool> seen(static_cast<std::size_t>(count), false);
    for (int i = 0; i < count; ++i) {
        if (!Valid(order[i]) || seen[static_cast<std::size_t>(order[i])])
            return FALSE;
        seen[static_cast<std::size_t>(order[i])] = true;
    }
    m_order.assign(order, order + count);
    Invalidate();
    return TRUE;
}

LRESULT HeaderControl::Notify(UINT code, int item, HDITEMW* record, int button) const
{
    NMHEADERW header{};
    header.hdr.code = code;
    header.iItem = item;
    header.iButton = button;
    header.pitem = record;
    return SendNotifyToParent(Window(), header.hdr);
}

// The parent can alter the width as well as refuse it: the value stored is the one left in the
// record after HDN_ITEMCHANGINGW, unlike in Set.
bool HeaderControl::ChangeWidth(int index, int width)
{
    HDITEMW change{};
    change.mask = HDI_WIDTH;
    change.cxy = std::max(width, 0);
    if (Notify(HDN_ITEMCHANGINGW, index, &change) != 0 || !Valid(index))
        return false;
    m_items[static_cast<std::size_t>(index)].width = change.cxy;
    Invalidate();
    Notify(HDN_ITEMCHANGEDW, index, &change);
    return true;
}

// Decides which gesture the press begins. Only a divider or the plain part of an item leads to a
// mode and the capture; a divider's double click, the drop-down zone and the check box are
// reported at once and end here.
void HeaderControl::OnButtonDown(POINT point, bool doubleClick)
{
    int item = -1;
    const UINT hit = HitTest(point, &item);
    if (item < 0)
        return;
    const bool divider = (hit & (HHT_ONDIVIDER | HHT_ONDIVOPEN)) != 0;
    if (divider && doubleClick) {
        Notify(HDN_DIVIDERDBLCLICKW, item, nullptr);
        return;
    }
    if (divider) {
        if ((Style() & HDS_NOSIZING) != 0)
            return;
        HDITEMW record{};
        record.mask = HDI_WIDTH;
        record.cxy = m_items[static_cast<std::size_t>(item)].width;
        if (Notify(HDN_BEGINTRACKW, item, &record) != 0 || !Valid(item))
            return;
        m_mode = Mode::Tracking;
        m_active = item;
        m_start = point;
        // Read after the notification, as the parent may have changed the width while answering
        // it.
        m_startWidth = m_items[static_cast<std::size_t>(item)].width;
    } else if ((hit & HHT_ONDROPDOWN) != 0) {
        Notify(HDN_DROPDOWN, item, nullptr);
        return;
    } else if ((hit & HHT_ONITEMSTATEICON) != 0) {
        // The click is only reported, with the format as it is now. HDF_CHECKED changes when a
        // record with HDI_FORMAT is applied, so the mark stays as it was until the parent sets it.
        HDITEMW record{};
        record.mask = HDI_FORMAT;
        record.fmt = m_items[static_cast<std::size_t>(item)].format;
        Notify(HDN_ITEMSTATEICONCLICK, item, &record);
        return;
    } else {
        if ((Style() & (HDS_BUTTONS | HDS_DRAGDROP)) == 0)
            return;
        m_mode = Mode::Pressing;
        m_active = item;
        m_start = point;
        m_dragRefused = false;
        if ((Style() & HDS_BUTTONS) != 0) {
            m_pressedLook = item;
            Invalidate();
        }
    }
    // The capture keeps the moves and the release coming here when the pointer leaves the header.
    // The flag records that the capture belongs to a gesture, which OnCaptureChanged needs to
    // know.
    m_capturing = true;
    SetCapture(Window());
}

void HeaderControl::OnMouseMove(POINT point)
{
    if (!Valid(m_active))
        return;
    switch (m_mode) {
    case Mode::Tracking: {
        // Measured from where the press began rather than from the last move: a width of 80
        // pressed at x = 100 becomes 110 at 130, and 0 at 10, where the sum would be -10. Without
        // HDS_FULLDRAG the item keeps its width until the button goes up.
        const int width = std::max(m_startWidth + point.x - m_start.x, 0);
        HDITEMW record{};
        record.mask = HDI_WIDTH;
        record.cxy = width;
        Notify(HDN_TRACKW, m_active, &record);
        if ((Style() & HDS_FULLDRAG) != 0 && Valid(m_active) &&
            m_items[static_cast<std::size_t>(m_active)].width != width)
            ChangeWidth(m_active, width);
        break;
    }
    case Mode::Pressing: {
        // Only sideways movement beyond the system's drag distance turns a press into a drag.
        // After a refusal the parent is not asked again at every move, and the press can still end
        // as a click.
        if ((Style() & HDS_DRAGDROP) == 0 || m_dragRefused || std::abs(point.x - m_start.x) <= GetSystemMetrics(SM_CXDRAG))
            break;
        HDITEMW record{};
        record.mask = HDI_ORDER;
        record.iOrder = PositionOf(m_active);
        if (Notify(HDN_BEGINDRAG, m_active, &record) != 0 || !Valid(m_active)) {
            m_dragRefused = true;
            break;
        }
        m_mode = Mode::Dragging;
        m_pressedLook = -1;
        m_dragX = point.x;
        Invalidate();
        break;
    }
    case Mode::Dragging:
        m_dragX = point.x;
        Invalidate();
        break;
    case Mode::None:
        break;
    }
}

void HeaderControl::OnButtonUp(POINT point)
{
    // The gesture is copied and cleared before anything is sent, so messages that arrive during
    // the notifications find the header idle.
    const Mode mode = m_mode;
    const int item = m_active;
    m_mode = Mode::None;
    m_active = -1;
    if (m_pressedLook >= 0) {
        m_pressedLook = -1;
        Invalidate();
    }
    if (Valid(item)) {
        if (mode == Mode::Tracking) {
            const int width = std::max(m_startWidth + point.x - m_start.x, 0);
            if (m_items[static_cast<std::size_t>(item)].width != width)
                ChangeWidth(item, width);
            // Sent last, with the width the item really has, which differs from the dragged one if
            // the parent refused or altered the change.
            if (Valid(item)) {
                HDITEMW record{};
                record.mask = HDI_WIDTH;
                record.cxy = m_items[static_cast<std::size_t>(item)].width;
                Notify(HDN_ENDTRACKW, item, &record);
            }
        } else if (mode == Mode::Pressing && (Style() & HDS_BUTTONS) != 0) {
            int hit = -1;
            // A click needs the release on the item that was pressed. Releasing on a divider does
            // not count, since HitTest then reports the divider without HHT_ONHEADER.
            if ((HitTest(point, &hit) & HHT_ONHEADER) != 0 && hit == item)
                Notify(HDN_ITEMCLICKW, item, nullptr);
        } else if (mode == Mode::Dragging) {
            HDITEMW record{};
            record.mask = HDI_ORDER;
            record.iOrder = DropPosition(point.x);
            // A non-zero answer leaves the item where it was. The drop position is worked out
            // again because the parent may have changed the items or their widths meanwhile.
            if (Notify(HDN_ENDDRAG, item, &record) == 0 && Valid(item))
                Move(item, DropPosition(point.x));
            // Needed even when nothing moved, to remove the bar that marked the drop place.
            Invalidate();
        }
    }
    EndCapture();
}

// ReleaseCapture makes the system send WM_CAPTURECHANGED, which leads to OnCaptureChanged. If the
// capture is already elsewhere no such message follows, so the method is called directly.
void HeaderControl::EndCapture()
{
    if (m_capturing && GetCapture() == Window())
        ReleaseCapture();
    else
        OnCaptureChanged();
}

// The common end of every captured gesture, whether the button went up or another window took the
// capture. Clearing the flag first lets NM_RELEASEDCAPTURE go out once per capture, even if this
// is entered again. A gesture cut short this way applies no further width or order.
void HeaderControl::OnCaptureChanged()
{
    if (!m_capturing)
        return;
    m_capturing = false;
    m_mode = Mode::None;
    m_active = -1;
    if (m_pressedLook >= 0) {
        m_pressedLook = -1;
        Invalidate();
    }
    NMHDR header{};
    header.code = NM_RELEASEDCAPTURE;
    SendNotifyToParent(Window(), header);
}

bool HeaderControl::OnSetCursor() const
{
    if ((Style() & HDS_NOSIZING) != 0)
        return false;
    POINT point{};
    // WM_SETCURSOR carries no position, so the pointer is asked for and converted to client
    // coordinates, which HitTest expects.
    GetCursorPos(&point);
    ScreenToClient(Window(), &point);
    int item = -1;
    if ((HitTest(point, &item) & (HHT_ONDIVIDER | HHT_ONDIVOPEN)) == 0)
        return false;
    SetCursor(LoadCursorW(nullptr, IDC_SIZEWE));
    return true;
}

void HeaderControl::Invalidate() const
{
    InvalidateRect(Window(), nullptr, TRUE);
}

LRESULT HeaderControl::Handle(UINT message, WPARAM wParam, LPARAM lParam)
{
    // Converted through a signed type so that a -1 in wParam stays negative and fails the range
    // checks. The order messages use the same value as a count, and the margin message as a width.
    const auto index = static_cast<int>(static_cast<INT_PTR>(wParam));
    switch (message) {
    case WM_CREATE:
        m_margin = 3 * GetSystemMetrics(SM_CXEDGE);
        return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        OnButtonDown(PointFromLParam(lParam), message == WM_LBUTTONDBLCLK);
        return 0;
    case WM_MOUSEMOVE:
        OnMouseMove(PointFromLParam(lParam));
        return 0;
    case WM_LBUTTONUP:
        OnButtonUp(PointFromLParam(lParam));
        return 0;
    case WM_RBUTTONUP: {
        NMHDR header{};
        header.code = NM_RCLICK;
        SendNotifyToParent(Window(), header);
        return 0;
    }
    case WM_CAPTURECHANGED:
        OnCaptureChanged();
        return 0;
    case WM_SETCURSOR:
        if (OnSetCursor())
            return TRUE;
        return Default(message, wParam, lParam);
    case WM_ERASEBKGND:
        return TRUE;   // painting fills the whole control
    case WM_PAINT:
    case WM_PRINTCLIENT:
        return PaintClient(wParam, [this](HDC dc) { Paint(dc); });
    case HDM_GETITEMCOUNT:
        return Count();
    case HDM_INSERTITEMW:
        return Insert(index, reinterpret_cast<const HDITEMW*>(lParam));
    case HDM_DELETEITEM:
        return Delete(index);
    case HDM_GETITEMW:
        return Get(index, reinterpret_cast<HDITEMW*>(lParam));
    case HDM_SETITEMW:
        return Set(index, reinterpret_cast<const HDITEMW*>(lParam));
    case HDM_LAYOUT:
        return Layout(reinterpret_cast<HDLAYOUT*>(lParam));
    case HDM_HITTEST: {
        auto* test = reinterpret_cast<HDHITTESTINFO*>(lParam);
        if (test == nullptr)
            return -1;
        test->flags = HitTest(test->pt, &test->iItem);
        return test->iItem;
    }
    case HDM_GETITEMRECT: {
        auto* rect = reinterpret_cast<RECT*>(lParam);
        if (rect == nullptr || !Valid(index))
            return FALSE;
        *rect = ItemRect(index);
        return TRUE;
    }
    case HDM_ORDERTOINDEX:
        // Here wParam is a display position and the answer an item index: the order {2, 0, 1}
        // gives 2 for position 0.
        return index >= 0 && index < Count() ? m_order[static_cast<std::size_t>(index)] : -1;
    case HDM_GETORDERARRAY:
        return GetOrder(index, reinterpret_cast<int*>(lParam));
    case HDM_SETORDERARRAY:
        return SetOrder(index, reinterpret_cast<const int*>(lParam));
    case HDM_SETIMAGELIST: {
        if (wParam != HDSIL_NORMAL)
            return 0;
        // The header keeps just the handle and destroys neither list; the previous one goes back
        // to the sender.
        const HIMAGELIST old = m_images;
        m_images = reinterpret_cast<HIMAGELIST>(lParam);
        Invalidate();
        return reinterpret_cast<LRESULT>(old);
    }
    case HDM_GETIMAGELIST:
        return wParam == HDSIL_NORMAL ? reinterpret_cast<LRESULT>(m_images) : 0;
    case HDM_SETBITMAPMARGIN: {
        const int old = m_margin;
        m_margin = std::max(index, 0);
        Invalidate();
        return old;
    }
    case HDM_GETBITMAPMARGIN:
        return m_margin;
    default:
        return Default(message, wParam, lParam);
    }
}

}

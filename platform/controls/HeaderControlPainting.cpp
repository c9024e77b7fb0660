// How a header draws its items: raised buttons (pushed in while pressed) holding a check box, an
// image or bitmap and the title, a sort arrow and a drop-down zone; owner-drawn items by their
// owner. Each item is drawn in a bitmap of its own, so nothing spills into its neighbours.
#include "platform/controls/HeaderControl.h"

#include "platform/display/SystemInformation.h"
#include "platform/gdi/BitmapFunctions.h"
#include "platform/gdi/BlitFunctions.h"
#include "platform/gdi/ControlDrawingFunctions.h"
#include "platform/gdi/DeviceContextFunctions.h"
#include "platform/gdi/ShapeFunctions.h"
#include "platform/gdi/SystemColors.h"
#include "platform/gdi/Text.h"
#include "platform/window/MessageFunctions.h"
#include "platform/window/SystemMetrics.h"
#include "platform/window/WindowGeometry.h"

#include <algorithm>

namespace platform {

namespace {

// The side of a header check box and the width kept for a sort arrow.
constexpr int kHeaderCheckSide = 13;
// DrawArrow's triangle is 7 pixels across at its base, which leaves one pixel free on either side.
constexpr int kSortArrowWidth = 9;

void FillWith(HDC dc, const RECT& rect, int colour)
{
    // GetSysColorBrush returns a brush the system owns, so it is not deleted here.
    FillRect(dc, &rect, GetSysColorBrush(colour));
}

// A small solid triangle pointing up or down, centred in `area`.
void DrawArrow(HDC dc, const RECT& area, bool up, int colour)
{
    const int cx = (area.left + area.right) / 2;
    const int cy = (area.top + area.bottom) / 2;
    // The rows are 1, 3, 5 and 7 pixels wide, starting at the tip. An upward arrow runs from cy -
    // 2 down to cy + 1, a downward one from cy + 1 up to cy - 2.
    for (int row = 0; row < 4; ++row) {
        const int y = up ? cy - 2 + row : cy + 1 - row;
        const RECT line{cx - row, y, cx + row + 1, y + 1};
        FillWith(dc, line, colour);
    }
}

}

// Draws the items in display order, then the empty stretch after the last one as a blank raised
// button, so no part of the client area is left unpainted; WM_ERASEBKGND relies on that.
void HeaderControl::Paint(HDC dc) const
{
    RECT client{};
    GetClientRect(Window(), &client);
    if (client.right <= client.left)
        return;
    int right = 0;
    for (const int index : m_order) {
        const RECT rect = ItemRect(index);
        right = rect.right;
        if (rect.right > rect.left)
            PaintItem(dc, index, rect);
    }
    if (right < client.right) {
        RECT rest{right, client.top, client.right, client.bottom};
        FillWith(dc, rest, COLOR_BTNFACE);
        DrawEdge(dc, &rest, EDGE_RAISED, BF_RECT | BF_SOFT);
    }
    if (m_mode == Mode::Dragging && !m_order.empty()) {
        // Where the dragged item would land: a bar at the left of that place.
        const int position = DropPosition(m_dragX);
        const RECT target = ItemRect(m_order[static_cast<std::size_t>(position)]);
        // An item moving right ends with its right edge at the target's, so the bar goes there;
        // one moving left takes over the target's left edge. With three items 100 wide, item 0
        // dragged to x = 160 has position 2 and its bar at 298, while item 2 dragged to 60 has
        // position 1 and its bar at 100.
        const int x = PositionOf(m_active) < position ? target.right - 2 : target.left;
        const RECT bar{x, client.top, x + 2, client.bottom};
        FillWith(dc, bar, COLOR_HIGHLIGHT);
    }
}

void HeaderControl::PaintItem(HDC dc, int index, const RECT& rect) const
{
    const Item& item = m_items[static_cast<std::size_t>(index)];
    // The owner draws straight into the control's device context, in the header's coordinates and
    // without the bitmap used below. The item's own lParam travels along as itemData.
    if ((item.format & HDF_OWNERDRAW) != 0) {
        DRAWITEMSTRUCT draw{};
        draw.CtlType = ODT_HEADER;
        draw.CtlID = static_cast<UINT>(GetWindowLongPtrW(Window(), GWLP_ID));
        draw.itemID = static_cast<UINT>(index);
        draw.itemAction = ODA_DRAWENTIRE;
        draw.itemState = index == m_pressedLook ? ODS_SELECTED : 0;
        draw.hwndItem = Window();
        draw.hDC = dc;
        draw.rcItem = rect;
        draw.itemData = static_cast<ULONG_PTR>(item.param);
        if (const HWND parent = NotifiedWindow(Window()))
            SendMessageW(parent, WM_DRAWITEM, draw.CtlID, reinterpret_cast<LPARAM>(&draw));
        return;
    }
    const int width = rect.right - rect.left;
    const int height = rect.bottom - rect.top;
    if (height <= 0)
        return;
    const HDC memory = CreateCompatibleDC(dc);
    // Made compatible with the target, not with the memory context, which starts out with a
    // monochrome bitmap and would give a bitmap without colour.
    const HBITMAP bitmap = CreateCompatibleBitmap(dc, width, height);
    const HGDIOBJ oldBitmap = SelectObject(memory, bitmap);
    const HGDIOBJ oldFont = SelectFont(memory);

    RECT frame{0, 0, width, height};
    FillWith(memory, frame, COLOR_BTNFACE);
    const bool pressed = index == m_pressedLook;
    DrawEdge(memory, &frame, pressed ? BDR_SUNKENOUTER : EDGE_RAISED, BF_RECT | (pressed ? BF_FLAT : BF_SOFT));
    RECT area{m_margin, 0, width - m_margin, height};
    if (pressed) {
        // A pushed item's content moves down and right with it.
        ++area.left;
        ++area.right;
        ++area.top;
        ++area.bottom;
    }
    PaintContent(memory, item, index, area);

    BitBlt(dc, rect.left, rect.top, width, height, memory, 0, 0, SRCCOPY);
    if (oldFont != nullptr)
        SelectObject(memory, oldFont);
    // The bitmap has to be out of the device context before it can be deleted, so the old one goes
    // back first.
    SelectObject(memory, oldBitmap);
    DeleteObject(bitmap);
    DeleteDC(memory);
}

// Each part takes its share off the area before the next is placed: the drop-down zone from the
// right, the check box from the left, the sort arrow from the right again. The picture and title
// get what remains, so changing this order moves the parts.
void HeaderControl::PaintContent(HDC dc, const Item& item, int index, RECT area) const
{
    if ((item.format & HDF_SPLITBUTTON) != 0) {
        const int split = GetSystemMetrics(SM_CXVSCROLL);
        // Held at the area's left edge, so on a narrow item the zone shrinks instead of reaching
        // over the left margin.
        const RECT zone{std::max(area.right - split + 2, area.left), area.top, area.right, area.bottom};
        const RECT line{zone.left, zone.top + 3, zone.left + 1, zone.bottom - 3};
        FillWith(dc, line, COLOR_BTNSHADOW);
        DrawArrow(dc, zone, false, COLOR_BTNTEXT);
        area.right = zone.left;
    }
    if (HasCheckBox(index)) {
        const int top = (area.top + area.bottom - kHeaderCheckSide) / 2;
        RECT box{area.left, top, area.left + kHeaderCheckSide, top + kHeaderCheckSide};
        DrawFrameControl(dc, &box, DFC_BUTTON,
                         DFCS_BUTTONCHECK | DFCS_FLAT | ((item.format & HDF_CHECKED) != 0 ? DFCS_CHECKED : 0));
        area.left = box.right + m_margin;
    }
    if ((item.format & (HDF_SORTUP | HDF_SORTDOWN)) != 0) {
        const RECT arrow{std::max(area.right - kSortArrowWidth - m_margin, area.left), area.top,
                         area.right - m_margin, area.bottom};
        // If both sort flags are set, the arrow points up.
        DrawArrow(dc, arrow, (item.format & HDF_SORTUP) != 0, COLOR_BTNSHADOW);
        area.right = arrow.left;
    }

    // The picture (image, else bitmap) and the title, as one block placed by the alignment.
    SIZE picture{0, 0};
    int cx = 0;
    int cy = 0;
    const bool image = (item.format & HDF_IMAGE) != 0 && item.image >= 0 && ImageList_GetIconSize(m_images, &cx, &cy);
    BITMAP description{};
    // GetObjectW supplies the bitmap's size and also shows whether the handle can be used; if it
    // fails, the item is drawn without a picture.
    const bool bitmap = !image && (item.format & HDF_BITMAP) != 0 && item.bitmap != nullptr &&
                        GetObjectW(item.bitmap, sizeof description, &description) > 0;
    if (image)
        picture = SIZE{cx, cy};
    else if (bitmap)
        picture = SIZE{description.bmWidth, description.bmHeight};
    SIZE text{0, 0};
    const bool hasText = (item.format & HDF_STRING) != 0 && !item.text.empty();
    if (hasText)
        GetTextExtentPoint32W(dc, item.text.c_str(), static_cast<int>(item.text.size()), &text);
    const int pictureRoom = picture.cx > 0 ? picture.cx + m_margin : 0;
    const int content = pictureRoom + text.cx;
    int left = area.left;
    // With a margin of 6, a 16-pixel picture and a 60-pixel title need 82. In an area from 6 to
    // 194 that leaves 106 free, so the block starts at 6, 59 or 112 for left, centre or right.
    // When the content is too wide, free is negative and the block starts at the left edge.
    const int free = area.right - area.left - content;
    if ((item.format & HDF_JUSTIFYMASK) == HDF_RIGHT)
        left += std::max(free, 0);
    else if ((item.format & HDF_JUSTIFYMASK) == HDF_CENTER)
        left += std::max(free / 2, 0);

    const bool pictureRight = (item.format & HDF_BITMAP_ON_RIGHT) != 0;
    int pictureX = left;
    int textLeft = left + pictureRoom;
    if (pictureRight) {
        textLeft = left;
        // Keeps the picture inside the area when the title is long; the title is then cut short
        // before it.
        pictureX = std::min(left + text.cx + m_margin, area.right - picture.cx);
    }
    const int pictureY = (area.top + area.bottom - picture.cy) / 2;
    if (image) {
        ImageList_DrawEx(m_images, item.image, dc, pictureX, pictureY, 0, 0, CLR_NONE, CLR_NONE, ILD_TRANSPARENT);
    } else if (bitmap) {
        const HDC source = CreateCompatibleDC(dc);
        const HGDIOBJ old = SelectObject(source, item.bitmap);
        // A bitmap can be selected into only one device context at a time. If it is in use
        // elsewhere the selection fails and the picture is left out.
        if (old != nullptr) {
            BitBlt(dc, pictureX, pictureY, picture.cx, picture.cy, source, 0, 0, SRCCOPY);
            SelectObject(source, old);
        }
        DeleteDC(source);
    }
    if (hasText) {
        RECT textArea{textLeft, area.top, pictureRight ? pictureX - m_margin : area.right, area.bottom};
        // Without a picture there is no room to keep for one, so the title may run to the end of
        // the area.
        if (pictureRight && picture.cx == 0)
            textArea.right = area.right;
        SetBkMode(dc, TRANSPARENT);
        SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
        // DT_NOPREFIX shows an ampersand in a title as it is instead of underlining the next
        // letter, and a title that does not fit ends in an ellipsis.
        DrawTextW(dc, item.text.c_str(), static_cast<int>(item.text.size()), &textArea,
                  DT_LEFT | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
    }
}

}

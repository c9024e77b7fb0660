// A list in icon view: each item's normal image with its label centred below (two lines, the
// whole text while it has the focus), laid out in a grid of equal cells in index order, so that
// the items stay arranged whatever changes.
#include "platform/controls/ListViewControl.h"

#include "platform/gdi/ControlDrawingFunctions.h"
#include "platform/gdi/DeviceContextFunctions.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/ShapeFunctions.h"
#include "platform/gdi/SystemColors.h"
#include "platform/gdi/Text.h"
#include "platform/window/PaintFunctions.h"
#include "platform/window/ScrollBarFunctions.h"
#include "platform/window/WindowGeometry.h"

#include <algorithm>

namespace platform {

namespace {

// Space around the image within its cell, and between the image and the label.
constexpr int kIconMargin = 8;
constexpr int kIconLabelGap = 4;
// Label lines shown when the item does not have the focus.
constexpr int kIconLabelLines = 2;
// A cell is never narrower than this, so that short labels of small images still fit.
constexpr int kMinimumIconCell = 64;

// CLR_NONE means no fill, so what was painted before stays visible. The brush lives only for this
// call.
void FillIconColour(HDC dc, const RECT& rect, COLORREF colour)
{
    if (colour == CLR_NONE)
        return;
    const HBRUSH brush = CreateSolidBrush(colour);
    FillRect(dc, &rect, brush);
    DeleteObject(brush);
}

}

// Worked out anew on each call from the client size, images and font, so no stored layout can go
// stale. Drawing, hit testing and scrolling agree because they all start from it.
ListViewControl::IconGrid ListViewControl::Grid() const
{
    int cx = 32;
    int cy = 32;
    if (m_normalImages != nullptr)
        ImageList_GetIconSize(m_normalImages, &cx, &cy);
    IconGrid grid{};
    grid.cellWidth = std::max(cx + 2 * kIconMargin, kMinimumIconCell);
    // For a 32 pixel image and a 13 pixel font the cell is 8 + 32 + 4 + 26 + 8 = 78 high and, by
    // the minimum, 64 wide; a client 300 wide then holds 4 in a row.
    grid.cellHeight = kIconMargin + cy + kIconLabelGap + kIconLabelLines * m_fontHeight + kIconMargin;
    grid.columns = (Style() & LVS_ALIGNLEFT) != 0;
    RECT client{};
    GetClientRect(Window(), &client);
    const int room = grid.columns ? client.bottom / grid.cellHeight : client.right / grid.cellWidth;
    // At least one cell per line even in a tiny window, as the other methods divide by it.
    grid.perLine = std::max(room, 1);
    return grid;
}

SIZE ListViewControl::IconContentSize() const
{
    const IconGrid grid = Grid();
    // Rounds up, so a part-filled line counts: 10 items at 4 per line make 3 lines, and no items
    // make 0. With cells of 64 by 78 in rows, that is 256 by 234.
    const int lines = (m_count + grid.perLine - 1) / grid.perLine;
    if (grid.columns)
        return SIZE{lines * grid.cellWidth, std::min(m_count, grid.perLine) * grid.cellHeight};
    return SIZE{std::min(m_count, grid.perLine) * grid.cellWidth, lines * grid.cellHeight};
}

ListViewControl::RowParts ListViewControl::IconPartsOf(int index) const
{
    const IconGrid grid = Grid();
    const int line = index / grid.perLine;
    const int place = index % grid.perLine;
    const int column = grid.columns ? line : place;
    const int row = grid.columns ? place : line;
    const int left = column * grid.cellWidth - m_scrollX;
    const int top = row * grid.cellHeight - m_scrollY;
    int cx = 32;
    int cy = 32;
    if (m_normalImages != nullptr)
        ImageList_GetIconSize(m_normalImages, &cx, &cy);
    RowParts parts{};
    parts.bounds = RECT{left, top, left + grid.cellWidth, top + grid.cellHeight};
    parts.firstCell = parts.bounds;
    const int iconLeft = left + (grid.cellWidth - cx) / 2;
    parts.icon = RECT{iconLeft, top + kIconMargin, iconLeft + cx, top + kIconMargin + cy};
    // No width, so the state image takes no room in this view and a hit test can't land on it.
    parts.state = RECT{iconLeft, parts.icon.top, iconLeft, parts.icon.bottom};
    const int labelTop = parts.icon.bottom + kIconLabelGap;
    parts.label = RECT{left + 2, labelTop, left + grid.cellWidth - 2, labelTop + kIconLabelLines * m_fontHeight};
    return parts;
}

// The reverse of IconPartsOf: the point is moved into content coordinates to find the cell, then
// tested against that cell's parts in client coordinates. HitTest has already cleared the item
// fields.
int ListViewControl::IconHitTest(LVHITTESTINFO* test) const
{
    const IconGrid grid = Grid();
    const int x = test->pt.x + m_scrollX;
    const int y = test->pt.y + m_scrollY;
    test->flags = LVHT_NOWHERE;
    // Integer division rounds towards zero, so a slightly negative coordinate would otherwise
    // count as cell 0.
    if (x < 0 || y < 0)
        return -1;
    const int column = x / grid.cellWidth;
    const int row = y / grid.cellHeight;
    // Rejects the strip after the last cell of a line. At 4 cells of 64 per row, x = 280 gives
    // column 4, whose index would be the first item of the next row.
    if ((grid.columns ? row : column) >= grid.perLine)
        return -1;
    const int index = grid.columns ? column * grid.perLine + row : row * grid.perLine + column;
    if (!ValidItem(index))
        return -1;
    const RowParts parts = IconPartsOf(index);
    const POINT point = test->pt;
    const auto inside = [&point](const RECT& rect) {
        return point.x >= rect.left && point.x < rect.right && point.y >= rect.top && point.y < rect.bottom;
    };
    // Only the image and the two-line label count as the item; its margins and the gap between
    // them are a miss.
    if (inside(parts.icon))
        test->flags = LVHT_ONITEMICON;
    else if (inside(parts.label))
        test->flags = LVHT_ONITEMLABEL;
    else
        return -1;
    test->iItem = index;
    return index;
}

void ListViewControl::SetScrollY(int y)
{
    RECT client{};
    GetClientRect(Window(), &client);
    // Clamps to the content's height less the client's, so callers can pass any offset. The header
    // is not laid out again, as SetScrollX does, because it doesn't move vertically.
    y = std::clamp(y, 0, std::max(static_cast<int>(IconContentSize().cy - client.bottom), 0));
    if (y == m_scrollY)
        return;
    m_scrollY = y;
    SCROLLINFO info{sizeof(SCROLLINFO), SIF_POS, 0, 0, 0, m_scrollY, 0};
    if ((Style() & WS_VSCROLL) != 0)
        SetScrollInfo(Window(), SB_VERT, &info, TRUE);
    InvalidateRect(Window(), nullptr, TRUE);
}

void ListViewControl::PaintIcons(HDC dc)
{
    RECT client{};
    GetClientRect(Window(), &client);
    NMLVCUSTOMDRAW record{};
    CustomDrawPass pass(Window(), record.nmcd);
    pass.Begin(dc, client);
    if (!pass.DrawsDefault())
        return;
    FillIconColour(dc, client, m_background == CLR_DEFAULT ? GetSysColor(COLOR_WINDOW) : m_background);
    const HGDIOBJ oldFont = SelectFont(dc);
    // The font the list draws with is kept so that it can be selected again after each item; a
    // parent may choose another one for a single item.
    const HGDIOBJ ownFont = GetCurrentObject(dc, OBJ_FONT);
    SetBkMode(dc, TRANSPARENT);
    for (int index = 0; index < m_count; ++index) {
        const RowParts parts = IconPartsOf(index);
        if (parts.bounds.right <= 0 || parts.bounds.bottom <= 0 || parts.bounds.left >= client.right ||
            parts.bounds.top >= client.bottom)
            continue;
        const UINT state = StateOf(index);
        const bool selected = (state & LVIS_SELECTED) != 0;
        const bool focused = (state & LVIS_FOCUSED) != 0 && m_focused;
        // The record is filled afresh for each item, so colours the parent set for one don't carry
        // over to the next.
        record.nmcd.dwItemSpec = static_cast<DWORD_PTR>(index);
        record.nmcd.uItemState = (selected ? CDIS_SELECTED : 0) | (focused ? CDIS_FOCUS : 0) | (index == m_hot ? CDIS_HOT : 0);
        record.nmcd.lItemlParam = OwnerData() ? 0 : m_items[static_cast<std::size_t>(index)].param;
        record.nmcd.rc = parts.bounds;
        record.clrText = TextColour();
        record.clrTextBk = TextBackground();
        const LRESULT answer = pass.BeginItem();
        // The parent's code ran in BeginItem and may have removed items; going on with an index
        // past the new count would read beyond m_items.
        if (!ValidItem(index))
            break;
        if ((answer & CDRF_SKIPDEFAULT) == 0) {
            const Shown shown = Display(index, 0, LVIF_TEXT | LVIF_IMAGE);
            if (m_normalImages != nullptr && shown.image >= 0)
                ImageList_Draw(m_normalImages, shown.image, dc, parts.icon.left, parts.icon.top, ILD_TRANSPARENT);
            // The label: two lines, or the whole text while the item has the focus.
            RECT label = parts.label;
            // DT_CALCRECT draws nothing and only fits the copy to the wrapped text, leaving the
            // label's own place intact.
            RECT measure = label;
            DrawTextW(dc, shown.text.c_str(), static_cast<int>(shown.text.size()), &measure,
                      DT_CALCRECT | DT_WORDBREAK | DT_CENTER | DT_NOPREFIX | DT_EDITCONTROL);
            // With a 13 pixel font the label has 26 pixels: one line of text shrinks it to 13, and
            // four lines stay at 26 unless the item has the focus, when it grows to 52.
            label.bottom = focused ? measure.bottom : std::min(label.bottom, measure.bottom);
            const bool showSelection = selected && (m_focused || (Style() & LVS_SHOWSELALWAYS) != 0);
            COLORREF text = record.clrText;
            if (showSelection) {
                FillIconColour(dc, label, GetSysColor(m_focused ? COLOR_HIGHLIGHT : COLOR_BTNFACE));
                text = GetSysColor(m_focused ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT);
            } else if (record.clrTextBk != TextBackground()) {
                // The label gets a background of its own only when the parent changed the colour
                // in the record; otherwise the fill of the whole client area shows through.
                FillIconColour(dc, label, record.clrTextBk);
            }
            SetTextColor(dc, text);
            DrawTextW(dc, shown.text.c_str(), static_cast<int>(shown.text.size()), &label,
                      DT_WORDBREAK | DT_CENTER | DT_NOPREFIX | DT_EDITCONTROL | (focused ? 0 : DT_END_ELLIPSIS));
            if (focused)
                DrawFocusRect(dc, &label);
        }
        pass.EndItem(answer);
        SelectObject(dc, ownFont);
    }
    if (oldFont != nullptr)
        SelectObject(dc, oldFont);
    pass.End();
}

}

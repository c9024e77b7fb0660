// How a report list paints: each shown row through the custom-draw stages, its cells in the
// colours the parent left in the record, selection in highlight colours while focused (button
// face with LVS_SHOWSELALWAYS otherwise), images from the state and small image lists, and
// grid lines.
#include "platform/controls/ListViewControl.h"

#include "platform/gdi/BitmapFunctions.h"
#include "platform/gdi/ControlDrawingFunctions.h"
#include "platform/gdi/DeviceContextFunctions.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/ShapeFunctions.h"
#include "platform/gdi/SystemColors.h"
#include "platform/gdi/Text.h"
#include "platform/window/PaintFunctions.h"
#include "platform/window/WindowGeometry.h"

#include <algorithm>

namespace platform {

namespace {

// Space between a cell's edge and its text: the first column's label sits close to its image.
constexpr int kLabelPadding = 2;
constexpr int kCellPadding = 6;

// Draws nothing for CLR_NONE or an empty rectangle, so callers may pass clipped rectangles and
// colours the parent left in the record without testing them. The brush lives only for this one
// call, so no GDI handle is left behind.
void FillListColour(HDC dc, const RECT& rect, COLORREF colour)
{
    if (colour == CLR_NONE || rect.right <= rect.left || rect.bottom <= rect.top)
        return;
    const HBRUSH brush = CreateSolidBrush(colour);
    FillRect(dc, &rect, brush);
    DeleteObject(brush);
}

// Centres an image in its row: a row from 20 to 38 with an icon 16 high gives (20 + 38 - 16) / 2 =
// 21. An icon taller than the row starts above the row's top.
int ListImageTop(const RECT& row, HIMAGELIST images)
{
    int cx = 0;
    int cy = 0;
    ImageList_GetIconSize(images, &cx, &cy);
    return (row.top + row.bottom - cy) / 2;
}

}

// CLR_DEFAULT is looked up on each call instead of being stored, so a change of the system colours
// shows at the next paint.
COLORREF ListViewControl::TextColour() const
{
    return m_text == CLR_DEFAULT ? GetSysColor(COLOR_WINDOWTEXT) : m_text;
}

// Falls back in steps: the text background, then the list's background, then the window colour.
// CLR_NONE is passed on as it is and makes FillListColour leave the pixels alone.
COLORREF ListViewControl::TextBackground() const
{
    if (m_textBackground == CLR_DEFAULT)
        return m_background == CLR_DEFAULT ? GetSysColor(COLOR_WINDOW) : m_background;
    return m_textBackground;
}

void ListViewControl::InvalidateItem(int index) const
{
    if (!ValidItem(index))
        return;
    if (!Report()) {
        const RECT cell = IconPartsOf(index).bounds;
        // A focused label may run below its cell.
        const RECT grown{cell.left, cell.top, cell.right, cell.bottom + 8 * m_fontHeight};
        InvalidateRect(Window(), &grown, TRUE);
        return;
    }
    RECT client{};
    GetClientRect(Window(), &client);
    const RECT area = ListArea();
    // Rows are counted from the first shown one. With the area's top at 20, m_top 5 and rows 18
    // high, item 7 starts at 20 + 2 * 18 = 56. An item before m_top gets a top above the area and
    // fails the next test.
    const int top = static_cast<int>(area.top) + (index - m_top) * m_rowHeight;
    if (top + m_rowHeight <= area.top || top >= area.bottom)
        return;
    // The row spans the whole client width whatever the horizontal scroll, so the space right of
    // the last column is repainted too.
    const RECT row{0, top, client.right, top + m_rowHeight};
    InvalidateRect(Window(), &row, TRUE);
}

void ListViewControl::Paint(HDC dc)
{
    if (!Report()) {
        PaintIcons(dc);
        return;
    }
    RECT client{};
    GetClientRect(Window(), &client);
    // One record serves every stage of this paint. The pass is built on its nmcd part and PaintRow
    // fills the rest, so a value changed for a row or cell stays until it is set again.
    NMLVCUSTOMDRAW record{};
    CustomDrawPass pass(Window(), record.nmcd);
    pass.Begin(dc, client);
    // A parent that draws the whole list itself ends the paint here, before the background is
    // filled or a font is selected, so there is nothing to put back.
    if (!pass.DrawsDefault())
        return;
    const RECT area = ListArea();
    FillListColour(dc, area, m_background == CLR_DEFAULT ? GetSysColor(COLOR_WINDOW) : m_background);
    const HGDIOBJ oldFont = SelectFont(dc);
    // The list's font as just selected. It is put back after each row, because a parent may select
    // another font while it handles that row and the next row must not inherit it.
    const HGDIOBJ ownFont = GetCurrentObject(dc, OBJ_FONT);
    SetBkMode(dc, TRANSPARENT);
    for (int index = m_top; index < m_count; ++index) {
        // Only a row that starts at or below the area's bottom ends the loop, so a last row that
        // is partly visible is still painted.
        const int top = static_cast<int>(area.top) + (index - m_top) * m_rowHeight;
        if (top >= area.bottom)
            break;
        PaintRow(dc, pass, record, index);
        // The parent may have shrunk the list while it drew.
        SelectObject(dc, ownFont);
    }
    // The grid comes after the rows because their fills would cover it.
    if ((m_exStyle & LVS_EX_GRIDLINES) != 0) {
        const COLORREF grid = GetSysColor(COLOR_BTNFACE);
        // Horizontal lines stop at the last column's right edge when that lies inside the window:
        // a total width of 300 scrolled by 50 in a client 400 wide ends them at 250.
        const int right = std::min(static_cast<int>(client.right), TotalWidth() - m_scrollX);
        // Each line takes the bottom pixel of a row. The loop runs to the end of the area and not
        // to the last item, so the empty space below the items has lines as well.
        for (int y = static_cast<int>(area.top) + m_rowHeight - 1; y < area.bottom; y += m_rowHeight)
            FillListColour(dc, RECT{0, y, right, y + 1}, grid);
        // Walks the right edges in display order. Widths of 100 and 60 with a scroll of 30 give
        // edges at 70 and 130, and lines on the pixels 69 and 129.
        int x = -m_scrollX;
        for (const int column : ColumnOrder()) {
            if (column < 0 || column >= ColumnCount())
                continue;
            x += m_columns[static_cast<std::size_t>(column)].width;
            FillListColour(dc, RECT{x - 1, area.top, x, area.bottom}, grid);
        }
    }
    if (oldFont != nullptr)
        SelectObject(dc, oldFont);
    pass.End();
}

void ListViewControl::PaintRow(HDC dc, CustomDrawPass& pass, NMLVCUSTOMDRAW& record, int index)
{
    // The parts and the state are read once, before the parent is called, and serve the whole row
    // even if the parent changes the item while it draws.
    const RowParts parts = PartsOf(index);
    const UINT state = StateOf(index);
    const bool selected = (state & LVIS_SELECTED) != 0;
    record.nmcd.dwItemSpec = static_cast<DWORD_PTR>(index);
    // CDIS_SELECTED is reported whether or not the list has the focus, while CDIS_FOCUS needs both
    // the focused item and a focused list.
    record.nmcd.uItemState = (selected ? CDIS_SELECTED : 0) | ((state & LVIS_FOCUSED) != 0 && m_focused ? CDIS_FOCUS : 0) |
                             (index == m_hot ? CDIS_HOT : 0);
    // An owner-data list has no entry in m_items to take the param from, so indexing it here would
    // run out of range.
    record.nmcd.lItemlParam = OwnerData() ? 0 : m_items[static_cast<std::size_t>(index)].param;
    record.nmcd.rc = parts.bounds;
    record.iSubItem = 0;
    record.clrText = TextColour();
    record.clrTextBk = TextBackground();
    // Kept to tell after BeginItem whether the parent changed either colour.
    const COLORREF defaultText = record.clrText;
    const COLORREF defaultBackground = record.clrTextBk;
    const LRESULT itemAnswer = pass.BeginItem();
    // The parent may have deleted items during the call. The row is then dropped without an
    // EndItem, since its index names nothing now.
    if (!ValidItem(index))
        return;
    if ((itemAnswer & CDRF_SKIPDEFAULT) == 0) {
        const bool showSelection = selected && (m_focused || (Style() & LVS_SHOWSELALWAYS) != 0);
        // Colours the parent chose win over the selection's.
        const bool chosen = record.clrText != defaultText || record.clrTextBk != defaultBackground;
        // The row's colours as the item stage left them. Each cell starts from these, so a colour
        // the parent sets for one cell does not run into the next.
        const COLORREF itemText = record.clrText;
        const COLORREF itemBackground = record.clrTextBk;
        // The loop follows the display order, but `column` is the column's own index: column 0
        // carries the images and the label wherever it has been moved. The range is tested on each
        // turn because the parent can remove columns or items between cells.
        for (const int column : ColumnOrder()) {
            if (column < 0 || column >= ColumnCount() || !ValidItem(index))
                continue;
            const RECT cell = column == 0 ? parts.firstCell : CellRect(index, column);
            RECT client{};
            GetClientRect(Window(), &client);
            // A cell scrolled out of view is skipped before its sub-item stage, so the parent is
            // not asked about it.
            if (cell.right <= 0 || cell.left >= client.right)
                continue;
            record.clrText = itemText;
            record.clrTextBk = itemBackground;
            LRESULT subAnswer = CDRF_DODEFAULT;
            if (CustomDrawPass::WantsSubItems(itemAnswer)) {
                record.iSubItem = column;
                record.nmcd.rc = cell;
                subAnswer = pass.BeginSubItem();
                if (!ValidItem(index))
                    return;
            }
            if ((subAnswer & CDRF_SKIPDEFAULT) == 0) {
                const bool selectedCell =
                    showSelection && !chosen && (column == 0 || (m_exStyle & LVS_EX_FULLROWSELECT) != 0);
                PaintCell(dc, index, column, cell, record.clrText, record.clrTextBk, selectedCell);
            }
            if (CustomDrawPass::WantsSubItems(itemAnswer))
                pass.EndSubItem(subAnswer);
        }
        // Drawn after the cells, because DrawFocusRect inverts what lies beneath it and a later
        // fill would wipe it out.
        if ((state & LVIS_FOCUSED) != 0 && m_focused) {
            RECT focus = (m_exStyle & LVS_EX_FULLROWSELECT) != 0 ? parts.bounds : parts.label;
            DrawFocusRect(dc, &focus);
        }
    }
    // The sub-item stages left a cell's rectangle and number in the record, so both are set back
    // to the row before the closing stage.
    record.nmcd.rc = parts.bounds;
    record.iSubItem = 0;
    pass.EndItem(itemAnswer);
}

void ListViewControl::PaintCell(HDC dc, int index, int column, const RECT& cell, COLORREF text, COLORREF background,
                                bool selectedLook)
{
    // A copy: the parent may change the columns while it is asked for the text.
    const Column shownColumn = m_columns[static_cast<std::size_t>(column)];
    const bool first = column == 0;
    // Images belong to the first column alone, and they are asked for only when their image list
    // is set.
    UINT mask = LVIF_TEXT;
    if (first) {
        if (m_smallImages != nullptr)
            mask |= LVIF_IMAGE;
        if (m_stateImages != nullptr)
            mask |= LVIF_STATE;
    }
    // Column 0 shows the item's own text whatever subItem its column record holds. The other
    // columns follow their subItem.
    const Shown shown = Display(index, first ? 0 : shownColumn.subItem, mask);
    RECT textArea = cell;
    if (first) {
        const RowParts parts = PartsOf(index);
        // The images keep the list's own background; the label takes the item's colours.
        FillListColour(dc, RECT{cell.left, cell.top, std::min(parts.label.left, cell.right), cell.bottom}, background);
        // State images count from 1, with 0 for none, so state image 1 draws picture 0 of the
        // list.
        if (m_stateImages != nullptr && shown.stateImage > 0)
            ImageList_Draw(m_stateImages, static_cast<int>(shown.stateImage) - 1, dc, parts.state.left,
                           ListImageTop(parts.bounds, m_stateImages), ILD_TRANSPARENT);
        if (m_smallImages != nullptr && shown.image >= 0)
            ImageList_Draw(m_smallImages, shown.image, dc, parts.icon.left, ListImageTop(parts.bounds, m_smallImages),
                           ILD_TRANSPARENT);
        textArea.left = parts.label.left;
    }
    RECT fill = textArea;
    if (selectedLook) {
        const bool focusedLook = m_focused;
        background = GetSysColor(focusedLook ? COLOR_HIGHLIGHT : COLOR_BTNFACE);
        text = GetSysColor(focusedLook ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT);
        if (first && (m_exStyle & LVS_EX_FULLROWSELECT) == 0) {
            // Without full-row selection only the text's own width is marked.
            const int width = StringWidth(shown.text) + 2 * kLabelPadding;
            // A text 50 wide is marked over 50 + 2 * 2 = 54 pixels, or less in a narrow cell. The
            // rest of the cell gets the ordinary background in the next fill.
            fill.right = std::min(fill.right, fill.left + width);
            FillListColour(dc, RECT{fill.right, cell.top, cell.right, cell.bottom}, TextBackground());
        }
    }
    // The fill comes before the test for empty text, so a blank cell still covers what was drawn
    // there before.
    FillListColour(dc, fill, background);
    if (shown.text.empty())
        return;
    const int padding = first ? kLabelPadding : kCellPadding;
    textArea.left += padding;
    textArea.right -= padding;
    // A column narrower than its padding has no room for text: a cell 10 wide with 6 on each side
    // leaves its left edge past its right.
    if (textArea.right <= textArea.left)
        return;
    UINT format = DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS;
    if (!first && (shownColumn.format & LVCFMT_JUSTIFYMASK) == LVCFMT_RIGHT)
        format |= DT_RIGHT;
    else if (!first && (shownColumn.format & LVCFMT_JUSTIFYMASK) == LVCFMT_CENTER)
        format |= DT_CENTER;
    SetTextColor(dc, text == CLR_DEFAULT ? GetSysColor(COLOR_WINDOWTEXT) : text);
    DrawTextW(dc, shown.text.c_str(), static_cast<int>(shown.text.size()), &textArea, format);
}

}

namespace platform {

void ListViewControl::UseCheckBoxes(bool use)
{
    if (!use) {
        // A state image list set from elsewhere stays in use. The comparison must come before
        // Reset, while the handle of the check images is still known.
        if (m_checkImages && m_stateImages == m_checkImages.Get())
            m_stateImages = nullptr;
        m_checkImages.Reset();
        InvalidateRect(Window(), nullptr, TRUE);
        return;
    }
    if (!m_checkImages) {
        // Two boxes side by side, drawn as the system draws check boxes, on the window colour.
        constexpr int kSide = 16;
        const HDC screen = GetDC(nullptr);
        const HDC memory = CreateCompatibleDC(screen);
        const HBITMAP strip = CreateCompatibleBitmap(screen, 2 * kSide, kSide);
        const HGDIOBJ old = SelectObject(memory, strip);
        const RECT all{0, 0, 2 * kSide, kSide};
        FillRect(memory, &all, GetSysColorBrush(COLOR_WINDOW));
        for (int box = 0; box < 2; ++box) {
            // The boxes are 13 pixels square, from 2 to 15 and from 18 to 31, unchecked first.
            // Their order fixes the state image numbers: 1 unchecked, 2 checked.
            RECT square{box * kSide + 2, 2, box * kSide + kSide - 1, kSide - 1};
            DrawFrameControl(memory, &square, DFC_BUTTON, DFCS_BUTTONCHECK | DFCS_FLAT | (box == 1 ? DFCS_CHECKED : 0));
        }
        // The strip must leave the memory context before ImageList_Add, which needs a bitmap that
        // is not selected anywhere.
        SelectObject(memory, old);
        DeleteDC(memory);
        ReleaseDC(nullptr, screen);
        m_checkImages.Reset(ImageList_Create(kSide, kSide, ILC_COLOR24, 2, 0));
        ImageList_Add(m_checkImages.Get(), strip, nullptr);
        // ImageList_Add copied the pixels, so the strip can go.
        DeleteObject(strip);
    }
    m_stateImages = m_checkImages.Get();
    // Items without a state image become unchecked, as 0 would draw no box. Items that already
    // have one keep it.
    for (Item& item : m_items) {
        if ((item.state & LVIS_STATEIMAGEMASK) == 0)
            item.state |= INDEXTOSTATEIMAGEMASK(1);
    }
    Measure();
    UpdateScrollBars();
    InvalidateRect(Window(), nullptr, TRUE);
}

}

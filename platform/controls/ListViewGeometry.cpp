// Where a report list's rows, cells and images lie, what a point hits, and scrolling: rows
// vertically (the window's bar counts rows), pixels horizontally.
#include "platform/controls/ListViewControl.h"

#include "platform/gdi/DeviceContextFunctions.h"
#include "platform/gdi/Text.h"
#include "platform/gdi/TextMetric.h"
#include "platform/window/MessageFunctions.h"
#include "platform/window/PaintFunctions.h"
#include "platform/window/ScrollBarFunctions.h"
#include "platform/window/WindowFunctions.h"
#include "platform/window/WindowGeometry.h"

#include <algorithm>

namespace platform {

namespace {

// Pixels above and below a row's text.
constexpr int kRowTextMargin = 2;
// Pixels a horizontal line scrolls.
constexpr int kHorizontalLine = 8;

// Where a scroll-bar code moves `position`: a line or a page either way, to an end (the callers
// clamp), or to the thumb's place.
int ScrolledTo(HWND window, int bar, WORD code, int position, int line, int page, int end)
{
    // Results may lie outside the range: a page up from row 3 with a page of 10 gives -7, which
    // SetTop turns into 0. A code not listed keeps the position, so the setter sees no change and
    // repaints nothing.
    switch (code) {
    case SB_LINEUP:
        return position - line;
    case SB_LINEDOWN:
        return position + line;
    case SB_PAGEUP:
        return position - page;
    case SB_PAGEDOWN:
        return position + page;
    case SB_TOP:
        return 0;
    case SB_BOTTOM:
        return end;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: {
        // The thumb's place is read from the bar because a scroll message carries only 16 bits of
        // it, too few for a list of 100000 rows. If the bar can't be read, the position stays.
        SCROLLINFO info{sizeof(SCROLLINFO), SIF_TRACKPOS, 0, 0, 0, 0, 0};
        return GetScrollInfo(window, bar, &info) ? info.nTrackPos : position;
    }
    default:
        return position;
    }
}

// A list that gives no size counts as 0 by 0, so callers can add its width or compare its height
// without a case for a missing image list.
SIZE ImageListSize(HIMAGELIST images)
{
    int cx = 0;
    int cy = 0;
    if (!ImageList_GetIconSize(images, &cx, &cy))
        return SIZE{0, 0};
    return SIZE{cx, cy};
}

}

// Sets the two heights that the geometry of both views is built on, so it must run again after a
// change of font or image lists. The window's font is selected only for the measuring and the old
// one put back before the DC is released.
void ListViewControl::Measure()
{
    const HDC dc = GetDC(Window());
    const HGDIOBJ old = SelectFont(dc);
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
    if (old != nullptr)
        SelectObject(dc, old);
    ReleaseDC(Window(), dc);
    m_fontHeight = metrics.tmHeight;
    // The tallest of text, small image and state image wins: a 13 pixel font gives 13 + 2 * 2 =
    // 17, which a 16 pixel image fits and a 32 pixel image raises to 32. The 1 keeps the height
    // from being zero, since PageRows and HitTest divide by it.
    m_rowHeight = std::max({m_fontHeight + 2 * kRowTextMargin, static_cast<int>(ImageListSize(m_smallImages).cy),
                            static_cast<int>(ImageListSize(m_stateImages).cy), 1});
}

// Measures with the same font selection as Measure, as one line and without margins; a caller that
// needs room around the text has to add it.
int ListViewControl::StringWidth(const std::wstring& text) const
{
    const HDC dc = GetDC(Window());
    const HGDIOBJ old = SelectFont(dc);
    SIZE size{0, 0};
    GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
    if (old != nullptr)
        SelectObject(dc, old);
    ReleaseDC(Window(), dc);
    return size.cx;
}

// Reads the height the header window really has, so it follows what Layout last set. A missing or
// hidden header takes no room, and the rows then start at the client area's top.
int ListViewControl::HeaderHeight() const
{
    if (m_header == nullptr || IsWindowVisible(m_header) == FALSE)
        return 0;
    RECT rect{};
    GetWindowRect(m_header, &rect);
    return rect.bottom - rect.top;
}

// The header itself answers HDM_LAYOUT with its place in the client area; only its left edge, top
// and height are used, as the width must cover the scrolled columns.
void ListViewControl::Layout()
{
    if (m_header == nullptr)
        return;
    RECT client{};
    GetClientRect(Window(), &client);
    RECT area = client;
    WINDOWPOS place{};
    HDLAYOUT layout{&area, &place};
    SendMessageW(m_header, HDM_LAYOUT, 0, reinterpret_cast<LPARAM>(&layout));
    // The header scrolls with the columns: it starts left of the client area by the scroll.
    const int width = std::max(static_cast<int>(client.right) + m_scrollX, TotalWidth());
    // With a client width of 300, columns of 500 and a scroll of 120, the header runs from -120 to
    // 380. With columns of only 200 and no scroll it is still 300 wide, so it fills the space
    // right of the last column.
    SetWindowPos(m_header, nullptr, place.x - m_scrollX, place.y, width, place.cy, SWP_NOZORDER | SWP_NOACTIVATE);
}

RECT ListViewControl::ListArea() const
{
    RECT client{};
    GetClientRect(Window(), &client);
    // Capped at the client's bottom, so that a window shorter than its header yields an empty area
    // and not one of negative height.
    client.top = std::min(client.bottom, static_cast<LONG>(HeaderHeight()));
    return client;
}

// A row cut by the bottom edge doesn't count: 180 pixels with rows of 17 give 10. The minimum of 1
// lets paging and EnsureVisible still move in a window too low for one row.
int ListViewControl::PageRows() const
{
    const RECT area = ListArea();
    return std::max(static_cast<int>(area.bottom - area.top) / m_rowHeight, 1);
}

int ListViewControl::TotalWidth() const
{
    int total = 0;
    for (const Column& column : m_columns)
        total += column.width;
    return total;
}

// Adds up widths in display order until the column turns up. With widths 100, 50 and 80 shown in
// the order 2, 0, 1, column 0 starts at 80 and column 1 at 180. A column that is not in the order
// gets the full sum.
int ListViewControl::ColumnLeft(int column) const
{
    int left = 0;
    for (const int shown : ColumnOrder()) {
        if (shown == column)
            return left;
        if (shown >= 0 && shown < ColumnCount())
            left += m_columns[static_cast<std::size_t>(shown)].width;
    }
    return left;
}

ListViewControl::RowParts ListViewControl::PartsOf(int index) const
{
    if (!Report())
        return IconPartsOf(index);
    const RECT area = ListArea();
    // Plain arithmetic, so rows scrolled out of view get places too: with the area at 20, m_top 10
    // and rows of 17, row 12 starts at 54 and row 9 at 3, behind the header.
    const int top = static_cast<int>(area.top) + (index - m_top) * m_rowHeight;
    const int bottom = top + m_rowHeight;
    const int rowLeft = -m_scrollX;
    RowParts parts{};
    parts.bounds = RECT{rowLeft, top, rowLeft + TotalWidth(), bottom};
    // The item's images and label belong to column 0, which need not be the leftmost one once the
    // columns are reordered.
    const int cellLeft = rowLeft + (ColumnCount() > 0 ? ColumnLeft(0) : 0);
    const int cellRight = cellLeft + (ColumnCount() > 0 ? m_columns[0].width : 0);
    parts.firstCell = RECT{cellLeft, top, cellRight, bottom};
    const SIZE small = ImageListSize(m_smallImages);
    const SIZE state = ImageListSize(m_stateImages);
    int x = cellLeft;
    // Owner data has no entries in m_items, so the indent comes from the parent through Display.
    // This makes PartsOf costly there, and lets the parent's code run in the middle of geometry.
    const int indent = OwnerData() ? Display(index, 0, LVIF_INDENT).indent
                                   : (ValidItem(index) ? m_items[static_cast<std::size_t>(index)].indent : 0);
    // One indent step is one small image wide. With both image widths 16, an indent of 2 and a
    // cell from 0 to 100, the state image lies at 32 to 48, the icon at 48 to 64 and the label at
    // 64 to 100.
    x += indent * small.cx;
    parts.state = RECT{x, top, x + state.cx, bottom};
    x += state.cx;
    parts.icon = RECT{x, top, x + small.cx, bottom};
    x += small.cx;
    // In a column too narrow for its images the label becomes empty at x and never gets a right
    // edge left of its start.
    parts.label = RECT{x, top, std::max(x, cellRight), bottom};
    return parts;
}

// The column must be a valid index, as m_columns is read without a check; GetSubItemRect tests it
// first and HitTest stays within the count.
RECT ListViewControl::CellRect(int index, int column) const
{
    const int left = -m_scrollX + ColumnLeft(column);
    const int width = m_columns[static_cast<std::size_t>(column)].width;
    if (Report()) {
        // The row's band alone: the whole of PartsOf would ask an owner-data list's owner for
        // the item's indent, once for every cell painted.
        const int top = static_cast<int>(ListArea().top) + (index - m_top) * m_rowHeight;
        return RECT{left, top, left + width, top + m_rowHeight};
    }
    const RowParts parts = PartsOf(index);
    return RECT{left, parts.bounds.top, left + width, parts.bounds.bottom};
}

LRESULT ListViewControl::GetItemRect(int index, RECT* rect) const
{
    if (rect == nullptr || !ValidItem(index))
        return FALSE;
    const RowParts parts = PartsOf(index);
    // The caller passes the wanted part in rect->left, so it has to be read before the answer
    // overwrites the rectangle. An unknown code leaves the rectangle as it was.
    switch (rect->left) {
    case LVIR_BOUNDS:
        *rect = parts.bounds;
        return TRUE;
    case LVIR_ICON:
        *rect = parts.icon;
        return TRUE;
    case LVIR_LABEL:
        *rect = parts.label;
        return TRUE;
    case LVIR_SELECTBOUNDS:
        *rect = (m_exStyle & LVS_EX_FULLROWSELECT) != 0
                    ? parts.bounds
                    : RECT{parts.icon.left, parts.bounds.top, parts.label.right, parts.bounds.bottom};
        return TRUE;
    default:
        return FALSE;
    }
}

LRESULT ListViewControl::GetSubItemRect(int index, RECT* rect) const
{
    if (rect == nullptr || !ValidItem(index))
        return FALSE;
    // Both inputs come in the output rectangle, the column in top and the part in left; they are
    // copied out before anything is written to it.
    const int column = rect->top;
    const int kind = rect->left;
    if (column < 0 || column >= ColumnCount() || kind < LVIR_BOUNDS || kind > LVIR_SELECTBOUNDS)
        return FALSE;
    // For column 0, LVIR_BOUNDS means the first cell alone, where GetItemRect would answer with
    // the whole row.
    if (column == 0) {
        const RowParts parts = PartsOf(index);
        *rect = kind == LVIR_ICON ? parts.icon : kind == LVIR_LABEL ? parts.label : parts.firstCell;
        return TRUE;
    }
    // Further columns have no image place here, so LVIR_ICON gives a rectangle of no width at the
    // cell's left edge.
    const RECT cell = CellRect(index, column);
    *rect = kind == LVIR_ICON ? RECT{cell.left, cell.top, cell.left, cell.bottom} : cell;
    return TRUE;
}

int ListViewControl::HitTest(LVHITTESTINFO* test, bool subItems) const
{
    if (test == nullptr)
        return -1;
    // Set first, so that each way out below without a hit leaves no old item in the caller's
    // structure.
    test->iItem = -1;
    test->iSubItem = 0;
    const POINT point = test->pt;
    RECT client{};
    GetClientRect(Window(), &client);
    // One horizontal and one vertical flag can combine: a point at (-5, -5) is both LVHT_TOLEFT
    // and LVHT_ABOVE.
    UINT outside = 0;
    if (point.x < 0)
        outside |= LVHT_TOLEFT;
    else if (point.x >= client.right)
        outside |= LVHT_TORIGHT;
    if (point.y < 0)
        outside |= LVHT_ABOVE;
    else if (point.y >= client.bottom)
        outside |= LVHT_BELOW;
    if (outside != 0) {
        test->flags = outside;
        return -1;
    }
    test->flags = LVHT_NOWHERE;
    if (!Report())
        return IconHitTest(test);
    const RECT area = ListArea();
    if (point.y < area.top)
        return -1;
    // The header was ruled out above, so the difference is not negative. With the area at 20,
    // m_top 10 and rows of 17, y = 75 gives 55 / 17 = 3, row 13. A row partly cut by the bottom
    // edge can be hit as well.
    const int row = m_top + (static_cast<int>(point.y - area.top)) / m_rowHeight;
    if (!ValidItem(row))
        return -1;
    const RowParts parts = PartsOf(row);
    int column = -1;
    for (int index = 0; index < ColumnCount(); ++index) {
        const RECT cell = CellRect(row, index);
        if (point.x >= cell.left && point.x < cell.right)
            column = index;
    }
    // The images are tested before the label. Another column's cell counts as label only for a
    // sub-item test or with full row select; otherwise the point hits nothing, even though it is
    // level with a valid row.
    UINT flags = 0;
    if (point.x >= parts.state.left && point.x < parts.state.right)
        flags = LVHT_ONITEMSTATEICON;
    else if (point.x >= parts.icon.left && point.x < parts.icon.right)
        flags = LVHT_ONITEMICON;
    else if (point.x >= parts.label.left && point.x < parts.label.right)
        flags = LVHT_ONITEMLABEL;
    else if ((subItems && column >= 0) ||
             ((m_exStyle & LVS_EX_FULLROWSELECT) != 0 && point.x >= parts.bounds.left && point.x < parts.bounds.right))
        flags = LVHT_ONITEMLABEL;
    if (flags == 0)
        return -1;
    test->flags = flags;
    test->iItem = row;
    test->iSubItem = subItems ? std::max(column, 0) : 0;
    return row;
}

// ---------------------------------------------------------------- scrolling

void ListViewControl::UpdateScrollBars()
{
    // ShowScrollBar changes the client area, which can send WM_SIZE before it returns. The flag
    // turns away a nested call, so the passes below aren't started again from within.
    if (m_updatingBars)
        return;
    m_updatingBars = true;
    if (!Report()) {
        UpdateIconScrollBars();
        m_updatingBars = false;
        return;
    }
    // Showing or hiding one bar changes the client area, and so what the other must show.
    for (int pass = 0; pass < 3; ++pass) {
        // Say the columns take 290 of 300 pixels: a vertical bar 17 wide leaves 283, so a
        // horizontal bar appears, which in turn lowers the page. The next pass counts rows again;
        // a pass that leaves the size alone ends the loop.
        RECT before{};
        GetClientRect(Window(), &before);
        const int page = PageRows();
        const bool vertical = m_count > page;
        // Brings the top row back into range after items went away or the window grew; with 5
        // items and a page of 10 it becomes 0.
        m_top = std::clamp(m_top, 0, std::max(m_count - page, 0));
        if (vertical) {
            ShowScrollBar(Window(), SB_VERT, TRUE);
            // With nMax at count - 1 and nPage set, the bar's last position is count - page, the
            // same limit as the clamp above: 90 for 100 items and a page of 10.
            SCROLLINFO info{sizeof(SCROLLINFO), SIF_RANGE | SIF_PAGE | SIF_POS, 0, m_count - 1, static_cast<UINT>(page),
                            m_top, 0};
            SetScrollInfo(Window(), SB_VERT, &info, TRUE);
        } else if ((Style() & WS_VSCROLL) != 0) {
            SCROLLINFO info{sizeof(SCROLLINFO), SIF_RANGE | SIF_PAGE | SIF_POS, 0, 0, 0, 0, 0};
            SetScrollInfo(Window(), SB_VERT, &info, FALSE);
            ShowScrollBar(Window(), SB_VERT, FALSE);
        }
        RECT client{};
        // Read again, because the vertical bar may just have changed the width.
        GetClientRect(Window(), &client);
        const int total = TotalWidth();
        const bool horizontal = total > client.right;
        m_scrollX = std::clamp(m_scrollX, 0, std::max(total - static_cast<int>(client.right), 0));
        if (horizontal) {
            ShowScrollBar(Window(), SB_HORZ, TRUE);
            SCROLLINFO info{sizeof(SCROLLINFO), SIF_RANGE | SIF_PAGE | SIF_POS, 0, total - 1,
                            static_cast<UINT>(std::max(static_cast<int>(client.right), 0)), m_scrollX, 0};
            SetScrollInfo(Window(), SB_HORZ, &info, TRUE);
        } else if ((Style() & WS_HSCROLL) != 0) {
            SCROLLINFO info{sizeof(SCROLLINFO), SIF_RANGE | SIF_PAGE | SIF_POS, 0, 0, 0, 0, 0};
            SetScrollInfo(Window(), SB_HORZ, &info, FALSE);
            ShowScrollBar(Window(), SB_HORZ, FALSE);
        }
        RECT after{};
        GetClientRect(Window(), &after);
        if (after.right == before.right && after.bottom == before.bottom)
            break;
    }
    // Comes last, since the header's place depends on the final client width and on the clamped
    // m_scrollX.
    Layout();
    m_updatingBars = false;
}

void ListViewControl::SetTop(int top)
{
    // Callers may pass any row, such as a negative one from a page up; an unchanged result ends
    // here without a repaint.
    top = std::clamp(top, 0, std::max(m_count - PageRows(), 0));
    if (top == m_top)
        return;
    m_top = top;
    SCROLLINFO info{sizeof(SCROLLINFO), SIF_POS, 0, 0, 0, m_top, 0};
    if ((Style() & WS_VSCROLL) != 0)
        SetScrollInfo(Window(), SB_VERT, &info, TRUE);
    InvalidateRect(Window(), nullptr, TRUE);
}

void ListViewControl::SetScrollX(int x)
{
    RECT client{};
    GetClientRect(Window(), &client);
    const int total = Report() ? TotalWidth() : static_cast<int>(IconContentSize().cx);
    x = std::clamp(x, 0, std::max(total - static_cast<int>(client.right), 0));
    if (x == m_scrollX)
        return;
    m_scrollX = x;
    SCROLLINFO info{sizeof(SCROLLINFO), SIF_POS, 0, 0, 0, m_scrollX, 0};
    if ((Style() & WS_HSCROLL) != 0)
        SetScrollInfo(Window(), SB_HORZ, &info, TRUE);
    // The header is a child window with a place of its own, so it must be moved along or its
    // columns would no longer stand over the cells.
    Layout();
    InvalidateRect(Window(), nullptr, TRUE);
}

bool ListViewControl::EnsureVisible(int index, bool partialOk)
{
    if (!ValidItem(index))
        return false;
    if (!Report()) {
        // The rectangle is relative to the client area, so an overhang is the distance to scroll:
        // a bottom at 420 in a client 400 high adds 20. Scrolling vertically first doesn't disturb
        // the left and right edges used next.
        const RowParts parts = IconPartsOf(index);
        RECT client{};
        GetClientRect(Window(), &client);
        if (parts.bounds.top < 0 || (parts.bounds.bottom > client.bottom && !partialOk))
            SetScrollY(m_scrollY + (parts.bounds.top < 0 ? parts.bounds.top : parts.bounds.bottom - client.bottom));
        if (parts.bounds.left < 0 || (parts.bounds.right > client.right && !partialOk))
            SetScrollX(m_scrollX + (parts.bounds.left < 0 ? parts.bounds.left : parts.bounds.right - client.right));
        return true;
    }
    const int page = PageRows();
    if (index < m_top) {
        SetTop(index);
    } else if (index >= m_top + page) {
        // A row cut by the bottom edge may stay so when the caller allows it.
        const RECT area = ListArea();
        const int rowTop = static_cast<int>(area.top) + (index - m_top) * m_rowHeight;
        // Makes the item the last whole row: for index 25 and a page of 10 the top becomes 16,
        // showing 16 to 25.
        if (!(partialOk && rowTop < area.bottom))
            SetTop(index - page + 1);
    }
    return true;
}

// Relies on UpdateScrollBars holding m_updatingBars while it runs. The grid depends on the client
// size, so each pass works out the content anew after a bar came or went.
void ListViewControl::UpdateIconScrollBars()
{
    for (int pass = 0; pass < 3; ++pass) {
        RECT before{};
        GetClientRect(Window(), &before);
        const SIZE content = IconContentSize();
        const bool columns = (Style() & LVS_ALIGNLEFT) != 0;
        struct Bar {
            int bar;
            bool wanted;
            int extent;
            int page;
            int* position;
        };
        // The grid wraps in one direction, so a bar is wanted only in the other: vertical for
        // rows, horizontal for LVS_ALIGNLEFT. The position pointers let one loop clamp and store
        // both offsets.
        const Bar bars[] = {
            {SB_VERT, !columns && content.cy > before.bottom, static_cast<int>(content.cy), static_cast<int>(before.bottom), &m_scrollY},
            {SB_HORZ, columns && content.cx > before.right, static_cast<int>(content.cx), static_cast<int>(before.right), &m_scrollX},
        };
        for (const Bar& bar : bars) {
            *bar.position = std::clamp(*bar.position, 0, std::max(bar.extent - bar.page, 0));
            const DWORD has = bar.bar == SB_VERT ? WS_VSCROLL : WS_HSCROLL;
            if (bar.wanted) {
                ShowScrollBar(Window(), bar.bar, TRUE);
                SCROLLINFO info{sizeof(SCROLLINFO), SIF_RANGE | SIF_PAGE | SIF_POS, 0, bar.extent - 1,
                                static_cast<UINT>(std::max(bar.page, 0)), *bar.position, 0};
                SetScrollInfo(Window(), bar.bar, &info, TRUE);
            } else if ((Style() & has) != 0) {
                *bar.position = 0;
                ShowScrollBar(Window(), bar.bar, FALSE);
            }
        }
        RECT after{};
        GetClientRect(Window(), &after);
        if (after.right == before.right && after.bottom == before.bottom)
            break;
    }
}

void ListViewControl::OnVerticalScroll(WORD code)
{
    if (!Report()) {
        RECT client{};
        GetClientRect(Window(), &client);
        // Icon view scrolls in pixels, a line being one text line and a page the client height;
        // report view below scrolls in rows. The end passed is past the last position, and the
        // setters clamp it.
        SetScrollY(ScrolledTo(Window(), SB_VERT, code, m_scrollY, std::max(m_fontHeight, 1), client.bottom,
                              IconContentSize().cy));
        return;
    }
    SetTop(ScrolledTo(Window(), SB_VERT, code, m_top, 1, PageRows(), m_count));
}

void ListViewControl::OnHorizontalScroll(WORD code)
{
    RECT client{};
    GetClientRect(Window(), &client);
    const int total = Report() ? TotalWidth() : static_cast<int>(IconContentSize().cx);
    SetScrollX(ScrolledTo(Window(), SB_HORZ, code, m_scrollX, kHorizontalLine, client.right, total));
}

}

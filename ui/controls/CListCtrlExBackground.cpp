// What the skinned list paints outside its items: the column backgrounds with their grid lines
// and the sorted column's tint, the area beside and below the columns, the text of an empty
// list, and the border of a list outside a wrapper.
#include "ui/controls/CListCtrlEx.h"

#include "platform/gdi/BrushFunctions.h"
#include "platform/gdi/DeviceContextFunctions.h"
#include "platform/gdi/PenFunctions.h"
#include "platform/gdi/ShapeFunctions.h"
#include "platform/gdi/SystemColors.h"
#include "platform/gdi/Text.h"
#include "platform/mfc/core/CGlobalData.h"
#include "platform/mfc/core/CRect.h"
#include "platform/window/PaintFunctions.h"
#include "platform/window/WindowGeometry.h"
#include "ui/controls/CHeaderCtrlEx.h"
#include "ui/controls/CListCtrlWrapper.h"
#include "ui/controls/ControlColorQueries.h"
#include "ui/controls/CSkinnedControlColors.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace {

// Channel by channel a·w + b·(1 - w), with w in 256ths truncated.
COLORREF MixColor(COLORREF a, COLORREF b, double weight)
{
    // The weights 0.93 and 0.98 become 238 and 250, so on a white window a grid line is 255 * 238
    // / 256 = 237 per channel and the tint is 249.
    const int c = static_cast<int>(weight * 256);
    const auto mix = [c](int first, int second) { return (first * c + second * (256 - c)) / 256; };
    return RGB(mix(GetRValue(a), GetRValue(b)), mix(GetGValue(a), GetGValue(b)), mix(GetBValue(a), GetBValue(b)));
}

RECT UnionOf(const RECT& a, const RECT& b)
{
    CRect both;
    both.UnionRect(&a, &b);
    return both;
}

void Fill(HDC dc, const RECT& rect, COLORREF colour)
{
    // An empty rectangle is skipped, and PaintColumnBackgrounds counts on it: its first flush
    // passes an empty run that has no real colour yet.
    if (rect.right <= rect.left || rect.bottom <= rect.top)
        return;
    const HBRUSH brush = ::CreateSolidBrush(colour);
    ::FillRect(dc, &rect, brush);
    ::DeleteObject(brush);
}

}

COLORREF CListCtrlEx::WindowBackground() const
{
    return CListCtrlWrapper::WindowBackgroundColor(const_cast<CListCtrlEx*>(this));
}

COLORREF CListCtrlEx::FillColour() const
{
    // An enabled list fills with its window background. Only a disabled one asks for the surface
    // colour, and the accent answer is not used.
    if (IsWindowEnabled())
        return WindowBackground();
    bool accent = false;
    const COLORREF surface = GetControlSurfaceColor(const_cast<CListCtrlEx*>(this), accent);
    // Without a surface colour a disabled list takes the face colour of the controls around it.
    return surface != kNoControlColor ? surface : ::GetSysColor(COLOR_BTNFACE);
}

int CListCtrlEx::HorizontalOffset() const
{
    // Every row starts at the same x; the top row's is asked so that an owner-data list is not
    // asked for a row it does not show.
    RECT first{};
    // The bounds move left as the list scrolls, so a left of -40 means 40 pixels scrolled. An
    // empty list or a failed query falls back to the scroll bar's position.
    if (GetItemCount() > 0 && GetItemRect(std::max(GetTopIndex(), 0), &first, LVIR_BOUNDS))
        return -first.left;
    return GetScrollPos(SB_HORZ);
}

// Works from m_columnOrder as it stands, so RefreshColumns must have run before: PaintBackground
// calls it itself, and OnCustomDraw calls it at the paint's first stage, ahead of the rows that
// PaintItem sends here.
void CListCtrlEx::PaintColumnBackgrounds(HDC dc, const RECT& band)
{
    const COLORREF window = WindowBackground();
    const COLORREF base = FillColour();
    const COLORREF line = MixColor(window, RGB(0, 0, 0), 0.93);
    const COLORREF tint = MixColor(window, RGB(0, 0, 0), 0.98);
    const bool grid = (GetExtendedStyle() & LVS_EX_GRIDLINES) != 0;
    const bool headerless = (GetStyle() & LVS_NOCOLUMNHEADER) != 0;
    const int offset = HorizontalOffset();
    // The sign of the key is only the direction: key -3 with offset 1 tints column 2, the column
    // ApplySortArrow marks for that key.
    const int sortedColumn = std::abs(m_sortKey) - m_sortKeyOffset;
    // Neighbouring columns of one colour are filled as one rectangle, over their dividers, and the
    // dividers are drawn last: a row then costs one fill, not one per column.
    RECT run{};
    COLORREF runColour = CLR_NONE;
    const auto flush = [&] {
        Fill(dc, run, runColour);
        run = RECT{};
    };
    std::vector<int> dividers;
    // Runs in unscrolled coordinates and has to advance for skipped columns too; only left and
    // right are shifted by the scroll offset.
    int x = 0;
    bool first = true;
    for (const int column : m_columnOrder) {
        const int width = GetColumnWidth(column);
        const int left = x - offset;
        const int right = left + width;
        x += width;
        const bool outside = right <= band.left || left >= band.right;
        if (outside && !(first && grid)) {
            first = false;
            continue;
        }
        first = false;
        const COLORREF colour = m_sortedColumnTint && m_sortKey != 0 && column == sortedColumn ? tint : base;
        RECT span{std::max(left, static_cast<int>(band.left)), band.top, std::min(right, static_cast<int>(band.right)),
                  band.bottom};
        if (span.right <= span.left)
            continue;
        // The divider is the column's last pixel, so a column that ends beyond the band has none
        // here.
        if (!headerless && right <= band.right)
            dividers.push_back(right - 1);
        // Columns of 80, 120 and 60 pixels in one colour become a single fill from 0 to 260, with
        // dividers at 79, 199 and 259. A tinted middle column makes it three fills.
        if (run.right > run.left && colour == runColour && run.right == span.left) {
            run.right = span.right;
        } else {
            flush();
            run = span;
            runColour = colour;
        }
    }
    // The last run is still pending when the loop ends.
    flush();
    if (dividers.empty())
        return;
    const HPEN pen = ::CreatePen(PS_SOLID, 1, line);
    const HGDIOBJ previousPen = ::SelectObject(dc, pen);
    for (const int divider : dividers) {
        ::MoveToEx(dc, divider, band.top, nullptr);
        ::LineTo(dc, divider, band.bottom);
    }
    ::SelectObject(dc, previousPen);
    ::DeleteObject(pen);
}

// Fills what the rows do not cover: the area right of the columns, above the first row and below
// the last. The rows are left alone because PaintItem lays their background together with their
// content, which keeps them from flashing.
void CListCtrlEx::PaintBackground(HDC dc)
{
    if ((GetStyle() & LVS_TYPEMASK) != LVS_REPORT)
        return;
    RECT client{};
    GetClientRect(&client);
    if (m_header->GetSafeHwnd() != nullptr && m_header->IsWindowVisible()) {
        RECT header{};
        m_header->GetWindowRect(&header);
        ScreenToClient(&header);
        // The top moves below a visible header but not past the client's bottom, so a window
        // shorter than its header leaves an empty area, not an inverted one.
        client.top = std::min(std::max(client.top, header.bottom), client.bottom);
    }
    // This also runs for WM_ERASEBKGND and for an empty list, outside custom draw, when the stored
    // column order may be stale.
    RefreshColumns();
    int total = 0;
    for (const int column : m_columnOrder)
        total += GetColumnWidth(column);
    // Columns of 500 pixels in all, scrolled by 100, end at 400. In a client area 300 wide that is
    // clamped to 300, and nothing is left to fill on the right.
    const int columnsRight = std::clamp(static_cast<int>(client.left) + total - HorizontalOffset(),
                                        static_cast<int>(client.left), static_cast<int>(client.right));

    // Starts empty at the top, so without rows the part above is empty and the part below covers
    // the whole column area.
    RECT items{client.left, client.top, client.left, client.top};
    const int count = GetItemCount();
    bool any = false;
    // At most the rows the list shows, the partly shown last one included.
    const int top = std::max(GetTopIndex(), 0);
    const int last = std::min(count - 1, top + GetCountPerPage());
    for (int item = top; item <= last; ++item) {
        RECT bounds{};
        if (!GetItemRect(item, &bounds, LVIR_BOUNDS) || bounds.top >= client.bottom)
            break;
        if (!any)
            items = bounds;
        else
            items = UnionOf(items, bounds);
        any = true;
    }

    const COLORREF fill = FillColour();
    Fill(dc, RECT{columnsRight, client.top, client.right, client.bottom}, fill);
    const RECT above{client.left, client.top, columnsRight, std::max(client.top, std::min(items.top, client.bottom))};
    const RECT below{client.left, std::min(std::max(items.bottom, client.top), client.bottom), columnsRight,
                     client.bottom};
    if (above.bottom > above.top && above.right > above.left)
        PaintColumnBackgrounds(dc, above);
    if (below.bottom > below.top && below.right > below.left)
        PaintColumnBackgrounds(dc, below);
}

BOOL CListCtrlEx::OnEraseBkgnd(HDC dc)
{
    if ((GetStyle() & LVS_TYPEMASK) != LVS_REPORT)
        return static_cast<BOOL>(Default());
    PaintBackground(dc);
    // Reports the background as done, although the rows keep their old pixels until PaintItem
    // replaces them.
    return TRUE;
}

void CListCtrlEx::OnPaint()
{
    // Rows come from the list view's own paint, which calls back into OnCustomDraw; only an empty
    // report list is painted by this class directly.
    if ((GetStyle() & LVS_TYPEMASK) != LVS_REPORT || GetItemCount() > 0) {
        Default();
        return;
    }
    if (!m_showEmptyText) {
        PAINTSTRUCT paint{};
        // BeginPaint also validates the window; without it WM_PAINT would keep coming.
        const HDC dc = ::BeginPaint(m_hWnd, &paint);
        if (dc != nullptr)
            PaintBackground(dc);
        ::EndPaint(m_hWnd, &paint);
        return;
    }
    PaintEmptyText();
}

void CListCtrlEx::PaintEmptyText()
{
    RECT area{};
    GetClientRect(&area);
    if (m_header->GetSafeHwnd() != nullptr) {
        RECT first{};
        // A header without columns has no first item, and the text area then stays the whole
        // client area.
        if (m_header->GetItemRect(0, &first))
            area.top = std::min(first.bottom, area.bottom);
    }
    // The header paints itself; the text area is this list's alone.
    ValidateRect(&area);
    // The text area has to be validated before this call, so that the default paint is clipped
    // away from it.
    Default();

    const COLORREF text = IsDarkLook(this) ? GetGlobalData().clrBarText : ::GetSysColor(COLOR_WINDOWTEXT);
    const COLORREF background = WindowBackground();
    // The default paint has used up the update region, so the text is drawn through a plain client
    // DC.
    const HDC dc = ::GetDC(m_hWnd);
    if (dc == nullptr)
        return;
    const HGDIOBJ previousFont = ::SelectObject(dc, GetGlobalData().fontRegular.GetSafeHandle());
    ::SetTextColor(dc, text);
    ::SetBkColor(dc, background);
    ::SetBkMode(dc, TRANSPARENT);
    // DT_CALCRECT writes its result into the rectangle it gets, so a copy is measured.
    RECT measured = area;
    ::DrawTextW(dc, m_emptyText.c_str(), static_cast<int>(m_emptyText.size()), &measured,
                DT_CALCRECT | DT_NOPREFIX | DT_NOCLIP | DT_WORDBREAK | DT_CENTER);
    const int height = measured.bottom - measured.top;
    const RECT band{area.left, area.top, area.right, std::min(area.top + height, static_cast<int>(area.bottom))};
    // Only the text's band is cleared before the text is drawn, and the rest below follows
    // afterwards, so the area is not blanked as a whole first.
    Fill(dc, band, background);
    RECT textArea = area;
    ::DrawTextW(dc, m_emptyText.c_str(), static_cast<int>(m_emptyText.size()), &textArea,
                DT_NOPREFIX | DT_NOCLIP | DT_WORDBREAK | DT_CENTER);
    Fill(dc, RECT{area.left, band.bottom, area.right, area.bottom}, background);
    ::SelectObject(dc, previousFont);
    ::ReleaseDC(m_hWnd, dc);
}

HRGN CListCtrlEx::DrawOwnBorder(HRGN update)
{
    CListCtrlWrapper::PaintBorder(m_hWnd, update, CListCtrlWrapper::BorderFrameColor(this),
                                  CListCtrlWrapper::WindowBackgroundColor(this), m_borderRegion);
    // The border region stays owned by the member, so the receiver must not delete it. Without
    // one, the update region goes back unchanged.
    return m_borderRegion ? m_borderRegion.Get() : update;
}

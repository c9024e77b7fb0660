/*
 * Draws a grid of cells in a popup bar and turns pointer moves over it into a block of cells,
 * which goes to the main window when the board is chosen. OnItemMouseMove changes the anchor and
 * end cells and invalidates the bar; OnDraw then reads the block through GetSelection, and
 * OnBeforeSendCommand through GetSelectionRect. Drawing and hit test both take their positions
 * from ColumnEdge and RowEdge, so a change of spacing there moves both together.
 */
#include "workspace/pickers/CGridSelectorMenuButton.h"

#include "app/core/CQuenryApp.h"
#include "frames/main/MainFrameMessages.h"
#include "platform/mfc/core/CBrush.h"
#include "platform/mfc/core/CDC.h"
#include "platform/mfc/core/CGlobalData.h"
#include "platform/mfc/core/CPen.h"
#include "platform/mfc/core/CWnd.h"
#include "platform/mfc/core/CWinApp.h"
#include "platform/mfc/core/ScaledPixels.h"
#include "platform/display/SystemInformation.h"
#include "platform/window/SystemMetrics.h"
#include "platform/gdi/SystemColors.h"
#include "platform/window/MessageFunctions.h"
#include "ui/controls/ColourMix.h"

#include <algorithm>

const CRuntimeClass CGridSelectorMenuButton::kRuntimeClass =
    CreatableRuntimeClassFor<CGridSelectorMenuButton, CQuenryCustomMenuButton>("CGridSelectorMenuButton");

namespace {

const bool g_gridSelectorMenuButtonRegistered = AfxClassInit(&CGridSelectorMenuButton::kRuntimeClass);

// The board's colours outside the dark look.
constexpr COLORREF kGridLine = RGB(150, 150, 150);
constexpr COLORREF kBlockLine = RGB(105, 180, 245);
constexpr COLORREF kBlockFill = RGB(75, 150, 215);
// Used in the dark look too: BoardColours has no member for the cells outside the block.
constexpr COLORREF kEmptyCell = RGB(0, 0, 0);

struct BoardColours {
    COLORREF grid;
    COLORREF blockLine;
    COLORREF blockFill;
};

BoardColours ColoursOfLook()
{
    if (!IsDarkVisualManager())
        return {kGridLine, kBlockLine, kBlockFill};
    const CGlobalData& data = GetGlobalData();
    return {data.clrBarText, data.clrTextHilite, MixColours(data.clrTextHilite, RGB(0, 0, 0), 70)};
}

}

CGridSelectorMenuButton::CGridSelectorMenuButton()
    : m_cellWidth(ScaledPixels(GetSystemMetrics(SM_CYMENU))), m_cellHeight(m_cellWidth)
{
}

CGridSelectorMenuButton::~CGridSelectorMenuButton() = default;

void CGridSelectorMenuButton::SetSelection(int anchorColumn, int anchorRow, int endColumn, int endRow)
{
    m_anchorColumn = anchorColumn;
    m_anchorRow = anchorRow;
    m_endColumn = endColumn;
    m_endRow = endRow;
}

// The smaller of anchor and end comes first, so an anchor in column 5 with an end in column 2
// gives 2 and 5. A -1 in any of the four fields becomes a minimum and makes the result false; the
// outputs are written even then.
bool CGridSelectorMenuButton::GetSelection(int& firstColumn, int& firstRow, int& lastColumn, int& lastRow) const
{
    firstColumn = std::min(m_anchorColumn, m_endColumn);
    firstRow = std::min(m_anchorRow, m_endRow);
    lastColumn = std::max(m_anchorColumn, m_endColumn);
    lastRow = std::max(m_anchorRow, m_endRow);
    return firstColumn >= 0 && firstRow >= 0;
}

bool CGridSelectorMenuButton::GetSelectionRect(RECT& cells) const
{
    int firstColumn = 0;
    int firstRow = 0;
    int lastColumn = 0;
    int lastRow = 0;
    if (!GetSelection(firstColumn, firstRow, lastColumn, lastRow)) {
        cells = RECT{-1, -1, -1, -1};
        return false;
    }
    // Right and bottom are exclusive: a block from cell (0, 0) to column 2, row 1 gives {0, 0, 3,
    // 2}, so 3 columns and 2 rows.
    cells = RECT{firstColumn, firstRow, lastColumn + 1, lastRow + 1};
    return true;
}

CSize CGridSelectorMenuButton::GetBoardSize() const
{
    // The extra pixel holds the closing line: 8 cells of 20 pixels need 161.
    return CSize{m_cellWidth * m_columns + 1, m_cellHeight * m_rows + 1};
}

CSize CGridSelectorMenuButton::OnCalculateSize(CDC*, const CSize&, BOOL)
{
    return GetBoardSize();
}

bool CGridSelectorMenuButton::IsDisabled() const
{
    return (m_nStyle & TBBS_DISABLED) != 0;
}

int CGridSelectorMenuButton::ColumnEdge(const CRect& rect, int column) const
{
    // Multiplying before dividing spreads the rounding over the columns. The 3 pixels held back
    // leave room for lines drawn one pixel right of their edge: with left 0 and width 161, column
    // 1 starts at 158 / 8 = 19, and the closing edge is 158 with its line at 159.
    return rect.left + (rect.Width() - 3) * column / m_columns;
}

int CGridSelectorMenuButton::RowEdge(const CRect& rect, int row) const
{
    return rect.top + (rect.Height() - 1) * row / m_rows;
}

void CGridSelectorMenuButton::InvalidateBar() const
{
    if (CWnd* bar = GetParentWnd(); bar != nullptr && bar->GetSafeHwnd() != nullptr)
        bar->InvalidateRect(nullptr, FALSE);
}

void CGridSelectorMenuButton::OnDraw(CDC* dc, const CRect& rect, CMFCToolBarImages*, BOOL, BOOL customizeMode, BOOL,
                                     BOOL, BOOL)
{
    if (dc == nullptr)
        return;
    if (IsDisabled() || (customizeMode && !IsEditable()))
        DrawDisabled(*dc, rect);
    else
        DrawBoard(*dc, rect);
}

void CGridSelectorMenuButton::DrawDisabled(CDC& dc, const CRect& rect) const
{
    const CGlobalData& data = GetGlobalData();
    CBrush menu(GetSysColor(COLOR_MENU));
    for (int i = 0; i < m_rows; ++i) {
        const int top = RowEdge(rect, i);
        const int bottom = RowEdge(rect, i + 1);
        for (int j = 0; j < m_columns; ++j) {
            const int left = ColumnEdge(rect, j);
            const int right = ColumnEdge(rect, j + 1);
            // Shadow above and left with highlight below and right makes the cell look sunken; the
            // shift by one pixel puts its left side where DrawBoard has its lines.
            dc.Draw3dRect(left + 1, top, right - left, bottom - top, data.clrBarShadow, data.clrBarHilite);
            const RECT inside{left + 2, top + 1, right, bottom - 1};
            dc.FillRect(&inside, &menu);
        }
    }
}

void CGridSelectorMenuButton::DrawBoard(CDC& dc, const CRect& rect) const
{
    const BoardColours colours = ColoursOfLook();
    CPen gridPen(PS_SOLID, 0, colours.grid);
    CPen blockPen(PS_SOLID, 0, colours.blockLine);
    int f1 = -1;
    int f2 = -1;
    int l1 = -1;
    int l2 = -1;
    if (!GetSelection(f1, f2, l1, l2))
        f1 = f2 = l1 = l2 = -1;

    const auto x = [&](int j) { return ColumnEdge(rect, j); };
    const auto y = [&](int i) { return RowEdge(rect, i); };
    const HGDIOBJ oldPen = dc.SelectObject(&gridPen);
    // The last row and column index draw only the closing lines.
    for (int i = 0; i <= m_rows; ++i) {
        for (int j = 0; j <= m_columns; ++j) {
            const int xe = x(j + 1) + 1;
            const int ye = y(i + 1);
            const bool topInBlock = f1 <= j && j <= l1 && f2 <= i && i <= l2 + 1;
            const bool leftInBlock = f1 <= j && j <= l1 + 1 && f2 <= i && i <= l2;
            // The point just past the block's lower right cell. Lines drawn from it start one
            // pixel earlier, so the grid colour takes the shared pixel. Without a block l1 + 1 is
            // 0, and the tests against 0 keep the first cell from counting as a corner.
            const bool corner = j == l1 + 1 && i == l2 + 1 && j != 0 && i != 0;
            if (j < m_columns) {
                const int d = (corner || j == 0) ? 1 : 2;
                dc.SelectObject(topInBlock ? &blockPen : &gridPen);
                dc.MoveTo(x(j) + d, y(i));
                dc.LineTo(xe + 1, y(i));
            }
            if (i < m_rows) {
                const int e = (i != 0 && !corner) ? 1 : 0;
                dc.SelectObject(leftInBlock ? &blockPen : &gridPen);
                dc.MoveTo(x(j) + 1, y(i) + e);
                dc.LineTo(x(j) + 1, ye + 1);
            }
            if (j < m_columns && i < m_rows) {
                const bool inBlock = f1 <= j && j <= l1 && f2 <= i && i <= l2;
                // Fills between the lines: with column edges 0 and 19 the lines lie at 1 and 20,
                // and the fill covers 2 to 19.
                const RECT inside{x(j) + 2, y(i) + 1, xe, ye};
                dc.FillSolidRect(&inside, inBlock ? colours.blockFill : kEmptyCell);
            }
        }
    }
    // gridPen and blockPen are deleted when the method ends, so neither may still be selected in
    // the dc.
    dc.SelectObject(oldPen);
}

void CGridSelectorMenuButton::OnItemMouseMove(UINT, CPoint point)
{
    CWnd* bar = GetParentWnd();
    if (IsDisabled() || bar == nullptr || bar->GetSafeHwnd() == nullptr)
        return;
    // A negative coordinate drops the anchor alone, which is enough: GetSelection takes the
    // minimum, so one -1 means no block.
    if (point.x < 0 || point.y < 0) {
        const bool wasSet = m_anchorColumn != -1 && m_anchorRow != -1;
        m_anchorColumn = -1;
        m_anchorRow = -1;
        if (wasSet)
            InvalidateBar();
        return;
    }
    if (m_anchorColumn == -1 || m_anchorRow == -1) {
        m_anchorColumn = 0;
        m_anchorRow = 0;
    }
    // A column runs from its line one pixel right of its edge to the next column's line.
    int column = -1;
    // The first match wins: with column edges 0, 19 and 39, x = 20 fits columns 0 and 1 and gives
    // 0. A point in no column or row leaves the end cell as it was.
    for (int j = 0; j < m_columns && column < 0; ++j) {
        if (ColumnEdge(m_rect, j) + 1 <= point.x && point.x <= ColumnEdge(m_rect, j + 1) + 1)
            column = j;
    }
    if (column < 0)
        return;
    int row = -1;
    for (int i = 0; i < m_rows && row < 0; ++i) {
        if (RowEdge(m_rect, i) <= point.y && point.y <= RowEdge(m_rect, i + 1))
            row = i;
    }
    if (row < 0 || (column == m_endColumn && row == m_endRow))
        return;
    m_endColumn = column;
    m_endRow = row;
    InvalidateBar();
}

BOOL CGridSelectorMenuButton::OnBeforeSendCommand()
{
    RECT cells{};
    if (!GetSelectionRect(cells) || cells.right - cells.left < 1 || cells.bottom - cells.top < 1)
        return FALSE;
    // Sent, not posted: the rectangle lives on this stack, and the popup closes after the frame
    // has re-gridded the pane.
    if (CWnd* main = AfxGetMainWnd(); main != nullptr && main->GetSafeHwnd() != nullptr)
        ::SendMessageW(main->GetSafeHwnd(), frames::WM_SET_PANE_GRID, 0, reinterpret_cast<LPARAM>(&cells));
    return TRUE;
}

// The frames a pane draws around its cells: the spacing bands and one frame per cell whose inner
// rings tell the cell's state. Frames are drawn as plain one-pixel outlines on a device context
// taken for the moment, so that a change of selection repaints two frames and nothing else.
#include "platform/mfc/core/CClientDC.h"
#include "platform/mfc/core/CGlobalData.h"
#include "settings/PaneFrameSettings.h"
#include "workspace/panes/CMultipleViewPane.h"
#include "workspace/segments/ISection.h"
#include "workspace/areas/CWorkingAreaWnd.h"
#include "workspace/segments/ISectionView.h"
#include "workspace/segments/ISegmentView.h"
#include "workspace/panes/PaneDrawing.h"

#include <algorithm>
#include <cstddef>

namespace {

// The working area's host mode of the inner working area of an embedded working area.
constexpr std::int32_t kInnerWorkingAreaHostMode = 2;

// The colour a frame-colour setting holds.
COLORREF FrameColour(bool (*getter)(Settings::Colour&))
{
    // The getter's result is ignored, so a getter that leaves its argument alone yields 0, which
    // is black.
    Settings::Colour colour = 0;
    getter(colour);
    return static_cast<COLORREF>(colour);
}

}

// The pane counts as a magnifying glass when its parent window is a segment view that names this
// very pane as its magnifier. Without a window there is no parent to ask, and the cast of a null
// pointer gives null, so the answer is false.
bool CMultipleViewPane::IsMagnifyingGlass() const
{
    const auto* host = dynamic_cast<const ISegmentView*>(GetSafeHwnd() != nullptr ? GetParent() : nullptr);
    return host != nullptr && host->GetMagnifierPane() == this;
}

// Paints only the top and left bands of the whole pane. The bands to the right of and below each
// cell belong to the cell's rectangle and are painted by DrawCellFrame.
void CMultipleViewPane::DrawSpacingBands(CDC& dc, std::int32_t gap) const
{
    if (gap <= 0)
        return;
    RECT client{};
    GetClientRect(&client);
    const COLORREF spacing = FrameColour(&Settings::GetWindowFrameSpaceColor);
    FillWhenNotEmpty(dc, RECT{0, 0, client.right, gap}, spacing);
    // Starts below the top band, so the corner is filled once.
    FillWhenNotEmpty(dc, RECT{0, gap, gap, client.bottom}, spacing);
}

void CMultipleViewPane::DrawAllCellFrames(CDC& dc)
{
    // The selected frame comes last, on top of its neighbours'.
    for (std::size_t i = 0; i < m_cells.size(); ++i) {
        if (const auto cell = static_cast<std::int32_t>(i); cell != m_selectedCell)
            DrawCellFrame(&dc, cell, false);
    }
    if (m_selectedCell >= 0)
        DrawCellFrame(&dc, m_selectedCell, true);
}

// Paints the area outside the grid first and the cell frames after it, so frames of strip cells
// lying outside the rectangle asked for here still end up on top. A pane without columns or rows
// gets an all-zero rectangle, and the first fill then covers the whole client area.
void CMultipleViewPane::DrawPaneFrame(CDC* dc)
{
    if (dc == nullptr || GetSafeHwnd() == nullptr)
        return;
    RECT client{};
    GetClientRect(&client);
    RECT grid{};
    GetCellRect(grid, 0, 0, m_columns, m_rows, m_columns, m_rows, m_gridType);
    const COLORREF face = GetGlobalData().clrBtnFace;
    FillWhenNotEmpty(*dc, RECT{grid.right, 0, client.right, client.bottom}, face);
    FillWhenNotEmpty(*dc, RECT{0, grid.bottom, grid.right, client.bottom}, face);
    // A magnifying glass gets one 3D edge in place of spacing and cell frames; DrawCellFrame
    // refuses such a pane too.
    if (IsMagnifyingGlass()) {
        if (HasArea(grid))
            dc->Draw3dRect(&grid, RGB(100, 100, 100), RGB(200, 200, 200));
        return;
    }
    std::int32_t gap = 0;
    GetFrameMetrics(gap, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
    DrawSpacingBands(*dc, gap);
    DrawAllCellFrames(*dc);
}

void CMultipleViewPane::DrawCellFrames()
{
    if (GetSafeHwnd() == nullptr || IsMagnifyingGlass())
        return;
    CClientDC dc(this);
    std::int32_t gap = 0;
    GetFrameMetrics(gap, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
    DrawSpacingBands(dc, gap);
    DrawAllCellFrames(dc);
}

// Chooses one colour and width for the cell's state, then draws the full frame thickness as nested
// outlines, so a former state's wider ring is painted over. Cells without a view and covered cells
// are skipped.
void CMultipleViewPane::DrawCellFrame(CDC* dc, std::int32_t cell, bool selected)
{
    if (dc == nullptr || GetSafeHwnd() == nullptr || IsMagnifyingGlass())
        return;
    if (cell < 0 || static_cast<std::size_t>(cell) >= m_cells.size())
        return;
    const Cell& record = m_cells[static_cast<std::size_t>(cell)];
    ISegmentView* view = record.view;
    if (view == nullptr || record.IsCovered())
        return;

    std::int32_t gap = 0;
    std::int32_t total = 0;
    std::int32_t normalWidth = 0;
    std::int32_t selectedWidth = 0;
    std::int32_t pinnedWidth = 0;
    std::int32_t sectionWidth = 0;
    std::int32_t cropWidth = 0;
    std::int32_t qaWidth = 0;
    GetFrameMetrics(gap, &total, &normalWidth, &selectedWidth, &pinnedWidth, &sectionWidth, &cropWidth, &qaWidth);

    // A standard section of an embedded area's inner working area is framed in its own style.
    COLORREF styleColour = FrameColour(&Settings::GetFrameMPRColor);
    // These defaults, the MPR colour and one pixel, stand when the view has no section to ask for
    // its style.
    std::int32_t styleWidth = 1;
    bool sectionStyle = false;
    if (m_workingArea != nullptr && m_workingArea->GetHostMode() == kInnerWorkingAreaHostMode) {
        if (const auto* section = dynamic_cast<const ISectionView*>(view);
            section != nullptr && section->IsStandardOrientation()) {
            sectionStyle = true;
            if (const ISection* computing = section->GetSection())
                computing->GetFrameStyle(styleColour, styleWidth);
        }
    }
    const PinState pin = view->GetPinState();
    // A pin caused by another view counts only in a pane with more than one cell, whereas a pin
    // set by the user counts in a single cell as well.
    const bool pinned =
        !m_hidePinnedFrames && (pin == PinState::ByUser || (pin == PinState::ByOtherView && m_columns * m_rows > 1));

    COLORREF colour = 0;
    std::int32_t width = 0;
    // The order of the branches is the precedence: a selected cell with an analysis, section or
    // crop mark shows the mark's colour, and a pinned cell that is selected shows the selection.
    if (view->HasQuantitativeAnalysisMark()) {
        colour = FrameColour(&Settings::GetFrameQAColor);
        width = qaWidth;
    } else if (view->HasSectionMark()) {
        // Leaves before anything is drawn, the spacing included.
        if (sectionStyle)
            return;
        colour = FrameColour(&Settings::GetFrameMPRColor);
        width = sectionWidth;
    } else if (view->Has3DCropMark()) {
        colour = FrameColour(&Settings::Get3DCropFrameColor);
        width = cropWidth;
    } else if (selected) {
        colour = sectionStyle ? styleColour : FrameColour(&Settings::GetSelectedWindowFrameColor);
        width = sectionStyle ? styleWidth : selectedWidth;
    } else if (m_showPinnedFrames && pinned) {
        colour = FrameColour(&Settings::GetPinnedWindowFrameColor);
        width = pinnedWidth;
    } else {
        colour = FrameColour(&Settings::GetWindowFrameColor);
        width = normalWidth;
    }
    // The views sit inside the total width, so no state ring may reach further in.
    width = std::clamp(width, 0, total);

    RECT r{};
    GetCellRect(r, record.column, record.row, record.columnSpan, record.rowSpan, m_columns, m_rows, m_gridType);
    const COLORREF spacing = FrameColour(&Settings::GetWindowFrameSpaceColor);
    // Ring 0 is the outermost and the state colour takes the innermost rings. With total 4 and
    // width 1, rings 0 to 2 get the spacing colour and ring 3 the state colour; for a cell from 0
    // to 100 with gap 2, ring 3 runs from 3 to 95.
    for (std::int32_t i = 0; i < total; ++i) {
        const RECT ring{r.left + i, r.top + i, r.right - gap - i, r.bottom - gap - i};
        OutlineWhenNotEmpty(*dc, ring, i < total - width ? spacing : colour);
    }
    if (gap > 0) {
        // Stops at the right-hand band, which covers the corner.
        FillWhenNotEmpty(*dc, RECT{r.left, r.bottom - gap, r.right - gap, r.bottom}, spacing);
        FillWhenNotEmpty(*dc, RECT{r.right - gap, r.top, r.right, r.bottom}, spacing);
    }
}

void CMultipleViewPane::RedrawCellFrame(std::int32_t cell)
{
    if (GetSafeHwnd() == nullptr || cell < 0 || static_cast<std::size_t>(cell) >= m_cells.size())
        return;
    CClientDC dc(this);
    // The selected flag is derived from the pane's current selection, so callers must update
    // m_selectedCell before asking for the redraw.
    DrawCellFrame(&dc, cell, cell == m_selectedCell);
}

void CMultipleViewPane::SetPinnedHighlight(bool show)
{
    // Stored even without a window or a selection, because DrawCellFrame reads it whenever it
    // draws later.
    m_showPinnedFrames = show;
    if (m_selectedCell >= 0 && GetSafeHwnd() != nullptr) {
        CClientDC dc(this);
        DrawCellFrame(&dc, m_selectedCell, true);
    }
}

/*
 * Turns grid positions into pixel rectangles and moves the cells' view windows into them.
 * GetFrameMetrics supplies the spacing and frame widths, the cell functions split the client area,
 * and ViewRectOfCell shrinks a cell to what its frame leaves free. Drawing and placement share
 * this arithmetic, so a change to one rectangle rule moves frames and views together. PlaceView
 * handles one cell, while RedrawViews handles the whole pane with measurements taken once and a
 * single repaint at the end.
 */
#include "workspace/panes/CMultipleViewPane.h"

#include "platform/mfc/core/CGlobalData.h"
#include "settings/PaneFrameSettings.h"
#include "workspace/segments/I3DView.h"
#include "workspace/segments/ISegmentImageView.h"
#include "workspace/segments/ISegmentView.h"

#include <algorithm>
#include <cstddef>

namespace {

// One gap is taken off at the left and top, and each cell then includes the gap on its own right
// and bottom. Pixels left over by the division go one each to the first columns and rows. With a
// client width of 103, gap 3 and three columns, 100 pixels give 33 each and one over, so the cells
// run 3 to 37, 37 to 70 and 70 to 103.
RECT PaneRegularCellRect(const RECT& client, std::int32_t gap, std::int32_t column, std::int32_t row,
                         std::int32_t columnSpan, std::int32_t rowSpan, std::int32_t columns, std::int32_t rows)
{
    // Guards the divisions below.
    if (columns == 0 || rows == 0)
        return RECT{};
    const std::int32_t w = (client.right - client.left) - gap;
    const std::int32_t h = (client.bottom - client.top) - gap;
    const std::int32_t cw = w / columns;
    const std::int32_t rw = w % columns;
    const std::int32_t ch = h / rows;
    const std::int32_t rh = h % rows;
    RECT out;
    out.left = gap + column * cw + std::min(rw, column);
    // Uses the left edge's formula at the column after the span, so neighbouring cells meet
    // exactly and a spanning cell ends where the cells it covers would.
    out.right = gap + (column + columnSpan) * cw + std::min(rw, column + columnSpan);
    out.top = gap + row * ch + std::min(rh, row);
    out.bottom = gap + (row + rowSpan) * ch + std::min(rh, row + rowSpan);
    return out;
}

// Cell 0 is the large view and the others share a strip along one side; columns is the number of
// all cells. For LEFT_VIEWS with four cells in a 403 by 303 client and gap 3, the strip cells are
// 100 high and the strip is 100 wide, so the large cell runs from 103 to 403 and cell 2 covers 3
// to 103 across and 103 to 203 down.
RECT PaneStripCellRect(const RECT& client, std::int32_t gap, std::int32_t column, std::int32_t columns,
                       std::int32_t gridType)
{
    const std::int32_t small = columns - 1;
    const bool vertical = gridType == CMultipleViewPane::LEFT_VIEWS || gridType == CMultipleViewPane::RIGHT_VIEWS;
    const std::int32_t stripColumns = vertical ? 1 : small;
    const std::int32_t stripRows = vertical ? small : 1;
    const RECT first = PaneRegularCellRect(client, gap, 0, 0, 1, 1, stripColumns, stripRows);
    const std::int32_t width = first.right - first.left;
    const std::int32_t height = first.bottom - first.top;
    // The strip's thickness makes its cells square, but never takes more than half of the area.
    // With a single cell the strip has no cells, the rectangle above is empty, and the thickness
    // of 0 leaves the large cell everything.
    const std::int32_t t = vertical ? std::min(width / 2, height) : std::min(height / 2, width);
    if (column == 0) {
        RECT large = PaneRegularCellRect(client, gap, 0, 0, 1, 1, 1, 1);
        switch (gridType) {
        case CMultipleViewPane::LEFT_VIEWS:
            large.left += t;
            break;
        case CMultipleViewPane::RIGHT_VIEWS:
            large.right -= t;
            break;
        case CMultipleViewPane::TOP_VIEWS:
            large.top += t;
            break;
        default:
            // Serves BOTTOM_VIEWS, here and in the switch below.
            large.bottom -= t;
            break;
        }
        return large;
    }
    // The strip counts from 0, after the large cell.
    const std::int32_t k = column - 1;
    RECT cell = PaneRegularCellRect(client, gap, vertical ? 0 : k, vertical ? k : 0, 1, 1, stripColumns, stripRows);
    switch (gridType) {
    case CMultipleViewPane::LEFT_VIEWS:
        cell.right = cell.left + t;
        break;
    case CMultipleViewPane::RIGHT_VIEWS:
        cell.left = cell.right - t;
        break;
    case CMultipleViewPane::TOP_VIEWS:
        cell.bottom = cell.top + t;
        break;
    default:
        cell.top = cell.bottom - t;
        break;
    }
    return cell;
}

std::int32_t ScaledFrameWidth(int width, double scale)
{
    // The fraction is cut off, not rounded: a width of 3 at scale 1.5 becomes 4.
    return static_cast<std::int32_t>(width * scale);
}

// The cell rectangle in a client area of the given size with the given spacing.
RECT CellRectIn(const RECT& client, std::int32_t gap, std::int32_t column, std::int32_t row, std::int32_t columnSpan,
                std::int32_t rowSpan, std::int32_t columns, std::int32_t rows, std::int32_t gridType)
{
    if (columns == 0 || rows == 0)
        return RECT{};
    if (gridType == CMultipleViewPane::REGULAR)
        return PaneRegularCellRect(client, gap, column, row, columnSpan, rowSpan, columns, rows);
    if (gridType >= CMultipleViewPane::LEFT_VIEWS && gridType <= CMultipleViewPane::BOTTOM_VIEWS)
        return PaneStripCellRect(client, gap, column, columns, gridType);
    // An unknown grid type gets an empty rectangle.
    return RECT{};
}

// What placing a view takes from the pane: its client area, spacing and total frame width, read
// once for all the cells of one layout pass.
struct ViewPlacement {
    RECT client{};
    std::int32_t gap = 0;
    std::int32_t frame = 0;
};

// A pane without a window keeps an all-zero client area, and ViewRectOfCell then clamps the view
// sizes to 0.
ViewPlacement ViewPlacementOf(const CMultipleViewPane& pane)
{
    ViewPlacement placement;
    pane.GetFrameMetrics(placement.gap, &placement.frame, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
    if (pane.GetSafeHwnd() != nullptr)
        pane.GetClientRect(&placement.client);
    return placement;
}

// Where a cell's view window goes: inside the cell's frame, short of the spacing band.
RECT ViewRectOfCell(const CMultipleViewPane& pane, const ViewPlacement& placement, const CMultipleViewPane::Cell& cell)
{
    const std::int32_t gap = placement.gap;
    const std::int32_t frame = placement.frame;
    const RECT r = CellRectIn(placement.client, gap, cell.column, cell.row, cell.columnSpan, cell.rowSpan,
                              pane.GetColumns(), pane.GetRows(), pane.GetGridType());
    // A cell too small for its frame leaves its view without area rather than with a negative
    // size.
    const std::int32_t width = std::max<std::int32_t>(0, r.right - r.left - gap - 2 * frame);
    // The frame counts on both sides and the gap once, as a cell holds only its trailing gap. A
    // cell from 3 to 103 with gap 3 and frame 4 leaves a view 89 pixels long, from 7 to 96.
    const std::int32_t height = std::max<std::int32_t>(0, r.bottom - r.top - gap - 2 * frame);
    return RECT{r.left + frame, r.top + frame, r.left + frame + width, r.top + frame + height};
}

}

// The result includes the trailing gap, which callers must take off themselves. Metrics and client
// area are read anew on each call; a layout pass over many cells uses ViewPlacement instead.
void CMultipleViewPane::GetCellRect(RECT& out, std::int32_t column, std::int32_t row, std::int32_t columnSpan,
                                    std::int32_t rowSpan, std::int32_t columns, std::int32_t rows,
                                    std::int32_t gridType) const
{
    std::int32_t gap = 0;
    GetFrameMetrics(gap, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
    RECT client{};
    if (GetSafeHwnd() != nullptr)
        GetClientRect(&client);
    out = CellRectIn(client, gap, column, row, columnSpan, rowSpan, columns, rows, gridType);
}

// Only gap is required; each pointer may be null. The total is the widest of the state widths, not
// the current one, so a cell's view keeps its place and size when its state changes.
void CMultipleViewPane::GetFrameMetrics(std::int32_t& gap, std::int32_t* total, std::int32_t* normal,
                                        std::int32_t* selected, std::int32_t* pinned, std::int32_t* section,
                                        std::int32_t* crop, std::int32_t* qa) const
{
    // Paired by index with the values below, so both lists must keep the same order.
    std::int32_t* const widths[] = {normal, selected, pinned, section, crop, qa};
    // A pane that is the magnifying glass of its view draws only a thin ring and no spacing.
    if (IsMagnifyingGlass()) {
        gap = 0;
        for (std::int32_t* width : widths) {
            if (width != nullptr)
                *width = 1;
        }
        if (total != nullptr)
            *total = 1;
        return;
    }
    // The getters keep their values in the settings cache, so reading them on every call costs
    // no profile access.
    const double scale = std::max(1.0, GetGlobalData().GetImageScale());
    gap = Settings::GetWindowFrameSpaceWidth();
    const std::int32_t values[] = {
        ScaledFrameWidth(Settings::GetWindowFrameWidth(), scale),
        ScaledFrameWidth(Settings::GetSelectedWindowFrameWidth(), scale),
        ScaledFrameWidth(Settings::GetPinnedWindowFrameWidth(), scale),
        ScaledFrameWidth(Settings::GetFrameMPRWidth(), scale),
        ScaledFrameWidth(Settings::GetFrame3DCropWidth(), scale),
        ScaledFrameWidth(Settings::GetFrameQAWidth(), scale),
    };
    std::int32_t widest =
        std::max({Settings::GetFrameMPRWidthA(), Settings::GetFrameMPRWidthB(), Settings::GetFrameMPRWidthC()});
    for (std::size_t i = 0; i < std::size(values); ++i) {
        widest = std::max(widest, values[i]);
        if (widths[i] != nullptr)
            *widths[i] = values[i];
    }
    if (total != nullptr)
        *total = widest;
}

void CMultipleViewPane::PlaceView(std::int32_t cell, bool redraw)
{
    // Here -1 means the selected cell, whereas RedrawView takes it as all cells. With no selection
    // it stays -1 and the range check ends the call.
    if (cell == -1)
        cell = m_selectedCell;
    if (cell < 0 || static_cast<std::size_t>(cell) >= m_cells.size())
        return;
    const Cell& record = m_cells[static_cast<std::size_t>(cell)];
    CWnd* window = record.view != nullptr ? record.view->GetWnd() : nullptr;
    if (window == nullptr || window->GetSafeHwnd() == nullptr)
        return;
    if (record.IsCovered()) {
        window->ShowWindow(SW_HIDE);
        return;
    }
    // Read before the move, because a hidden window is moved without a repaint and shown only
    // afterwards, so that it appears at its final place.
    const bool visible = window->IsWindowVisible() != FALSE;
    window->MoveWindow(ViewRectOfCell(*this, ViewPlacementOf(*this), record), visible && redraw ? TRUE : FALSE);
    if (visible && redraw)
        RedrawCellFrame(cell);
    if (!visible)
        window->ShowWindow(SW_SHOW);
}

void CMultipleViewPane::RedrawViews(bool redraw)
{
    // No cine frame is drawn while the views move.
    std::vector<ISegmentImageView*> suspended;
    // Measured once, as neither the client area nor the metrics depend on the cell.
    const ViewPlacement placement = ViewPlacementOf(*this);
    for (const Cell& cell : m_cells) {
        if (cell.view == nullptr)
            continue;
        if (auto* image = dynamic_cast<ISegmentImageView*>(cell.view);
            image != nullptr && image->IsCinePlaying() && image->IsCineRunning()) {
            image->SuspendCine(false);
            suspended.push_back(image);
        }
        // Done before the window checks, so covered volume views are marked too.
        if (auto* volume = dynamic_cast<I3DView*>(cell.view))
            volume->MarkForNewRendering();
        CWnd* window = cell.view->GetWnd();
        if (window == nullptr || window->GetSafeHwnd() == nullptr)
            continue;
        if (cell.IsCovered()) {
            window->ShowWindow(SW_HIDE);
            continue;
        }
        // Moved without painting; the one RedrawWindow below paints the pane and its child windows
        // together.
        window->MoveWindow(ViewRectOfCell(*this, placement, cell), FALSE);
        if (window->IsWindowVisible() == FALSE)
            window->ShowWindow(SW_SHOW);
    }
    // RDW_UPDATENOW paints before the call returns, so the cines resume only after the views stand
    // repainted in their new places.
    if (redraw && GetSafeHwnd() != nullptr)
        RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    for (ISegmentImageView* image : suspended)
        image->ResumeCine();
}

void CMultipleViewPane::RedrawView(std::int32_t cell, bool redraw)
{
    if (cell == -1) {
        RedrawViews(redraw);
        if (GetSafeHwnd() != nullptr)
            CWnd::Invalidate(FALSE);
        return;
    }
    ISegmentView* view = GetView(cell);
    if (view == nullptr)
        return;
    PlaceView(cell, redraw);
    if (auto* volume = dynamic_cast<I3DView*>(view))
        volume->MarkForNewRendering();
    view->Invalidate(FALSE);
}

void CMultipleViewPane::RedrawViewsOfMode(std::uint32_t mask)
{
    for (const Cell& cell : m_cells) {
        // A view passes when its kind has no bit outside the mask. With mask 6, kind 2 passes,
        // while kind 10 fails because bit 8 remains.
        if (cell.view == nullptr || (static_cast<std::uint32_t>(cell.view->GetViewKind()) & ~mask) != 0)
            continue;
        if (auto* volume = dynamic_cast<I3DView*>(cell.view))
            volume->MarkForNewRendering();
        cell.view->Invalidate(FALSE);
    }
}

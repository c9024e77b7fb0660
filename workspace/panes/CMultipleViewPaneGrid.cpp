/*
 * Builds and replaces the pane's grid of cells and answers questions about the views in it.
 * SetGrid and SetGridWithType reduce a request to what the pane allows and pass it to BuildGrid,
 * which carries existing views over, creates the lacking ones and only then swaps the new cells
 * in. Views that lose their place are destroyed last, after the segment is rebuilt and the
 * selection has moved. The lookups work on cell indices that run row by row, with -1 for no cell.
 */
#include "workspace/panes/CMultipleViewPane.h"

#include "workspace/segments/CSegment.h"
#include "workspace/segments/CSegmentManager.h"
#include "workspace/segments/ISegmentView.h"
#include "workspace/panes/PaneGridSelection.h"

#include <algorithm>
#include <cstddef>

namespace {

bool IsPaneStripGrid(std::int32_t gridType)
{
    return gridType >= CMultipleViewPane::LEFT_VIEWS && gridType <= CMultipleViewPane::BOTTOM_VIEWS;
}
}

bool CMultipleViewPane::SetGrid(std::int32_t columns, std::int32_t rows)
{
    if (!m_multiCellAllowed) {
        // Only the upper bound is cut: a request for 3 by 2 becomes 1 by 1, while 0 by 0 still
        // clears the pane.
        columns = std::min(columns, 1);
        rows = std::min(rows, 1);
    }
    return BuildGrid(columns, rows, REGULAR);
}

bool CMultipleViewPane::SetGridWithType(std::int32_t count, std::int32_t gridType)
{
    // A strip grid is stored as one row of count columns; a pane limited to one cell falls back to
    // the regular type.
    if (m_multiCellAllowed)
        return BuildGrid(count, 1, gridType);
    return BuildGrid(std::min(count, 1), 1, REGULAR);
}

// Returns true when the grid stands as asked, including when it already did. It returns false for
// negative sizes or when a view cannot be made, and the old cells and selection are then
// untouched.
bool CMultipleViewPane::BuildGrid(std::int32_t columns, std::int32_t rows, std::int32_t gridType)
{
    CSegmentManager* manager = GetSegmentManager();
    const std::int32_t oldColumns = m_columns;
    const std::int32_t oldRows = m_rows;

    if (columns == 0 && rows == 0) {
        // Deselects while the view is still in its cell.
        SelectView(-1);
        m_columns = 0;
        m_rows = 0;
        m_selectedCell = -1;
        m_hasSpannedCell = false;
        m_maximizedCell = -1;
        if (manager != nullptr)
            manager->RebuildSegment(m_segment);
        // The cells are emptied before their views are destroyed, so a lookup made during
        // destruction finds none of them.
        std::vector<Cell> gone = std::move(m_cells);
        m_cells.clear();
        const std::size_t count = std::min(gone.size(), static_cast<std::size_t>(std::max(oldColumns * oldRows, 0)));
        for (std::size_t i = 0; i < count; ++i)
            DestroyCellView(gone[i].view);
        return true;
    }
    if (columns == m_columns && rows == m_rows && gridType == m_gridType)
        return true;
    if (columns < 0 || rows < 0)
        return false;

    std::vector<Cell> cells;
    const auto takeOld = [this](std::size_t index) { return index < m_cells.size() ? m_cells[index].view : nullptr; };
    if (IsPaneStripGrid(gridType)) {
        for (std::int32_t i = 0; i < columns; ++i) {
            Cell& cell = cells.emplace_back();
            cell.homeColumn = cell.column = i;
            cell.view = takeOld(static_cast<std::size_t>(i));
        }
    } else {
        for (std::int32_t r = 0; r < rows; ++r) {
            for (std::int32_t c = 0; c < columns; ++c) {
                Cell& cell = cells.emplace_back();
                cell.homeColumn = cell.column = c;
                cell.homeRow = cell.row = r;
                // A view keeps its column and row, not its index. Going from 3 by 2 to 2 by 2, the
                // new cells take the old indices 0, 1, 3 and 4, and the views at 2 and 5 are set
                // aside.
                if (c < oldColumns && r < oldRows)
                    cell.view = takeOld(static_cast<std::size_t>(r * oldColumns + c));
            }
        }
    }

    // Remembers the new views only, so that a failure destroys these and spares those still in the
    // old cells.
    std::vector<ISegmentView*> made;
    for (std::size_t i = 0; i < cells.size(); ++i) {
        if (cells[i].view != nullptr)
            continue;
        ISegmentView* view =
            m_segment != nullptr ? m_segment->CreateView(*this, static_cast<std::int32_t>(i)) : MakeCellView();
        if (view == nullptr) {
            // The pane keeps its old grid: nothing of this build stays behind.
            for (ISegmentView* madeView : made)
                DestroyCellView(madeView);
            return false;
        }
        made.push_back(view);
        cells[i].view = view;
    }

    // Must be worked out before m_selectedCell and the column count are overwritten below.
    const std::int32_t newSelection =
        CarriedSelection(m_selectedCell, oldColumns, columns, IsPaneStripGrid(gridType) ? 1 : rows);

    std::vector<ISegmentView*> setAside;
    for (const Cell& old : m_cells) {
        if (old.view == nullptr)
            continue;
        const bool kept =
            std::any_of(cells.begin(), cells.end(), [&old](const Cell& cell) { return cell.view == old.view; });
        if (!kept)
            setAside.push_back(old.view);
    }

    // The selection follows the selected view to its cell of the new grid, so that selecting the
    // carried cell deselects that view and no other; a selected view that leaves the grid is
    // deselected while it still stands in its cell.
    ISegmentView* const selectedView = GetSelectedView();
    const auto kept = std::find_if(cells.begin(), cells.end(),
                                   [selectedView](const Cell& cell) { return cell.view == selectedView; });
    const std::int32_t selectedKept =
        selectedView != nullptr && kept != cells.end() ? static_cast<std::int32_t>(kept - cells.begin()) : -1;
    if (selectedView != nullptr && selectedKept == -1)
        SelectView(-1);

    m_cells = std::move(cells);
    m_columns = columns;
    m_rows = rows;
    m_gridType = gridType;
    m_selectedCell = selectedKept;

    // Runs after the swap, so the manager finds the new grid, and before the destruction, so the
    // views set aside still exist.
    if (manager != nullptr)
        manager->RebuildSegment(m_segment);

    const std::int32_t previousSelection = m_selectedCell;
    // When the selection stays on the same cell index, the working area is updated explicitly
    // here.
    if (SelectView(newSelection) && newSelection == previousSelection && m_segment != nullptr)
        UpdateWorkingArea();

    for (ISegmentView* view : setAside)
        DestroyCellView(view);

    UpdateSpanState();
    RedrawViews(true);
    return true;
}

ISegmentView* CMultipleViewPane::GetView(std::int32_t cell) const
{
    // An index of -1 or beyond the cells gives null, so GetSelectedView needs no check of its own.
    if (cell < 0 || static_cast<std::size_t>(cell) >= m_cells.size())
        return nullptr;
    return m_cells[static_cast<std::size_t>(cell)].view;
}

ISegmentView* CMultipleViewPane::GetSelectedView() const
{
    return GetView(m_selectedCell);
}

std::int32_t CMultipleViewPane::FindView(const ISegmentView* view) const
{
    if (view == nullptr)
        return -1;
    // Searches from the end, so the highest index wins if a view stands in several cells. Null is
    // refused above, as it would match an empty cell.
    for (std::size_t i = m_cells.size(); i-- > 0;) {
        if (m_cells[i].view == view)
            return static_cast<std::int32_t>(i);
    }
    return -1;
}

std::vector<ISegmentView*> CMultipleViewPane::GetViews(bool skipPinned, bool skipHidden) const
{
    std::vector<ISegmentView*> views;
    const std::int32_t count = m_columns * m_rows;
    for (std::int32_t i = 0; i < count; ++i) {
        std::int32_t index = i;
        // Converts a column-by-column position into the row-by-row index. With 3 columns and 2
        // rows the order becomes 0, 3, 1, 4, 2, 5.
        if (m_columnMajor && m_rows > 0)
            index = (i % m_rows) * m_columns + i / m_rows;
        if (index < 0 || static_cast<std::size_t>(index) >= m_cells.size())
            continue;
        const Cell& cell = m_cells[static_cast<std::size_t>(index)];
        if (skipHidden && cell.IsCovered())
            continue;
        if (skipPinned && cell.view != nullptr && cell.view->IsPinned())
            continue;
        // Cells without a view add a null entry, which callers must expect.
        views.push_back(cell.view);
    }
    return views;
}

bool CMultipleViewPane::IsEmpty() const
{
    // A pane without cells counts as empty.
    return std::all_of(m_cells.begin(), m_cells.end(),
                       [](const Cell& cell) { return cell.view == nullptr || cell.view->IsEmpty(); });
}

std::int32_t CMultipleViewPane::GetScrollStep(bool first) const
{
    if (m_maximizedCell != -1)
        return 1;
    const ScrollStep& record = m_scrollSteps[first ? 0 : 1];
    std::int32_t base = 1;
    // Mode 0 steps by the whole grid and mode 1 by one row, or by one column when the order is
    // column by column; other modes start from 1. A 3 by 2 grid in mode 0 with multiplier 2 steps
    // by 12.
    if (record.stepMode == 0)
        base = m_columns * m_rows;
    else if (record.stepMode == 1)
        base = m_columnMajor ? m_rows : m_columns;
    const std::int32_t step = base * record.stepMultiplier;
    // Zero and negative products also become 1, so scrolling always moves.
    return step < 2 ? 1 : step;
}

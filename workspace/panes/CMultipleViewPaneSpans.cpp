// Cells that grow over their neighbours one step at a time, shrink back and return home. A cell
// that covers others has its top-left at (column, row) and covers columnSpan x rowSpan grid
// positions; each cell it covers has span 0 x 0 and names it in spannedBy.
#include "workspace/panes/CMultipleViewPane.h"

#include <algorithm>
#include <cstddef>

CMultipleViewPane::Cell* CMultipleViewPane::CellAtPosition(std::int32_t column, std::int32_t row)
{
    if (column < 0 || row < 0 || column >= m_columns || row >= m_rows)
        return nullptr;
    const auto index =
        static_cast<std::size_t>(row) * static_cast<std::size_t>(m_columns) + static_cast<std::size_t>(column);
    return index < m_cells.size() ? &m_cells[index] : nullptr;
}

std::int32_t CMultipleViewPane::ResolveSpanCell(std::int32_t cell) const
{
    if (cell == -1)
        cell = m_selectedCell;
    if (cell < 0 || static_cast<std::size_t>(cell) >= m_cells.size())
        return -1;
    return cell;
}

void CMultipleViewPane::ComputeExpandAnchor(std::int32_t cell)
{
    if (cell < 0 || static_cast<std::size_t>(cell) >= m_cells.size())
        return;
    Cell& record = m_cells[static_cast<std::size_t>(cell)];
    record.expandable = false;
    const std::int32_t c = record.column;
    const std::int32_t r = record.row;
    const std::int32_t w = record.columnSpan;
    const std::int32_t h = record.rowSpan;
    const bool belowExists = r + h < m_rows;
    const bool aboveExists = r - 1 >= 0;
    const bool rightExists = c + w < m_columns;
    const bool leftExists = c - 1 >= 0;

    // A neighbouring row (column) is free when none of its cells along this block spans rows
    // (columns) or is covered.
    const auto rowFree = [&](bool exists, std::int32_t y) {
        if (!exists)
            return false;
        for (std::int32_t x = c; x < c + w; ++x) {
            const Cell* other = CellAtPosition(x, y);
            if (other == nullptr || other->rowSpan != 1)
                return false;
        }
        return true;
    };
    const auto columnFree = [&](bool exists, std::int32_t x) {
        if (!exists)
            return false;
        for (std::int32_t y = r; y < r + h; ++y) {
            const Cell* other = CellAtPosition(x, y);
            if (other == nullptr || other->columnSpan != 1)
                return false;
        }
        return true;
    };
    const auto cornerFree = [&](std::int32_t x, std::int32_t y) {
        const Cell* corner = CellAtPosition(x, y);
        return corner != nullptr && corner->columnSpan == 1 && corner->rowSpan == 1;
    };
    const auto grow = [&record](std::int32_t x, std::int32_t y) {
        record.expandable = true;
        record.expandColumn = x;
        record.expandRow = y;
    };

    const bool belowFree = rowFree(belowExists, r + h);
    const bool aboveFree = rowFree(aboveExists, r - 1);
    const bool rightFree = columnFree(rightExists, c + w);
    const bool leftFree = columnFree(leftExists, c - 1);
    if (belowFree && rightFree && cornerFree(c + w, r + h)) {
        grow(c, r);
        return;
    }
    if (aboveFree && rightFree && cornerFree(c + w, r - 1)) {
        grow(c, r - 1);
        return;
    }
    if (belowFree && leftFree && cornerFree(c - 1, r + h)) {
        grow(c - 1, r);
        return;
    }
    if (aboveFree && leftFree && cornerFree(c - 1, r - 1)) {
        grow(c - 1, r - 1);
        return;
    }

    // No free block: the cell still grows towards any side there is, breaking up the spans it
    // meets; a coordinate whose side does not exist keeps its last value.
    bool left = false;
    bool up = false;
    if (leftExists) {
        left = up = true;
    } else if (belowExists) {
        left = true;
    } else if (aboveExists) {
        up = true;
    } else if (!rightExists) {
        return;
    }
    record.expandable = true;
    if (left ? leftExists : rightExists)
        record.expandColumn = left ? c - 1 : c;
    if (up ? aboveExists : belowExists)
        record.expandRow = up ? r - 1 : r;
}

void CMultipleViewPane::UpdateSpanState()
{
    m_hasSpannedCell = false;
    m_maximizedCell = -1;
    for (std::size_t i = 0; i < m_cells.size(); ++i) {
        const auto index = static_cast<std::int32_t>(i);
        ComputeExpandAnchor(index);
        const Cell& cell = m_cells[i];
        if (cell.columnSpan > 1 || cell.rowSpan > 1)
            m_hasSpannedCell = true;
        if (m_hasSpannedCell && m_cells.size() > 1 && cell.columnSpan == m_columns && cell.rowSpan == m_rows)
            m_maximizedCell = index;
    }
}

bool CMultipleViewPane::IsCellExpandable(std::int32_t cell) const
{
    cell = ResolveSpanCell(cell);
    return cell != -1 && m_cells[static_cast<std::size_t>(cell)].expandable;
}

void CMultipleViewPane::ExpandCell(std::int32_t cell, bool redraw, bool repeat)
{
    cell = ResolveSpanCell(cell);
    if (cell == -1 || !m_cells[static_cast<std::size_t>(cell)].expandable)
        return;
    // Every step grows the block by a row or a column, so the grid's size bounds the steps even
    // where the flags are not recomputed between them.
    const std::int32_t maxSteps = m_columns + m_rows;
    for (std::int32_t step = 0; step < maxSteps; ++step) {
        Cell& record = m_cells[static_cast<std::size_t>(cell)];
        record.column = record.expandColumn;
        record.row = record.expandRow;
        if (record.column + record.columnSpan < m_columns)
            ++record.columnSpan;
        if (record.row + record.rowSpan < m_rows)
            ++record.rowSpan;
        const std::int32_t left = record.column;
        const std::int32_t top = record.row;
        const std::int32_t right = record.column + record.columnSpan;
        const std::int32_t bottom = record.row + record.rowSpan;
        for (std::int32_t y = top; y < bottom; ++y) {
            for (std::int32_t x = left; x < right; ++x) {
                Cell* other = CellAtPosition(x, y);
                if (other == nullptr || other == &m_cells[static_cast<std::size_t>(cell)])
                    continue;
                const auto otherIndex = static_cast<std::int32_t>(other - m_cells.data());
                // Shrinking ends at 1 x 1, so both loops end.
                while (other->columnSpan > 1 || other->rowSpan > 1)
                    ShrinkCell(otherIndex, false);
                while (other->spannedBy != -1 && other->spannedBy != cell) {
                    const Cell& cover = m_cells[static_cast<std::size_t>(other->spannedBy)];
                    if (cover.columnSpan + cover.rowSpan <= 2)
                        break;
                    ShrinkCell(other->spannedBy, false);
                }
                other->columnSpan = 0;
                other->rowSpan = 0;
                other->spannedBy = cell;
                if (otherIndex == m_selectedCell)
                    SelectView(cell);
            }
        }
        if (redraw)
            UpdateSpanState();
        if (!repeat || !m_cells[static_cast<std::size_t>(cell)].expandable)
            break;
    }
    if (redraw)
        RedrawViews(true);
}

void CMultipleViewPane::ShrinkCell(std::int32_t cell, bool redraw)
{
    cell = ResolveSpanCell(cell);
    if (cell == -1)
        return;
    Cell& record = m_cells[static_cast<std::size_t>(cell)];
    // A 1 x 1 cell has nothing to give back, and a covered one no block of its own.
    if ((record.columnSpan == 1 && record.rowSpan == 1) || record.IsCovered())
        return;
    const auto forBlock = [this, cell](const Cell& block, auto&& action) {
        for (std::int32_t y = block.row; y < block.row + block.rowSpan; ++y) {
            for (std::int32_t x = block.column; x < block.column + block.columnSpan; ++x) {
                Cell* other = CellAtPosition(x, y);
                if (other != nullptr && other != &m_cells[static_cast<std::size_t>(cell)])
                    action(*other);
            }
        }
    };
    forBlock(record, [](Cell& other) {
        other.columnSpan = 1;
        other.rowSpan = 1;
        other.spannedBy = -1;
    });
    if (record.row < record.homeRow && record.column < record.homeColumn) {
        ++record.row;
        ++record.column;
    } else if (record.row < record.homeRow) {
        ++record.row;
    } else if (record.column < record.homeColumn) {
        ++record.column;
    }
    if (record.columnSpan > record.rowSpan) {
        --record.columnSpan;
    } else if (record.columnSpan < record.rowSpan) {
        --record.rowSpan;
    } else {
        --record.columnSpan;
        --record.rowSpan;
    }
    // Stepping towards home along the side whose span stays would push the block past the grid's
    // far edge (a 3 x 2 block shrinking to 2 x 2 from the bottom row); it stays inside instead,
    // which still holds the home position.
    record.column = std::min(record.column, m_columns - record.columnSpan);
    record.row = std::min(record.row, m_rows - record.rowSpan);
    forBlock(record, [cell](Cell& other) {
        other.columnSpan = 0;
        other.rowSpan = 0;
        other.spannedBy = cell;
    });
    if (redraw) {
        RedrawViews(true);
        UpdateSpanState();
    }
}

void CMultipleViewPane::ResetCellSpans()
{
    for (Cell& cell : m_cells) {
        cell.column = cell.homeColumn;
        cell.row = cell.homeRow;
        cell.columnSpan = 1;
        cell.rowSpan = 1;
        cell.spannedBy = -1;
    }
    UpdateSpanState();
    RedrawViews(true);
}

#pragma once
// Where the selected cell of a pane goes when its grid is rebuilt: it keeps its column and row
// as far as the new grid has them.
#include <algorithm>
#include <cstdint>

// -1 when nothing was selected or the old grid had no columns; otherwise the cell of the new
// grid at the old column and row, each held to the new grid's last one.
inline std::int32_t CarriedSelection(std::int32_t selected, std::int32_t oldColumns, std::int32_t newColumns,
                                     std::int32_t newRows)
{
    if (selected == -1 || oldColumns <= 0 || newColumns <= 0 || newRows <= 0)
        return -1;
    const std::int32_t row = selected / oldColumns;
    const std::int32_t column = selected % oldColumns;
    return newColumns * std::min(row, newRows - 1) + std::min(column, newColumns - 1);
}

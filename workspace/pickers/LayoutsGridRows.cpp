#include "workspace/pickers/LayoutsGridRows.h"

#include <algorithm>

namespace pickers {

std::vector<LayoutsGridRowSpan> SplitLayoutsGridRows(const std::vector<LayoutsGridButtonSize>& buttons,
                                                     std::int32_t maxRowWidth)
{
    std::vector<LayoutsGridRowSpan> rows;
    std::int64_t width = 0;
    std::int32_t height = 0;
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        const LayoutsGridButtonSize& button = buttons[i];
        width += static_cast<std::int64_t>(button.width) + 2;
        height = std::max(height, button.height + 2);
        if (rows.empty() || (maxRowWidth >= 0 && width > maxRowWidth)) {
            rows.push_back({i, 0, 0, 0});
            width = static_cast<std::int64_t>(button.width) + 2;
            height = button.height + 2;
        }
        LayoutsGridRowSpan& row = rows.back();
        ++row.count;
        row.width = static_cast<std::int32_t>(width);
        row.height = height;
    }
    return rows;
}

std::int32_t ScrolledFirstRow(std::int32_t first, std::int32_t delta, std::int32_t rowCount, std::int32_t shownRows)
{
    if (first == -1)
        return -1;
    std::int64_t row = static_cast<std::int64_t>(first) + delta;
    const std::int64_t lastPosition = static_cast<std::int64_t>(rowCount) - shownRows;
    if (row > lastPosition)
        return -1;
    row = std::max<std::int64_t>(row, 0);
    if (row >= rowCount || row == first)
        return -1;
    return static_cast<std::int32_t>(row);
}

}

#include "workspace/pickers/PreviewRowHeights.h"

#include <algorithm>
#include <cstddef>

void SpreadRowDifference(std::vector<std::int32_t>& rowPixels, const std::vector<bool>& filled, std::int32_t& sum,
                         std::int32_t availableHeight)
{
    if (sum == availableHeight || rowPixels.empty() || filled.size() != rowPixels.size())
        return;
    if (std::count(filled.begin(), filled.end(), true) == 1) {
        const auto first = static_cast<std::size_t>(std::find(filled.begin(), filled.end(), true) - filled.begin());
        rowPixels[first] += availableHeight - sum;
        sum = availableHeight;
        return;
    }
    // When every row has rounded to 0 (more rows than the height has room for with their gaps)
    // there is no row to take a pixel, and the search for one must not start.
    const auto hasPixels = [&rowPixels] {
        return std::any_of(rowPixels.begin(), rowPixels.end(), [](std::int32_t px) { return px != 0; });
    };
    const std::size_t count = rowPixels.size();
    std::size_t index = 0;
    while (sum != availableHeight && hasPixels()) {
        const std::int32_t step = sum < availableHeight ? 1 : -1;
        index = (index + 1) % count;
        while (rowPixels[index] == 0)
            index = (index + 1) % count;
        rowPixels[index] += step;
        sum += step;
        index = (index + 1) % count;
    }
}

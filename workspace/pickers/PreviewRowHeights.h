#pragma once
// How a layout preview gives its rows of screens the height it has: the rows' rounded pixel
// heights are corrected until, with the gaps between them, they fill it.
#include <cstdint>
#include <vector>

// `rowPixels` holds a rounded height per monitor row (0 for an empty row), `filled` which rows
// hold screens, and `sum` the heights' total with the gaps. With one filled row that row takes
// the whole difference to `availableHeight`; with more, pixels go one at a time to every second
// row that has any, starting at row 1. Stops when no row has pixels left to adjust.
void SpreadRowDifference(std::vector<std::int32_t>& rowPixels, const std::vector<bool>& filled, std::int32_t& sum,
                         std::int32_t availableHeight);

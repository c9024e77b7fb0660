#pragma once
// How the layout grid puts its buttons into rows: in order, left to right, each button with a
// two-pixel allowance, a new row when the next button would pass the widest a row may be. A
// button wider than that still gets a row of its own.
#include <cstdint>
#include <vector>

namespace pickers {

struct LayoutsGridButtonSize {
    std::int32_t width = 0;
    std::int32_t height = 0;
};

struct LayoutsGridRowSpan {
    std::size_t first = 0;   // index of the row's first button
    std::size_t count = 0;   // its buttons
    std::int32_t width = 0;  // sum of button width + 2
    std::int32_t height = 0; // largest button height + 2
};

// `maxRowWidth` negative: no limit.
std::vector<LayoutsGridRowSpan> SplitLayoutsGridRows(const std::vector<LayoutsGridButtonSize>& buttons,
                                                     std::int32_t maxRowWidth);

// The first row after scrolling `first` by `delta` rows over `rowCount` rows of which `shownRows`
// are shown; -1 when nothing changes (no rows built, past the last scroll position, or already
// there). Negative results are taken as row 0.
std::int32_t ScrolledFirstRow(std::int32_t first, std::int32_t delta, std::int32_t rowCount, std::int32_t shownRows);
}

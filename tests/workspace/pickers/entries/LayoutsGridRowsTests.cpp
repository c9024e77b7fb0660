// The layout grid's rows and scrolling, over button sizes.
#include "workspace/pickers/LayoutsGridRows.h"

#include <gtest/gtest.h>

#include <vector>

namespace layouts_grid_rows_tests {

using pickers::LayoutsGridButtonSize;

// Reduces the rows to their button counts, so a case can state the split as a plain list.
std::vector<std::size_t> RowCounts(const std::vector<pickers::LayoutsGridRowSpan>& rows)
{
    std::vector<std::size_t> counts;
    for (const auto& row : rows)
        counts.push_back(row.count);
    return counts;
}

// A button takes two pixels more than its own width: 96 counts as 98, two make 196 and a third
// would make 294, too much for 250. A button wider than the limit still gets a row, alone, and a
// limit of -1 puts all five in one row of 490.
TEST(LayoutsGridRows, ButtonsFillRowsUpToTheWidestARowMayBe)
{
    const std::vector<LayoutsGridButtonSize> five(5, LayoutsGridButtonSize{96, 110});
    const struct {
        const char* name;
        std::vector<LayoutsGridButtonSize> buttons;
        std::int32_t maxWidth;
        std::vector<std::size_t> counts;
        std::vector<std::int32_t> widths;
    } cases[] = {
        {"five of 96 in 250", five, 250, {2, 2, 1}, {196, 196, 98}},
        {"exactly two fit", five, 196, {2, 2, 1}, {196, 196, 98}},
        {"one pixel short of two", five, 195, {1, 1, 1, 1, 1}, {98, 98, 98, 98, 98}},
        {"no limit", five, -1, {5}, {490}},
        {"a wide button alone in its row", {{96, 110}, {300, 110}, {96, 110}}, 250, {1, 1, 1}, {98, 302, 98}},
        {"a wide first button", {{300, 110}, {96, 110}, {96, 110}}, 250, {1, 2}, {302, 196}},
        {"no buttons", {}, 250, {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto rows = pickers::SplitLayoutsGridRows(c.buttons, c.maxWidth);
        EXPECT_EQ(RowCounts(rows), c.counts);
        std::vector<std::int32_t> widths;
        for (const auto& row : rows)
            widths.push_back(row.width);
        EXPECT_EQ(widths, c.widths);
    }
}

// Two buttons fill 196 of the 200 pixels and the third starts a new row. The same two pixels are
// added to the height: 120 gives 122 and 60 gives 62.
TEST(LayoutsGridRows, ARowIsAsHighAsItsHighestButton)
{
    const auto rows = pickers::SplitLayoutsGridRows({{96, 80}, {96, 120}, {96, 60}}, 200);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].height, 122);
    EXPECT_EQ(rows[1].height, 62);
}

// The last position is rows minus shown, so 5 rows with 2 shown end at 3. A move above the top
// stops at row 0, as 2 - 5 does, but a move past the end is refused with -1 and not shortened: 0 +
// 4 gives -1, not 3. The result is also -1 when the position would not change.
TEST(LayoutsGridRows, ScrollingStaysWithinTheScrollPositions)
{
    const struct {
        const char* name;
        std::int32_t first, delta, rows, shown, expected;
    } cases[] = {
        {"+1 at the last position", 2, 1, 3, 1, -1}, {"+1 before it", 1, 1, 3, 1, 2},
        {"-5 from row 2", 2, -5, 3, 1, 0},           {"-1 at row 0", 0, -1, 3, 1, -1},
        {"rows not built", -1, 1, 3, 1, -1},         {"all rows shown", 0, 1, 3, 3, -1},
        {"two shown of five", 0, 3, 5, 2, 3},        {"two shown of five, past the end", 0, 4, 5, 2, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(pickers::ScrolledFirstRow(c.first, c.delta, c.rows, c.shown), c.expected);
    }
}

}

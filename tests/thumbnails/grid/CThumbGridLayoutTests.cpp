// Which items of a grid get cells and how the cells are laid out: image modes over groups, the
// layout of the strip the block offers, the display-items button, cell rectangles and hit tests.
// Cells are 66 pixels: "ThumbnailsSize" 64 at interface scale 1, plus 2.
#include "tests/thumbnails/grid/GridTestItems.h"

#include <gmock/gmock.h>

#include <climits>

namespace gridtest {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

TEST(CThumbGridCellOrder, ImageModesPickTheirItemsInEachGroup)
{
    struct Case {
        const char* name;
        int mode;
        std::vector<int> groups;
        std::vector<int> cells;
    };
    const Case cases[] = {
        {"FirstMiddle over 2 items shows both", 11, {2}, {0, 1}},
        {"FirstMiddleLast over 1 item shows one", 0, {1}, {0}},
        {"FirstMiddleLast over 10 items", 0, {10}, {0, 5, 9}},
        {"FirstMiddleLast per group", 0, {4, 6}, {0, 2, 3, 4, 7, 9}},
        {"First", -1, {3, 2}, {0, 3}},
        {"Middle of 10 items and of 1 item", 12, {10, 1}, {5, 10}},
        {"All", 1, {3, 2}, {0, 1, 2, 3, 4}},
        {"OneOf3 starts each group anew", 3, {7, 3}, {0, 3, 6, 7}},
        {"OneOf10", 10, {10}, {0}},
        // Out of the table: a stride from 2 up, every item below -1.
        {"a stride of 13", 13, {30}, {0, 13, 26}},
        {"the largest stride shows only the first", INT_MAX, {10}, {0}},
        {"below First counts as All", -7, {3}, {0, 1, 2}},
        {"the lowest value counts as All", INT_MIN, {2}, {0, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const GridPtr grid = MakeGrid(c.mode);
        int count = 0;
        CThumbGrid::GroupEnds ends;
        for (const int size : c.groups)
            ends.push_back((count += size) - 1);
        Fill(*grid, CountedItems(count), ends);
        EXPECT_EQ(grid->BuildCellOrder(), static_cast<int>(c.cells.size()));
        EXPECT_THAT(CellItems(*grid), ElementsAreArray(c.cells));
        // Both maps agree: every item has the cell whose item it is, or none.
        for (int item = 0; item < count; ++item) {
            const int cell = grid->GetItemCell(item);
            if (cell >= 0)
                EXPECT_EQ(grid->GetCellItem(cell), item);
            else
                EXPECT_EQ(std::count(c.cells.begin(), c.cells.end(), item), 0) << item;
        }
    }
}

TEST(CThumbGridCellOrder, AGroupLedByAWaveformShowsAllItsItemsWhateverTheMode)
{
    const GridPtr grid = MakeGrid(CThumbGrid::kImageModeFirst);
    CThumbGrid::ItemList items{Counted(0), Counted(1), Waveform(), Waveform(), Waveform(), Counted(2)};
    Fill(*grid, items, GroupsOf({2, 3, 1}));
    EXPECT_EQ(grid->BuildCellOrder(), 5);
    EXPECT_THAT(CellItems(*grid), ElementsAre(0, 2, 3, 4, 5));
}

TEST(CThumbGridCellOrder, ItemsOfNoGroupGetNoCell)
{
    const GridPtr grid = MakeGrid(CThumbGrid::kImageModeAll);
    Fill(*grid, CountedItems(5), GroupsOf({3}));
    EXPECT_EQ(grid->BuildCellOrder(), 3);
    EXPECT_EQ(grid->GetItemCell(3), -1);
    EXPECT_EQ(grid->GetItemCell(4), -1);
}

TEST(CThumbGridImageMode, GridsOfWaveformsKeyObjectsOrASubKindShowAll)
{
    struct Case {
        std::int32_t kind;
        std::int32_t subKind;
        int stored;
    };
    const Case cases[] = {
        {CThumbGridInfo::kSeriesGrid, CThumbGridInfo::kNoSubKind, 0},
        {CThumbGridInfo::kAllImagesGrid, CThumbGridInfo::kNoSubKind, 0},
        {CThumbGridInfo::kWaveformsGrid, CThumbGridInfo::kNoSubKind, 1},
        {CThumbGridInfo::kKeyObjectGrid, CThumbGridInfo::kNoSubKind, 1},
        {CThumbGridInfo::kSeriesGrid, 1, 1},
        {CThumbGridInfo::kOtherObjectsGrid, 3, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << c.kind << ", sub-kind " << c.subKind);
        const GridPtr grid = MakeGrid(CThumbGrid::kImageModeAll, c.kind, c.subKind);
        grid->SetImageMode(CThumbGrid::kImageModeFirstMiddleLast);
        EXPECT_EQ(grid->GetImageMode(), c.stored);
    }
}

TEST(CThumbGridImageMode, NamesFollowTheTableAndEverythingElseIsInvalid)
{
    EXPECT_STREQ(GetImageModeName(-1), "First");
    EXPECT_STREQ(GetImageModeName(0), "FirstMiddleLast");
    EXPECT_STREQ(GetImageModeName(1), "All");
    EXPECT_STREQ(GetImageModeName(2), "OneOf2");
    EXPECT_STREQ(GetImageModeName(10), "OneOf10");
    EXPECT_STREQ(GetImageModeName(11), "FirstMiddle");
    EXPECT_STREQ(GetImageModeName(12), "Middle");
    for (const int mode : {-7, -2, 13, INT_MAX, INT_MIN})
        EXPECT_STREQ(GetImageModeName(mode), "Invalid") << mode;
}

// --- Layout --------------------------------------------------------------------------------------

struct LayoutCase {
    const char* name;
    bool rowsGrow;
    int mode;
    std::vector<int> groups;
    RECT strip; // as the block offers it
    int rows, columns, cellSize;
    RECT laidOut; // the strip afterwards
    RECT button;  // unscrolled
};

class CThumbGridLayout : public ::testing::Test {
protected:
    static GridPtr LaidOut(const LayoutCase& c, RECT& strip)
    {
        GridPtr grid = MakeGrid(c.mode);
        int count = 0;
        CThumbGrid::GroupEnds ends;
        for (const int size : c.groups)
            ends.push_back((count += size) - 1);
        Fill(*grid, CountedItems(count), ends);
        strip = c.strip;
        grid->Layout(strip, c.rowsGrow);
        grid->SetColumnMajor(!c.rowsGrow);
        return grid;
    }

    UnitScale scale;
};

TEST_F(CThumbGridLayout, RowsColumnsCellSizeStripAndButton)
{
    const LayoutCase cases[] = {
        // 7 cells in 200 pixels: 3 columns of 66, 3 rows, 198 wide, the bottom 3 x 66 + 4 lower.
        {"all of 7 items", true, 1, {7}, {0, 10, 200, 10}, 3, 3, 66, {0, 10, 198, 212}, {}},
        // FirstMiddle of [3, 3, 1]: 5 cells of 7 items; the button takes the first free cell.
        {"button in the last row",
         true,
         11,
         {3, 3, 1},
         {0, 0, 200, 0},
         2,
         3,
         66,
         {0, 0, 198, 136},
         {132, 116, 148, 132}},
        // 6 cells fill both rows: the button goes below them and the strip grows by it.
        {"button below full rows", true, 11, {3, 3, 3}, {0, 0, 200, 0}, 2, 3, 66, {0, 0, 198, 152}, {0, 132, 16, 148}},
        {"button in the last column",
         false,
         11,
         {3, 3, 1},
         {0, 0, 0, 200},
         3,
         2,
         66,
         {0, 0, 136, 198},
         {116, 132, 132, 148}},
        {"button beside full columns",
         false,
         11,
         {3, 3, 3},
         {0, 0, 0, 200},
         3,
         2,
         66,
         {0, 0, 152, 198},
         {132, 182, 148, 198}},
        // 1000 cells one column wide: 66-pixel cells would make 66004 pixels, 33-pixel ones fit.
        {"retried at half the size", true, 1, {1000}, {0, 0, 66, 0}, 500, 2, 33, {0, 0, 66, 16504}, {}},
        // At the smallest side of 3 a column of 10000 cells still fits (30004 pixels).
        {"retried down to the smallest side", true, 1, {10000}, {0, 0, 3, 0}, 10000, 1, 3, {0, 0, 3, 30004}, {}},
    };
    for (const LayoutCase& c : cases) {
        SCOPED_TRACE(c.name);
        RECT strip;
        const GridPtr grid = LaidOut(c, strip);
        EXPECT_EQ(grid->GetRows(), c.rows);
        EXPECT_EQ(grid->GetColumns(), c.columns);
        EXPECT_EQ(grid->GetCellSize(), c.cellSize);
        EXPECT_EQ(strip, c.laidOut);
        RECT button;
        EXPECT_EQ(*grid->GetDisplayItemsButtonRect(button), c.button);
    }
}

TEST_F(CThumbGridLayout, AGridThatCannotFitEvenAtTheSmallestSideGetsNoLayout)
{
    // Every second of 22000 items: 11000 cells of 3 pixels in one column need 33004 pixels; the
    // layout gives up rather than shrinking the cells for ever, and offers no button.
    const LayoutCase c{"too many", true, 2, {22000}, {0, 5, 3, 5}, 0, 0, 0, {0, 5, 3, 5}, {}};
    RECT strip;
    const GridPtr grid = LaidOut(c, strip);
    EXPECT_EQ(grid->GetRows(), 0);
    EXPECT_EQ(grid->GetColumns(), 0);
    EXPECT_EQ(grid->GetCellSize(), 0);
    EXPECT_EQ(grid->GetShownCount(), 0);
    EXPECT_EQ(strip, c.strip);
    RECT button;
    EXPECT_EQ(*grid->GetDisplayItemsButtonRect(button), RECT{});
    EXPECT_EQ(grid->HitTest(POINT{1, 1}), -1);
}

TEST_F(CThumbGridLayout, AStripWiderThanTheLimitGetsNoLayout)
{
    const LayoutCase c{"wide", true, 1, {4}, {0, 0, 32001, 0}, 0, 0, 0, {0, 0, 32001, 0}, {}};
    RECT strip;
    const GridPtr grid = LaidOut(c, strip);
    EXPECT_EQ(grid->GetCellSize(), 0);
    EXPECT_EQ(strip, c.strip);
}

TEST_F(CThumbGridLayout, AnEmptiedGridHasNoCellsNoHitsAndNoButton)
{
    const LayoutCase c{"with button", true, 11, {3, 3, 1}, {0, 0, 200, 0}, 2, 3, 66, {}, {}};
    RECT strip;
    const GridPtr grid = LaidOut(c, strip);
    RECT button;
    ASSERT_NE(*grid->GetDisplayItemsButtonRect(button), RECT{});

    CThumbGrid::ItemList none;
    CThumbGrid::GroupEnds noEnds;
    grid->SetItems(none, noEnds);
    strip = RECT{0, 0, 200, 0};
    grid->Layout(strip, true);
    EXPECT_EQ(grid->GetRows(), 0);
    EXPECT_EQ(grid->GetColumns(), 0);
    EXPECT_EQ(grid->GetCellSize(), 0);
    EXPECT_EQ(strip, (RECT{0, 0, 200, 0}));
    EXPECT_EQ(*grid->GetDisplayItemsButtonRect(button), RECT{});
    for (const POINT point : {POINT{0, 0}, POINT{10, 10}, POINT{140, 120}, POINT{-1, 5}})
        EXPECT_EQ(grid->HitTest(point), -1);
}

TEST_F(CThumbGridLayout, CellRectanglesAndHitTestsAgreeInBothOrientations)
{
    // FirstMiddleLast of [4, 6]: items 0, 2, 3, 4, 7, 9 in cells 0 to 5.
    for (const bool rowsGrow : {true, false}) {
        SCOPED_TRACE(rowsGrow ? "row-major" : "column-major");
        const LayoutCase c{"", rowsGrow, 0, {4, 6}, rowsGrow ? RECT{0, 0, 140, 0} : RECT{0, 0, 0, 140},
                           0,  0,        0, {},     {}};
        RECT strip;
        const GridPtr grid = LaidOut(c, strip);
        ASSERT_EQ(grid->GetCellSize(), 66);
        grid->SetScrollOffset(20);
        // Cell 3 (item 4): row 1, column 1 along the rows; column 1, row 1 down the columns.
        RECT cell;
        ASSERT_TRUE(grid->GetItemRect(4, cell));
        EXPECT_EQ(cell, (rowsGrow ? RECT{66, 46, 132, 112} : RECT{46, 66, 112, 132}));
        // Cell 5 (item 9): third row, second column; or third column, second row.
        ASSERT_TRUE(grid->GetItemRect(9, cell));
        EXPECT_EQ(cell, (rowsGrow ? RECT{66, 112, 132, 178} : RECT{112, 66, 178, 132}));
        for (const int item : {0, 2, 3, 4, 7, 9}) {
            ASSERT_TRUE(grid->GetItemRect(item, cell)) << item;
            EXPECT_EQ(grid->HitTest(POINT{cell.left, cell.top}), item);
            EXPECT_EQ(grid->HitTest(POINT{cell.right - 1, cell.bottom - 1}), item);
        }
        // Items without a cell, indices outside the items, and points above the first cell or
        // beyond the last one.
        for (const int item : {1, 5, 8, -1, 10}) {
            EXPECT_FALSE(grid->GetItemRect(item, cell)) << item;
            EXPECT_EQ(cell, RECT{});
        }
        const POINT beyond = rowsGrow ? POINT{70, 180} : POINT{180, 70};
        EXPECT_EQ(grid->HitTest(beyond), -1);
        EXPECT_EQ(grid->HitTest(rowsGrow ? POINT{5, -21} : POINT{-21, 5}), -1);
    }
}

TEST_F(CThumbGridLayout, TheButtonMovesWithTheScrollOffsetAlongTheGrowthAxis)
{
    const LayoutCase c{"", true, 11, {3, 3, 1}, {0, 0, 200, 0}, 0, 0, 0, {}, {}};
    RECT strip;
    const GridPtr grid = LaidOut(c, strip);
    grid->SetScrollOffset(30);
    RECT button;
    EXPECT_EQ(*grid->GetDisplayItemsButtonRect(button), (RECT{132, 86, 148, 102}));
    grid->SetColumnMajor(true);
    EXPECT_EQ(*grid->GetDisplayItemsButtonRect(button), (RECT{102, 116, 118, 132}));
}

TEST_F(CThumbGridLayout, ANewCellSideForgetsWhichCellsWereDrawn)
{
    const LayoutCase c{"", true, 1, {4}, {0, 0, 200, 0}, 0, 0, 0, {}, {}};
    RECT strip;
    const GridPtr grid = LaidOut(c, strip);
    grid->SetGridSize(2, 2, 66);
    grid->SetGridSize(2, 2, 40);
    for (int item = 0; item < 4; ++item)
        EXPECT_FALSE(grid->IsDrawn(item));
}

}
}

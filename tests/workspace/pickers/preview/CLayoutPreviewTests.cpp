// The layout preview's geometry worked by hand: the screen arrangement (unit, shrink factor,
// row distribution, centring), the items it makes of screens, splits and view grids, the
// view-kind labels and criteria flags it draws, CalcRects' outer rectangle and the
// proportional distribution; and what it makes of damaged layouts.
#include "platform/mfc/core/CRect.h"
#include "tests/platform/mfc/DrawingTestSupport.h"
#include "tests/workspace/pickers/preview/PreviewLayouts.h"
#include "workspace/layouts/Layouts.h"
#include "workspace/pickers/CLayoutPreview.h"
#include "workspace/pickers/PreviewRowHeights.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace {

using previewtest::ItemsOfType;
using previewtest::OpenPreview;
using previewtest::ScreenSpec;
using Sides = std::array<LONG, 4>;

Sides SidesOf(const RECT& rect)
{
    return Sides{rect.left, rect.top, rect.right, rect.bottom};
}

struct Arranged {
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::vector<std::vector<RECT>> lists;
};

Arranged Arrange(const CLayoutPreview& preview, std::int32_t availableWidth, std::int32_t availableHeight)
{
    Arranged arranged;
    preview.ArrangeScreens(arranged.width, arranged.height, availableWidth, availableHeight, &arranged.lists);
    return arranged;
}

// The preview's edge cases, each worked by hand from the arrangement's steps with the default
// spacings of 1 pixel.
TEST(LayoutPreview, EdgeCasesOfTheArrangementAndTheItems)
{
    struct Case {
        const char* what;
        void (*check)();
    };
    const Case cases[] = {
        {"two 16:9 screens in 200 x 60: u = 106.67, f = 199 / 213, 100 x 56 each, W = 201, H = 60",
         [] {
             const auto layout = previewtest::ScreensLayout({{1, 1, 1.0, 0.5625}, {2, 1, 1.0, 0.5625}});
             OpenPreview preview(layout.get());
             const Arranged arranged = Arrange(preview, 200, 60);
             EXPECT_EQ(arranged.width, 201);
             EXPECT_EQ(arranged.height, 60);
             ASSERT_EQ(arranged.lists.size(), 3U);
             ASSERT_EQ(arranged.lists[1].size(), 2U);
             EXPECT_EQ(SidesOf(arranged.lists[1][1]), (Sides{0, 2, 100, 58})) << "centred 2 pixels from the top";
             EXPECT_EQ(SidesOf(arranged.lists[2][1]), (Sides{101, 2, 201, 58}));
             // Centred in the preview rectangle with an offset of -1 / 2 = 0; items one pixel in.
             preview.SetPreviewRect(RECT{0, 0, 200, 60});
             preview.RecalcItems();
             const auto screens = ItemsOfType(preview, CLayoutPreview::kScreenItem);
             ASSERT_EQ(screens.size(), 2U);
             EXPECT_EQ(SidesOf(screens[0].rect), (Sides{1, 3, 99, 57}));
             EXPECT_EQ(SidesOf(screens[1].rect), (Sides{102, 3, 200, 57}));
             ASSERT_EQ(preview.GetScreens().size(), 2U) << "one row of distinct positions can be reordered";
             EXPECT_EQ(preview.GetScreens()[0].screenIndex, 0);
             EXPECT_EQ(preview.GetScreens()[1].position, 2);
         }},
        {"rows 1 to 3 of 20 pixels into 64: rows 1 and 3 get the two pixels",
         [] {
             std::vector<std::int32_t> rows{0, 20, 20, 20};
             std::int32_t sum = 62;
             SpreadRowDifference(rows, {false, true, true, true}, sum, 64);
             EXPECT_EQ(rows, (std::vector<std::int32_t>{0, 21, 20, 21}));
             EXPECT_EQ(sum, 64);
         }},
        {"rows 0 to 2 of 20 pixels into 64: rows 1 and 0 get them",
         [] {
             std::vector<std::int32_t> rows{20, 20, 20};
             std::int32_t sum = 62;
             SpreadRowDifference(rows, {true, true, true}, sum, 64);
             EXPECT_EQ(rows, (std::vector<std::int32_t>{21, 21, 20}));
             EXPECT_EQ(sum, 64);
         }},
        {"three rows drawn fill the height exactly",
         [] {
             const auto layout = previewtest::ScreensLayout({{1, 1, 1.0, 1.0}, {1, 2, 1.0, 1.0}, {1, 3, 1.0, 1.0}});
             const OpenPreview preview(layout.get());
             const Arranged arranged = Arrange(preview, 0, 64);
             EXPECT_EQ(arranged.height, 64);
             const LONG heights[] = {arranged.lists[1][1].bottom - arranged.lists[1][1].top,
                                     arranged.lists[1][2].bottom - arranged.lists[1][2].top,
                                     arranged.lists[1][3].bottom - arranged.lists[1][3].top};
             EXPECT_EQ(heights[0] + heights[1] + heights[2] + 2, 64);
         }},
        {"a screen of kind 2 takes no column and is not drawn",
         [] {
             const auto layout =
                 previewtest::ScreensLayout({{1, 1, 1.0, 1.0}, {2, 1, 1.0, 1.0, Layouts::SCREEN::kNoWorkingAreaKind}});
             OpenPreview preview(layout.get());
             const Arranged arranged = Arrange(preview, 200, 60);
             EXPECT_EQ(arranged.lists.size(), 2U) << "positions 0 and 1 only";
             EXPECT_EQ(arranged.width, 60);
             preview.SetPreviewRect(RECT{0, 0, 200, 60});
             preview.RecalcItems();
             EXPECT_EQ(ItemsOfType(preview, CLayoutPreview::kScreenItem).size(), 1U);
         }},
        {"two screens on one position: both drawn, no reordering list",
         [] {
             const auto layout = previewtest::ScreensLayout({{1, 1, 1.0, 1.0}, {1, 1, 1.0, 1.0}});
             OpenPreview preview(layout.get());
             preview.SetPreviewRect(RECT{0, 0, 100, 50});
             preview.RecalcItems();
             EXPECT_EQ(ItemsOfType(preview, CLayoutPreview::kScreenItem).size(), 2U);
             EXPECT_TRUE(preview.GetScreens().empty());
         }},
        {"screens on two monitor rows leave the list empty too",
         [] {
             const auto layout = previewtest::ScreensLayout({{1, 1, 1.0, 1.0}, {2, 2, 1.0, 1.0}});
             OpenPreview preview(layout.get());
             preview.SetPreviewRect(RECT{0, 0, 100, 50});
             preview.RecalcItems();
             EXPECT_EQ(ItemsOfType(preview, CLayoutPreview::kScreenItem).size(), 2U);
             EXPECT_TRUE(preview.GetScreens().empty());
         }},
        {"three split columns in 100 pixels: 0-33, 33-66, 66-100",
         [] {
             std::int32_t ids = 0;
             const auto layout = previewtest::OneScreenLayout(previewtest::ColumnSplit(ids, {0.3333, 0.6667, 1.0}));
             OpenPreview preview(layout.get());
             // A square of 104: the screen item is 102 wide and its tree area 100.
             preview.SetPreviewRect(RECT{0, 0, 104, 104});
             preview.RecalcItems();
             const auto segments = ItemsOfType(preview, CLayoutPreview::kSegmentItem);
             ASSERT_EQ(segments.size(), 3U);
             // The child pushed last is visited first: the right column comes first.
             EXPECT_EQ(SidesOf(segments[2].rect), (Sides{2, 2, 35, 102}));
             EXPECT_EQ(SidesOf(segments[1].rect), (Sides{35, 2, 68, 102}));
             EXPECT_EQ(SidesOf(segments[0].rect), (Sides{68, 2, 102, 102}));
         }},
        {"a 2 x 2 view grid in 101 x 51: columns 0-51 and 50-101, rows 0-26 and 25-51",
         [] {
             std::int32_t ids = 0;
             const auto leaf = previewtest::Leaf(ids, 2, 2);
             leaf->views[3]->pinned = 1;
             OpenPreview preview(nullptr);
             preview.AddViewCells(*leaf, RECT{0, 0, 101, 51});
             const auto cells = ItemsOfType(preview, CLayoutPreview::kViewCellItem);
             ASSERT_EQ(cells.size(), 4U);
             EXPECT_EQ(SidesOf(cells[0].rect), (Sides{0, 0, 51, 26}));
             EXPECT_EQ(SidesOf(cells[1].rect), (Sides{0, 25, 51, 51}));
             EXPECT_EQ(SidesOf(cells[2].rect), (Sides{50, 0, 101, 26}));
             EXPECT_EQ(SidesOf(cells[3].rect), (Sides{50, 25, 101, 51}));
             // Only the pinned view's cell carries its grid place in its slot.
             EXPECT_EQ(cells[3].slot.firstPosition, 1);
             EXPECT_EQ(cells[3].slot.secondPosition, 1);
             EXPECT_FALSE(cells[2].slot.HasPosition());
             EXPECT_EQ(cells[3].slot.number, leaf->id);
             EXPECT_EQ(cells[3].slot.index, leaf->groupIndex);
         }},
        {"CalcRects with bounds of zero width: the arrangement plus both margins",
         [] {
             const auto layout = previewtest::ScreensLayout({{1, 1, 1.0, 0.5}});
             OpenPreview preview(layout.get());
             RECT bounds{10, 0, 10, 60};
             preview.CalcRects(bounds, RECT{5, 0, 7, 10}, nullptr, nullptr, 0);
             // Available height 50: the screen is 100 x 50.
             EXPECT_EQ(SidesOf(preview.GetOuterRect()), (Sides{10, 0, 122, 60}));
             EXPECT_EQ(SidesOf(preview.GetPreviewRect()), (Sides{15, 0, 115, 50}));
             EXPECT_EQ(SidesOf(bounds), (Sides{10, 0, 122, 60}));
             EXPECT_TRUE(preview.IsDirty());
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.check();
    }
}

TEST(LayoutPreview, DistributeProportionallyCarriesTheRoundingForward)
{
    struct Case {
        const char* what;
        std::vector<std::int32_t> weights;
        std::int32_t total;
        std::vector<std::int32_t> expected;
    };
    const Case cases[] = {
        {"(1, 1, 1) to 10", {1, 1, 1}, 10, {3, 4, 3}},
        {"(100, 50) to 300", {100, 50}, 300, {200, 100}},
        {"an empty list is left unchanged", {}, 10, {}},
        {"weights summing to 0 share evenly, the last taking the rest", {0, 0, 0}, 10, {3, 3, 4}},
        {"weights that cancel out share evenly", {5, -5}, 9, {4, 5}},
        {"weights left that sum to 0 share what is left", {10, 0, 0}, 10, {10, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::int32_t> weights = c.weights;
        DistributeProportionally(weights, c.total);
        EXPECT_EQ(weights, c.expected);
    }
}

// Before, with every row rounded to 0 and the sum off the height, the search for a row to adjust
// went round for ever.
TEST(LayoutPreview, RowsThatAllRoundToZeroEndTheAdjustment)
{
    std::vector<std::int32_t> rows{0, 0, 0};
    std::int32_t sum = 2;
    SpreadRowDifference(rows, {true, true, true}, sum, 1);
    EXPECT_EQ(rows, (std::vector<std::int32_t>{0, 0, 0}));
    EXPECT_EQ(sum, 2);

    // Three monitor rows in a height of 1: their two gaps leave nothing for them.
    const auto layout = previewtest::ScreensLayout({{1, 0, 1.0, 1.0}, {1, 1, 1.0, 1.0}, {1, 2, 1.0, 1.0}});
    OpenPreview preview(layout.get());
    const Arranged arranged = Arrange(preview, 0, 1);
    EXPECT_EQ(arranged.lists.size(), 2U);
    preview.SetPreviewRect(RECT{0, 0, 50, 1});
    preview.RecalcItems();
    EXPECT_TRUE(preview.GetItems().empty()) << "no screen has room";
}

TEST(LayoutPreview, ViewKindLabelsAreDrawnOnlyWhereTheyFit)
{
    // One built-in screen with one curved-MPR view, drawn wide and then narrow.
    struct Case {
        const char* what;
        RECT preview;
        bool labelled;
    };
    const Case cases[] = {
        {"a 60-pixel cell shows \"CPR\"", RECT{0, 0, 60, 60}, true},
        {"a 12-pixel cell is too narrow for \"CPR\"", RECT{0, 0, 12, 12}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::int32_t ids = 0;
        auto layout = previewtest::OneScreenLayout(previewtest::Leaf(ids, 1, 1, 10));
        layout->builtIn = true;
        OpenPreview preview(layout.get());
        preview.SetPreviewRect(c.preview);
        mfctest::SurfaceDC target(c.preview.right, c.preview.bottom);
        preview.Draw(&target.dc);
        const auto cells = ItemsOfType(preview, CLayoutPreview::kViewCellItem);
        ASSERT_EQ(cells.size(), 1U);
        CRect inside(cells[0].rect);
        inside.DeflateRect(1, 1);
        const int black = target.surface.Count(RGB(0, 0, 0), inside);
        EXPECT_EQ(black < inside.Width() * inside.Height(), c.labelled) << "ink of the label inside the black cell";
    }
}

bool FlagsOneTwoFour(std::int32_t bit, const CHPSequenceID& /*slot*/, void* /*user*/)
{
    return bit == 1 || bit == 2 || bit == 4;
}

TEST(LayoutPreview, ThreeFlagsInATwelvePixelAreaWrapAfterTheSecond)
{
    OpenPreview preview(nullptr);
    preview.SetFlagCallback(nullptr, &FlagsOneTwoFour);
    std::vector<CLayoutPreview::FlagEntry> flags{{1, {}, 0}, {2, {}, 0}, {4, {}, 0}, {8, {}, 0}, {16, {}, 0}};
    // A cell of 18 pixels: 12 left inside the margins of 3.
    RECT cell{10, 20, 28, 50};
    ASSERT_TRUE(preview.DrawFlags(flags, cell, CHPSequenceID()));
    EXPECT_EQ(SidesOf(cell), (Sides{13, 23, 25, 47}));
    EXPECT_EQ(SidesOf(flags[0].rect), (Sides{13, 23, 17, 27}));
    EXPECT_EQ(SidesOf(flags[1].rect), (Sides{20, 23, 24, 27})) << "0 + 7 + 4 < 12";
    EXPECT_EQ(SidesOf(flags[2].rect), (Sides{13, 30, 17, 34})) << "7 + 7 + 4 >= 12 starts the next row";
    EXPECT_EQ(SidesOf(flags[3].rect), (Sides{0, 0, 0, 0}));

    // Drawn, the flags show their colours in the cell.
    std::int32_t ids = 0;
    const auto layout = previewtest::OneScreenLayout(previewtest::Leaf(ids));
    OpenPreview drawn(layout.get());
    drawn.SetFlagCallback(nullptr, &FlagsOneTwoFour);
    drawn.SetPreviewRect(RECT{0, 0, 40, 40});
    mfctest::SurfaceDC target(40, 40);
    drawn.Draw(&target.dc);
    const auto cells = ItemsOfType(drawn, CLayoutPreview::kViewCellItem);
    ASSERT_EQ(cells.size(), 1U);
    const POINT first{cells[0].rect.left + 1 + 3, cells[0].rect.top + 1 + 3};
    target.ExpectProbes({{first.x, first.y, RGB(0, 191, 255)},
                         {first.x + 7, first.y, RGB(255, 255, 0)},
                         {first.x + 14, first.y, RGB(255, 69, 0)}});
}

TEST(LayoutPreview, ItemsAreDrawnInTheirColoursWithScreensOverSegmentsOverCells)
{
    std::int32_t ids = 0;
    const auto layout = previewtest::OneScreenLayout(previewtest::Leaf(ids));
    OpenPreview preview(layout.get());
    preview.SetPreviewRect(RECT{0, 0, 40, 40});
    mfctest::SurfaceDC target(40, 40);
    preview.Draw(&target.dc);
    // Screen item (1, 1, 39, 39): outer frame, then inner white; the leaf's frame at 2 is hidden
    // by the inner frame, the cell's frame at 2 too, and black inside from 3.
    target.ExpectProbes({{0, 20, RGB(255, 255, 255)},
                         {1, 20, RGB(160, 160, 160)},
                         {2, 20, RGB(255, 255, 255)},
                         {3, 20, RGB(0, 0, 0)},
                         {20, 20, RGB(0, 0, 0)},
                         {38, 20, RGB(160, 160, 160)}});
    EXPECT_FALSE(preview.IsDirty());
    preview.Draw(nullptr); // nothing without a DC
}

// While the screen editor drags a screen, that screen's items are drawn moved with it and
// highlighted, the others plain, and cells without their frames; outside the control nothing
// moves.
TEST(LayoutPreview, ADraggedScreenIsDrawnMovedAndHighlighted)
{
    struct Case {
        const char* what;
        bool outside;
        std::vector<mfctest::Probe> probes;
    };
    const Case cases[] = {
        // The moved screen is drawn last, over the right one's left edge.
        {"inside: moved 10 to the right",
         false,
         {{11, 30, RGB(160, 160, 160)},
          {12, 30, RGB(255, 255, 255)},
          {1, 30, RGB(255, 255, 255)},
          {103, 30, RGB(0, 0, 0)},
          {198, 30, RGB(168, 168, 168)}}},
        {"outside: left in place",
         true,
         {{1, 30, RGB(160, 160, 160)}, {2, 30, RGB(255, 255, 255)}, {103, 30, RGB(168, 168, 168)}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto layout = previewtest::ScreensLayout({{1, 1, 1.0, 0.5625}, {2, 1, 1.0, 0.5625}});
        OpenPreview preview(layout.get());
        preview.SetPreviewRect(RECT{0, 0, 200, 60});
        preview.RecalcItems();
        ASSERT_EQ(preview.GetScreens().size(), 2U);
        preview.Drag(0, POINT{10, 0}, c.outside);
        mfctest::SurfaceDC target(220, 60);
        preview.Draw(&target.dc);
        target.ExpectProbes(c.probes);
    }
}

// Layouts read from damaged files: places far outside the monitor grid, sides that are not
// positive, grids without columns or with more children than cells, views far apart.
TEST(LayoutPreview, DamagedLayoutsAreDrawnWithinBounds)
{
    struct Case {
        const char* what;
        std::unique_ptr<Layouts::LAYOUTINFO> (*make)();
        std::size_t screens;
        std::size_t segments;
        std::size_t cells;
    };
    const Case cases[] = {
        {"a position and a row far outside 0 to 32 are taken as its ends",
         [] {
             return previewtest::ScreensLayout(
                 {{1000000, -5, 1.0, 1.0},
                  {std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max(), 1.0, 1.0}});
         },
         2, 2, 2},
        {"sides that are not positive are drawn as 1.0",
         [] {
             return previewtest::ScreensLayout({{1, 1, 0.0, -2.0}, {2, 1, std::nan(""), 1.0}});
         },
         2, 2, 2},
        {"a split of 0 columns and 0 rows reads its first child only",
         [] {
             std::int32_t ids = 0;
             auto split = previewtest::ColumnSplit(ids, {0.5, 1.0});
             split->columns = 0;
             split->rows = 0;
             return previewtest::OneScreenLayout(std::move(split));
         },
         1, 1, 1},
        {"children beyond the split's grid and null children are not read",
         [] {
             std::int32_t ids = 0;
             auto split = previewtest::ColumnSplit(ids, {0.5, 1.0, 1.0});
             split->columns = 2;
             split->children.insert(split->children.begin() + 1, nullptr);
             return previewtest::OneScreenLayout(std::move(split));
         },
         1, 1, 1},
        {"views far apart make a grid of at most 32 x 32 and null views are skipped",
         [] {
             std::int32_t ids = 0;
             auto leaf = previewtest::Leaf(ids);
             leaf->views.push_back(nullptr);
             leaf->views.push_back(std::make_unique<Layouts::VIEW>(
                 std::numeric_limits<std::int32_t>::max(), std::numeric_limits<std::int32_t>::min(), 0, 0, 0, 0));
             return previewtest::OneScreenLayout(std::move(leaf));
         },
         1, 1, 32 * 32},
        {"a null screen is passed over",
         [] {
             auto layout = previewtest::ScreensLayout({{1, 1, 1.0, 1.0}});
             layout->screens.insert(layout->screens.begin(), nullptr);
             return layout;
         },
         1, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto layout = c.make();
        OpenPreview preview(layout.get());
        const Arranged arranged = Arrange(preview, 300, 100);
        EXPECT_LE(arranged.lists.size(), 33U);
        for (const auto& column : arranged.lists)
            EXPECT_LE(column.size(), 33U);
        preview.SetPreviewRect(RECT{0, 0, 300, 100});
        mfctest::SurfaceDC target(300, 100);
        preview.Draw(&target.dc);
        EXPECT_EQ(ItemsOfType(preview, CLayoutPreview::kScreenItem).size(), c.screens);
        EXPECT_EQ(ItemsOfType(preview, CLayoutPreview::kSegmentItem).size(), c.segments);
        EXPECT_EQ(ItemsOfType(preview, CLayoutPreview::kViewCellItem).size(), c.cells);
        for (const auto& item : ItemsOfType(preview, CLayoutPreview::kScreenItem)) {
            EXPECT_GT(item.rect.right - item.rect.left, 0);
            EXPECT_GT(item.rect.bottom - item.rect.top, 0);
        }
    }
}

TEST(LayoutPreview, WithoutALayoutNothingIsLaidOutOrDrawn)
{
    OpenPreview preview(nullptr);
    RECT bounds{1, 2, 30, 40};
    preview.CalcRects(bounds, RECT{3, 3, 3, 3}, nullptr, L"caption", 1);
    EXPECT_EQ(SidesOf(bounds), (Sides{1, 2, 30, 40}));
    EXPECT_EQ(SidesOf(preview.GetPreviewRect()), (Sides{0, 0, 0, 0}));
    mfctest::SurfaceDC target(40, 40);
    preview.Draw(&target.dc);
    EXPECT_TRUE(preview.GetItems().empty());
    EXPECT_EQ(target.surface.Count(RGB(255, 255, 255)), 40 * 40);
}

}

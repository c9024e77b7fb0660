// The reprojection view's window/level: the default window, the drag of code 13 within the
// radiograph's range, the window of a rectangle, the reset without inversion, the view settings
// without processing, the value conversions and ranges without a current image; and its drawer
// and context menu.
#include "tests/mpr/reprojection/ReprojectionViewScene.h"

#include "imagedata/Graph.h"
#include "imagedata/ImageProcessingType.h"
#include "imagedata/ViewSettings.h"
#include "platform/mfc/core/CMenu.h"
#include "platform/resources/ResourceIdentifiers.h"
#include "views/drawers/CDrawer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace mprtest {
namespace {

using Preset = ImageData::WindowLevelPreset;

// Both are refused as drag steps. NaN compares false with every number, so a plain range check
// would not catch it.
constexpr double kNoNumber = std::numeric_limits<double>::quiet_NaN();
constexpr double kEndless = std::numeric_limits<double>::infinity();

// The values of the film, sums mapped one to one (low 0, high 4095): a block of 1000 over
// columns and rows 64 .. 127, 16 x the column everywhere else.
constexpr int kBlockFirst = 64;
// One past the last column and row: the block is 64 pixels wide, and 128 already belongs to the
// ramp.
constexpr int kBlockEnd = 128;
constexpr std::int32_t kBlockValue = 1000;

// Outside the block a value depends on the column alone, so the range under a rectangle follows
// from its first and last columns. The ramp ends at 16 x 255 = 4080, below the 4095 given as the
// high end. 1000 is no multiple of 16, so the block cannot be mistaken for a column of the ramp.
std::vector<std::int32_t> BlockSums()
{
    return FilmSums(256, [](int column, int row) {
        const bool inBlock = column >= kBlockFirst && column < kBlockEnd && row >= kBlockFirst && row < kBlockEnd;
        return inBlock ? kBlockValue : 16 * column;
    });
}

class ReprojectionViewWindowLevel : public ReprojectionViewScene {
protected:
    // The base class comes first, since the view is used right after it. The film is set before
    // the graph is asked for, and a fatal failure here keeps the test body from running, so the
    // tests may follow GetGraph(false) without checking it.
    void SetUp() override
    {
        ReprojectionViewScene::SetUp();
        ASSERT_TRUE(view->SetProjectionImage(BlockSums(), 0, 4095));
        ASSERT_NE(view->GetGraph(true), nullptr);
    }
    // Returned by value, so a preset taken before an action keeps the old numbers for comparison.
    Preset Shown() const { return view->GetGraph(false)->GetWindowLevelPreset(-1); }
};

// With values from 0 to the largest, the width counts them all (4095 + 1 = 4096) and the centre is
// half the largest (4095 / 2 = 2047.5).
TEST_F(ReprojectionViewWindowLevel, TheDefaultWindowSpansEveryValueOfTheRadiograph)
{
    Preset preset;
    ASSERT_TRUE(view->GetDefaultWindowLevelPreset(preset));
    EXPECT_EQ(preset.width, 4096.0);
    EXPECT_EQ(preset.centre, 2047.5);
    EXPECT_EQ(preset.shape, Preset::kShapeLinear);
    EXPECT_EQ(preset.kind, Preset::kKindUser);
    // It follows the largest value.
    view->SetFilmShape(256, 1023);
    // Worked out from the shape now set, although the film was made with 4095: 1023 + 1 = 1024 and
    // 1023 / 2 = 511.5.
    ASSERT_TRUE(view->GetDefaultWindowLevelPreset(preset));
    EXPECT_EQ(preset.width, 1024.0);
    EXPECT_EQ(preset.centre, 511.5);

    // A dragged window goes back to it.
    view->SetFilmShape(256, 4095);
    // Moves both numbers well away from the default, to 1096 about 1047, so a reset that left
    // either one alone would show.
    ASSERT_TRUE(view->DragWindowLevel(-3000, -1000));
    view->ResetWindowLevel();
    EXPECT_EQ(Shown().width, 4096.0);
    EXPECT_EQ(Shown().centre, 2047.5);
}

// The horizontal step is added to the width, held to 1 .. 4096, and the vertical one to the
// centre, held to 0 .. 4095. The fraction is cut from the sum, not from the step: 4096 - 0.5 gives
// 4095, and 2047.5 + 0.7 gives 2048. Even a step of 0 makes the centre whole, 2047.
TEST_F(ReprojectionViewWindowLevel, TheDragKeepsWidthAndCentreWholeAndWithinTheRadiographsRange)
{
    struct Case {
        const char* name;
        double dx;
        double dy;
        // What the drag returns. A refused step must also keep the centre's half, which shows that
        // nothing was written.
        bool moved;
        double width;
        double centre;
    };
    // Each from the default window, 4096 about 2047.5.
    const Case cases[] = {
        {"wider than every value", 10, 0, true, 4096, 2047},
        {"narrower and higher", -96, 3, true, 4000, 2050},
        {"narrower than one value", -5000, 0, true, 1, 2047},
        {"below the smallest value", 0, -3000, true, 4096, 0},
        {"above the largest value", 0, 3000, true, 4096, 4095},
        {"parts of a pixel are cut off", -0.5, 0.7, true, 4095, 2048},
        {"down to exactly one value", -4095, 0, true, 1, 2047},
        {"a step that is no number", kNoNumber, 5, false, 4096, 2047.5},
        {"an endless step", 0, kEndless, false, 4096, 2047.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A drag starts from the window shown, so without the reset each case would build on the
        // one before.
        view->ResetWindowLevel();
        EXPECT_EQ(view->DragWindowLevel(c.dx, c.dy), c.moved);
        EXPECT_EQ(Shown().width, c.width);
        EXPECT_EQ(Shown().centre, c.centre);
        EXPECT_EQ(Shown().kind, Preset::kKindUser);
    }
}

// The width is highest - lowest + 1, but at least 2, and the centre is the middle of the two. For
// 0 .. 240 that is 241 about 120.
TEST_F(ReprojectionViewWindowLevel, TheWindowOfARectangleSpansTheValuesUnderItAndAnEmptyOneLeavesTheWindow)
{
    // One view pixel a film pixel.
    const ImageData::Graph& graph = *view->GetGraph(false);
    // The rectangles are in view pixels, the expected values come from film columns and rows. With
    // another zoom or offset the table would not hold, so the test stops here.
    ASSERT_EQ(graph.GetZoom(), 1.0);
    ASSERT_EQ(graph.GetStageOffsetX(0), 0.0);
    ASSERT_EQ(graph.GetStageOffsetY(0), 0.0);
    struct Case {
        const char* name;
        // Right and bottom are exclusive: a rectangle from 0 to 16 covers columns 0 .. 15.
        RECT rect;
        // When false, the width and centre of the case are not read; the window before the call is
        // the expected one.
        bool changes;
        double width;
        double centre;
    };
    const Case cases[] = {
        // One value: the narrowest window that still shows it.
        {"inside the block", {70, 70, 120, 120}, true, 2, kBlockValue},
        {"inside the block, corners the other way", {120, 120, 70, 70}, true, 2, kBlockValue},
        // Columns 0 .. 15 of the rows above the block: 0 .. 240.
        {"over the columns' values", {0, 0, 16, 10}, true, 241, 120},
        // Clipped to the film: columns 0 .. 9, values 0 .. 144.
        {"partly beside the film", {-50, -50, 10, 10}, true, 145, 72},
        // Columns 250 .. 255 of the lowest rows: 4000 .. 4080.
        {"up to the film's edge", {250, 240, 300, 300}, true, 81, 4040},
        {"wholly beside the film", {300, 300, 400, 400}, false, 0, 0},
        {"left of the film", {-40, 10, -5, 50}, false, 0, 0},
        {"no columns", {50, 50, 50, 80}, false, 0, 0},
        {"no rows", {50, 80, 90, 80}, false, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        view->ResetWindowLevel();
        // Gives 3096 about 2147, which is neither the default nor the result of any case, so both
        // a reset and a wrongly set window would be noticed.
        ASSERT_TRUE(view->DragWindowLevel(-1000, 100));
        const Preset before = Shown();
        view->OnWindowLevelRectangle(c.rect);
        if (!c.changes) {
            EXPECT_EQ(Shown().width, before.width);
            EXPECT_EQ(Shown().centre, before.centre);
            continue;
        }
        EXPECT_EQ(Shown().width, c.width);
        EXPECT_EQ(Shown().centre, c.centre);
        EXPECT_EQ(Shown().kind, Preset::kKindUser);
    }
}

TEST_F(ReprojectionViewWindowLevel, ARectangleOverAFilmOfAnotherSizeThanTheViewsLeavesTheWindow)
{
    // The radiograph was made at 256 pixels; the view now expects 128 until the next one.
    view->SetFilmShape(128, 4095);
    const Preset before = Shown();
    // Inside both 128 and 256 pixels, so clipping cannot be the reason for the refusal. On a film
    // of the view's own size this rectangle gives a window of 2 about 1000.
    view->OnWindowLevelRectangle(RECT{70, 70, 120, 120});
    EXPECT_EQ(Shown().width, before.width);
    EXPECT_EQ(Shown().centre, before.centre);
}

// The whole list is compared, so a further drawer or a second entry of the same kind fails too.
TEST_F(ReprojectionViewWindowLevel, TheCornerTextsAreTheOnlyDrawer)
{
    EXPECT_EQ(view->ListedKinds(), std::vector<views::DrawerKind>{views::DrawerKind::InformationContainer});
}

TEST_F(ReprojectionViewWindowLevel, TheResetShowsTheRadiographUninvertedAndViewSettingsBringNoFilter)
{
    view->SetInvert(true, false);
    // Makes sure there is an inversion for the reset to undo.
    ASSERT_TRUE(view->IsInverted());
    view->ResetView();
    EXPECT_FALSE(view->IsInverted());

    ImageData::ViewSettings settings;
    settings.SetFilter(0x08, 3);
    settings.SetZoom(2.0);
    view->ApplyViewSettings(&settings, false);
    // Both start at 1 so that the 0 expected below has to be written by GetFilter.
    std::uint32_t kind = 1;
    std::int32_t level = 1;
    view->GetProcessing().GetFilter(kind, level);
    EXPECT_EQ(kind, 0u);
    // The rest of the settings is applied.
    EXPECT_EQ(view->GetGraph(false)->GetZoom(), 2.0);
}

TEST_F(ReprojectionViewWindowLevel, WithoutACurrentImageShownValuesRoundToStoredOnesAndTheRangesAreFixed)
{
    struct Case {
        double value;
        double stored;
    };
    // Halves away from zero.
    const Case cases[] = {{2.5, 3}, {-2.5, -3}, {2.4, 2}, {-0.4, -0.0}, {4095.5, 4096}};
    // The comparison treats -0.0 and 0.0 as equal, so the sign of a rounded -0.4 is not tested.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(view->FromDisplayCentre(c.value), c.stored);
        EXPECT_EQ(view->FromDisplayWidth(c.value), c.stored);
        EXPECT_EQ(view->ToDisplayCentre(c.value), c.value);
        EXPECT_EQ(view->ToDisplayWidth(c.value), c.value);
        EXPECT_EQ(view->RescaleValue(c.value), c.value);
    }
    EXPECT_EQ(view->GetScannedMinValue(), 0.0);
    EXPECT_EQ(view->GetScannedMaxValue(), 0.0);
    EXPECT_EQ(view->GetMinPixelValue(), 0.0);
    EXPECT_EQ(view->GetMaxPixelValue(), 65535.0);
}

TEST_F(ReprojectionViewWindowLevel, TheContextMenuIsMenu381WithTheItemsOfABitmapView)
{
    EXPECT_EQ(view->GetContextCommand(), 381u);
    CMenu menu;
    ASSERT_TRUE(menu.LoadMenu(381));
    const HMENU popup = ::GetSubMenu(menu.GetSafeHmenu(), 0);
    ASSERT_NE(popup, nullptr);
    std::vector<UINT> commands;
    // GetMenuItemID gives 0 for a separator and -1 for an item that opens a submenu, so just the
    // commands are collected. A failed count of -1 skips the loop and leaves the list empty, which
    // the comparison then reports.
    for (int i = 0; i < ::GetMenuItemCount(popup); ++i)
        if (const UINT id = ::GetMenuItemID(popup, i); id != 0 && id != static_cast<UINT>(-1))
            commands.push_back(id);
    // The order of the items counts as well.
    EXPECT_EQ(commands, (std::vector<UINT>{ID_SHOW_TEXT, ID_WLPRESET_MENU, ID_INVERT_VIEW, ID_CLEAR_VIEW}));
}

}
}

// The reprojection view's window/level and mouse: the default window, the drag of code 13 within
// the radiograph's range, the window of a rectangle, the presses a radiograph has no use for, the
// cursor, the reset without inversion, the view settings without processing, the value
// conversions and ranges without a current image, and its context menu.
#include "tests/mpr/reprojection/ReprojectionViewScene.h"

#include "frames/generic/ViewModes.h"
#include "imagedata/Graph.h"
#include "imagedata/ImageProcessingType.h"
#include "imagedata/ViewSettings.h"
#include "platform/mfc/core/CMenu.h"
#include "platform/resources/ResourceIdentifiers.h"
#include "platform/gdi/SystemCursors.h"
#include "tests/views/drawers/QuietMouseDrawer.h"
#include "views/base/PackCursor.h"
#include "views/drawers/CDrawer.h"
#include "views/neighbours/Measurements.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace mprtest {
namespace {

using namespace frames;
using Preset = ImageData::WindowLevelPreset;

constexpr double kNoNumber = std::numeric_limits<double>::quiet_NaN();
constexpr double kEndless = std::numeric_limits<double>::infinity();

// The values of the film, sums mapped one to one (low 0, high 4095): a block of 1000 over
// columns and rows 64 .. 127, 16 x the column everywhere else.
constexpr int kBlockFirst = 64;
constexpr int kBlockEnd = 128;
constexpr std::int32_t kBlockValue = 1000;

std::vector<std::int32_t> BlockSums()
{
    return FilmSums(256, [](int column, int row) {
        const bool inBlock = column >= kBlockFirst && column < kBlockEnd && row >= kBlockFirst && row < kBlockEnd;
        return inBlock ? kBlockValue : 16 * column;
    });
}

// The corner texts, hot (a clickable text under the mouse) on the test's word.
class CornerTexts final : public views::CDrawer, public drawertest::QuietMouseDrawer {
public:
    void Draw(CDC*) override {}
    std::wstring GetTypeName() const override { return L"CornerTexts"; }
    views::DrawerKind GetDrawerKind() const override { return views::DrawerKind::InformationContainer; }
    bool IsHot() override { return hot; }
    bool hot = false;
};

// Counts the moves of the active measurement that the releases ask for.
class MeasurementMoves final : public views::MeasurementStandIn {
public:
    UINT MoveActiveMeasurement(CBaseView&, POINT) override
    {
        ++moves;
        return 0;
    }
    int moves = 0;
};

class ReprojectionViewWindowLevel : public ReprojectionViewScene {
protected:
    void SetUp() override
    {
        ReprojectionViewScene::SetUp();
        ASSERT_TRUE(view->SetProjectionImage(BlockSums(), 0, 4095));
        ASSERT_NE(view->GetGraph(true), nullptr);
    }
    Preset Shown() const { return view->GetGraph(false)->GetWindowLevelPreset(-1); }
};

TEST_F(ReprojectionViewWindowLevel, TheDefaultWindowSpansEveryValueOfTheRadiograph)
{
    Preset preset;
    ASSERT_TRUE(view->GetDefaultWindowLevelPreset(preset));
    EXPECT_EQ(preset.width, 4096.0);
    EXPECT_EQ(preset.centre, 2047.5);
    EXPECT_EQ(preset.shape, Preset::kShapeLinear);
    EXPECT_EQ(preset.kind, Preset::kKindUser);
    EXPECT_EQ(preset.valueForm, Preset::kFormWidthCentre);
    // It follows the largest value.
    view->SetMaxValue(1023);
    ASSERT_TRUE(view->GetDefaultWindowLevelPreset(preset));
    EXPECT_EQ(preset.width, 1024.0);
    EXPECT_EQ(preset.centre, 511.5);

    // A dragged window goes back to it.
    view->SetMaxValue(4095);
    ASSERT_TRUE(view->DragWindowLevel(-3000, -1000));
    view->ResetWindowLevel();
    EXPECT_EQ(Shown().width, 4096.0);
    EXPECT_EQ(Shown().centre, 2047.5);
}

TEST_F(ReprojectionViewWindowLevel, TheDragKeepsWidthAndCentreWholeAndWithinTheRadiographsRange)
{
    struct Case {
        const char* name;
        double dx;
        double dy;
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
        view->ResetWindowLevel();
        EXPECT_EQ(view->DragWindowLevel(c.dx, c.dy), c.moved);
        EXPECT_EQ(Shown().width, c.width);
        EXPECT_EQ(Shown().centre, c.centre);
        EXPECT_EQ(Shown().kind, Preset::kKindUser);
    }
}

TEST_F(ReprojectionViewWindowLevel, TheMouseDragsTheWindowFromTheStoredPoint)
{
    view->actionCode = VM_ACTIVE_GRAY;
    // The first step stores the point the next ones measure from.
    view->DispatchMouseMove(WM_MOUSEMOVE, POINT{100, 100});
    ASSERT_EQ(view->GetLastMousePoint().x, 100);
    ASSERT_EQ(view->GetLastMousePoint().y, 100);
    view->ResetWindowLevel();
    view->DispatchMouseMove(WM_MOUSEMOVE, POINT{4, 103});
    EXPECT_EQ(Shown().width, 4000.0);
    EXPECT_EQ(Shown().centre, 2050.0);
    view->DispatchMouseMove(WM_MOUSEMOVE, POINT{5, 93});
    EXPECT_EQ(Shown().width, 4001.0);
    EXPECT_EQ(Shown().centre, 2040.0);
    // A move to the stored point changes nothing.
    view->DispatchMouseMove(WM_MOUSEMOVE, POINT{5, 93});
    EXPECT_EQ(Shown().width, 4001.0);
    EXPECT_EQ(Shown().centre, 2040.0);
}

TEST_F(ReprojectionViewWindowLevel, TheWindowOfARectangleSpansTheValuesUnderItAndAnEmptyOneLeavesTheWindow)
{
    // One view pixel a film pixel.
    const ImageData::Graph& graph = *view->GetGraph(false);
    ASSERT_EQ(graph.GetZoom(), 1.0);
    ASSERT_EQ(graph.GetStageOffsetX(0), 0.0);
    ASSERT_EQ(graph.GetStageOffsetY(0), 0.0);
    struct Case {
        const char* name;
        RECT rect;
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
    view->SetImageSize(128);
    const Preset before = Shown();
    view->OnWindowLevelRectangle(RECT{70, 70, 120, 120});
    EXPECT_EQ(Shown().width, before.width);
    EXPECT_EQ(Shown().centre, before.centre);
}

TEST_F(ReprojectionViewWindowLevel, ThePressesOfToolsWithoutUseInARadiographStartNothing)
{
    struct Case {
        const char* name;
        int code;
        bool starts;
    };
    const Case cases[] = {
        {"point selection", VM_POINT_SELECTION, false},
        {"measurement", VM_MEASURE, false},
        {"measurement drag", VM_ACTIVE_MEASURE, false},
        {"rectangular shutter", VM_SHUTTER_RECTANGLE, false},
        {"elliptic shutter", VM_SHUTTER_ELLIPSE, false},
        {"shutter hover", VM_SHUTTER_HI, false},
        // The bitmap view's own tools start as in any bitmap view.
        {"window/level", VM_GRAY, true},
        {"pan", VM_MOVE, true},
    };
    const POINT press{40, 40};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        view->SetActionAnchor(POINT{-1, -1});
        view->actionCode = c.code;
        view->DispatchButtonAction(WM_LBUTTONDOWN, MK_LBUTTON, press);
        // A tool that starts begins its drag at the press.
        EXPECT_EQ(view->GetActionAnchor().x == press.x && view->GetActionAnchor().y == press.y, c.starts);
    }

    // The release of a measurement drag reaches no measurement: a radiograph holds none.
    MeasurementMoves measurements;
    const auto scope = views::OverrideMeasurementServices(measurements);
    view->actionCode = VM_ACTIVE_MEASURE;
    view->DispatchButtonUpAction(WM_LBUTTONUP, 0, press);
    EXPECT_EQ(measurements.moves, 0);
    // The window/level drag's release is the bitmap view's: the drag ends.
    view->SetActionInProgress(true);
    view->actionCode = VM_ACTIVE_GRAY;
    view->DispatchButtonUpAction(WM_LBUTTONUP, 0, press);
    EXPECT_FALSE(view->IsActionInProgress());
}

TEST_F(ReprojectionViewWindowLevel, ThePointSelectionAndBrowseDragsShowTheActionInProgressCursorAndCornerTextsTheArrow)
{
    const HCURSOR inProgress = views::PackCursor(CReprojectionView::kActionInProgressCursor);
    const HCURSOR arrow = ::LoadCursorW(nullptr, IDC_ARROW);
    ASSERT_NE(inProgress, nullptr);
    struct Case {
        const char* name;
        int code;
        bool overText;
        HCURSOR cursor; // null: neither of the two
    };
    const Case cases[] = {
        {"point selection drag", VM_ACTIVE_POINT_SELECTION, false, inProgress},
        {"browse drag", VM_ACTIVE_STACK, false, inProgress},
        {"window/level rectangle", VM_ACTIVE_GRAY_RECT, false, nullptr},
        {"point selection drag over a clickable text", VM_ACTIVE_POINT_SELECTION, true, arrow},
    };
    auto texts = std::make_unique<CornerTexts>();
    CornerTexts* container = texts.get();
    view->RemoveAllDrawers();
    ASSERT_TRUE(view->AddDrawer(std::move(texts)));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        container->hot = c.overText;
        ::SetCursor(nullptr);
        view->actionCode = c.code;
        view->UpdateCursor(true);
        if (c.cursor != nullptr) {
            EXPECT_EQ(::GetCursor(), c.cursor);
        } else {
            EXPECT_NE(::GetCursor(), inProgress);
            EXPECT_NE(::GetCursor(), arrow);
        }
    }
}

TEST_F(ReprojectionViewWindowLevel, TheCornerTextsAreTheOnlyDrawer)
{
    EXPECT_EQ(view->ListedKinds(), std::vector<views::DrawerKind>{views::DrawerKind::InformationContainer});
}

TEST_F(ReprojectionViewWindowLevel, TheResetShowsTheRadiographUninvertedAndViewSettingsBringNoFilter)
{
    view->SetInvert(true, false);
    ASSERT_TRUE(view->IsInverted());
    view->ResetView();
    EXPECT_FALSE(view->IsInverted());

    ImageData::ViewSettings settings;
    settings.SetFilter(0x08, 3);
    settings.SetZoom(2.0);
    view->ApplyViewSettings(&settings, false);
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
    for (int i = 0; i < ::GetMenuItemCount(popup); ++i)
        if (const UINT id = ::GetMenuItemID(popup, i); id != 0 && id != static_cast<UINT>(-1))
            commands.push_back(id);
    EXPECT_EQ(commands, (std::vector<UINT>{ID_SHOW_TEXT, ID_WLPRESET_MENU, ID_INVERT_VIEW, ID_CLEAR_VIEW}));
}

}
}

// The contour tools of a bitmap view driven by input as the display host delivers it: the
// polygon closes at its first point and not a pixel further, Esc drops it, the freehand stroke
// and the brush hand their release on, the magic wand grows by the drag's tolerance around the
// seed's grey value (also from the image's last column and row), refuses a press outside the
// image, and the live wire builds its cost grid from the displayed grey values and steps back
// with Backspace.
#include "frames/generic/ViewModes.h"
#include "platform/media/MessageBeep.h"
#include "platform/window/MessageBox.h"
#include "tests/views/contours/ContourScene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

using namespace contourtest;

// One image pixel is four view pixels; band edges in view pixels.
constexpr int kViewPerPixel = 4;

// The pixels of the phantom's 4-connected region around (x, y) within [low, high].
int RegionSize(int seedX, int seedY, int low, int high)
{
    std::vector<char> seen(static_cast<std::size_t>(kPhantomSize) * kPhantomSize, 0);
    std::vector<std::pair<int, int>> stack{{seedX, seedY}};
    int size = 0;
    while (!stack.empty()) {
        const auto [x, y] = stack.back();
        stack.pop_back();
        if (x < 0 || y < 0 || x >= kPhantomSize || y >= kPhantomSize)
            continue;
        char& mark = seen[static_cast<std::size_t>(y) * kPhantomSize + x];
        const int value = PhantomValue(x, y);
        if (mark != 0 || value < low || value > high)
            continue;
        mark = 1;
        ++size;
        stack.insert(stack.end(), {{x + 1, y}, {x - 1, y}, {x, y + 1}, {x, y - 1}});
    }
    return size;
}

TEST_F(ContourScene, APolygonClosesLessThanFivePixelsFromItsFirstPointAndGoesToTheStructure)
{
    struct Case {
        const char* name;
        POINT last;
        bool closes;
    };
    const Case cases[] = {
        {"4 pixels right of the first point", {104, 100}, true},
        {"5 pixels right of the first point", {105, 100}, false},
        {"3 and 3 pixels away (4.24)", {103, 103}, true},
        {"4 and 3 pixels away (5.0)", {104, 103}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        handed.contours.clear();
        SetMode(frames::VM_ROI_POLYGON);
        for (const POINT corner : {POINT{100, 100}, POINT{200, 100}, POINT{200, 200}})
            ClickAndWait(corner);
        ASSERT_EQ(contours->Contour().GetSize(), 3);
        ClickAndWait(c.last);
        if (c.closes) {
            ASSERT_EQ(handed.contours.size(), 1u);
            EXPECT_EQ(handed.contours.front().points, 3);
            EXPECT_EQ(contours->Contour().GetSize(), 0);
        } else {
            EXPECT_TRUE(handed.contours.empty());
            EXPECT_EQ(contours->Contour().GetSize(), 4);
        }
        Escape();
        EXPECT_EQ(contours->Contour().GetSize(), 0);
    }
}

TEST_F(ContourScene, TheContourModeComesFromShiftThenCtrlThenTheApplicationsDefault)
{
    struct Case {
        const char* name;
        UINT flags;
        int mode;
    };
    // The stand-in structure handler's default contour mode is 1; Shift wins over Ctrl.
    const Case cases[] = {
        {"no key", 0, 1},
        {"Shift", MK_SHIFT, 0},
        {"Ctrl", MK_CONTROL, 1},
        {"Shift and Ctrl", MK_SHIFT | MK_CONTROL, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        handed.contours.clear();
        SetMode(frames::VM_ROI_POLYGON);
        for (const POINT corner : {POINT{100, 100}, POINT{200, 100}, POINT{200, 200}})
            EXPECT_EQ(contours->CBitmapView::OnPolygonContourClick(corner, 0), S_OK);
        EXPECT_EQ(contours->CBitmapView::OnPolygonContourClick(POINT{101, 101}, c.flags), S_OK);
        ASSERT_EQ(handed.contours.size(), 1u);
        EXPECT_EQ(handed.contours.front().mode, c.mode);
    }
}

TEST_F(ContourScene, EscOnATwoPointPolygonLeavesNoContour)
{
    SetMode(frames::VM_ROI_POLYGON);
    ClickAndWait(POINT{100, 100});
    ClickAndWait(POINT{200, 100});
    ASSERT_EQ(contours->Contour().GetSize(), 2);
    Escape();
    EXPECT_EQ(contours->Contour().GetSize(), 0);
    EXPECT_TRUE(handed.contours.empty());
    // A click after it starts a new polygon.
    ClickAndWait(POINT{300, 300});
    EXPECT_EQ(contours->Contour().GetSize(), 1);
}

TEST_F(ContourScene, AContourOfTwoPointsIsDroppedAndThreeReachTheStructure)
{
    for (const int points : {2, 3}) {
        SCOPED_TRACE(points);
        handed.contours.clear();
        SetMode(frames::VM_ROI_FREEHAND);
        Press(POINT{100, 100});
        EXPECT_EQ(Mode(), frames::VM_ACTIVE_ROI_FREEHAND);
        EXPECT_TRUE(contours->ActionInProgress());
        if (points == 3)
            Deliver(platform::InputKind::MouseMove, POINT{150, 120});
        Deliver(platform::InputKind::MouseMove, POINT{150, 160});
        EXPECT_EQ(contours->Contour().GetSize(), points);
        Release(POINT{150, 160});
        EXPECT_EQ(handed.contours.size(), points == 3 ? 1u : 0u);
        EXPECT_EQ(contours->Contour().GetSize(), 0);
        EXPECT_FALSE(contours->ActionInProgress());
        EXPECT_EQ(Mode(), frames::VM_ROI_FREEHAND);
    }
}

TEST_F(ContourScene, APressWithoutAPlaneTakesNoPoint)
{
    contours->hasPlane = false;
    for (const int mode : {frames::VM_ROI_FREEHAND, frames::VM_ROI_POLYGON, frames::VM_ROI_SNAKE,
                           frames::VM_ROI_GROWING, frames::VM_ROI_BRUSH}) {
        SCOPED_TRACE(mode);
        SetMode(mode);
        Press(POINT{100, 100});
        EXPECT_EQ(Mode(), mode);
        EXPECT_EQ(contours->Contour().GetSize(), 0);
        EXPECT_EQ(contours->WandRegion(), nullptr);
        Release(POINT{100, 100});
    }
}

TEST_F(ContourScene, TheBrushStrokeEndsAtTheRelease)
{
    // The frame here has no tools handler: the stroke has no tool to go to, and the tool's
    // codes still come and go.
    SetMode(frames::VM_ROI_BRUSH);
    Press(POINT{120, 130});
    EXPECT_EQ(Mode(), frames::VM_ACTIVE_ROI_BRUSH);
    EXPECT_TRUE(contours->ActionInProgress());
    Release(POINT{140, 150});
    EXPECT_TRUE(handed.brushReleases.empty());
    EXPECT_FALSE(contours->ActionInProgress());
    EXPECT_EQ(Mode(), frames::VM_ROI_BRUSH);
}

TEST_F(ContourScene, TheWandGrowsByHalfTheVerticalDragAroundTheSeedValueAtMost128)
{
    struct Case {
        const char* name;
        POINT press;
        int drag;
        int value;
        int low;
        int high;
    };
    // The seed at image column 15 (grey 10) or 85 (grey 250), row 64.
    const Case cases[] = {
        {"grey 10 dragged 40 down", {15 * kViewPerPixel + 2, 256}, 40, 10, 0, 30},
        {"grey 10 dragged 40 up", {15 * kViewPerPixel + 2, 256}, -40, 10, 0, 30},
        {"grey 250 dragged 20", {85 * kViewPerPixel + 2, 256}, 20, 250, 240, 255},
        {"grey 10 dragged 300", {15 * kViewPerPixel + 2, 100}, 300, 10, 0, 138},
        {"grey 10 not dragged", {15 * kViewPerPixel + 2, 256}, 0, 10, 10, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        handed.wandRegions.clear();
        SetMode(frames::VM_ROI_GROWING);
        Press(c.press);
        EXPECT_EQ(Mode(), frames::VM_ACTIVE_ROI_GROWING);
        const POINT end{c.press.x, c.press.y + c.drag};
        Move(end);
        const zolib::RegionGrowing_C* region = contours->WandRegion();
        ASSERT_NE(region, nullptr);
        EXPECT_EQ(region->low, c.low);
        EXPECT_EQ(region->high, c.high);
        const int grown = RegionSize(c.press.x / kViewPerPixel, c.press.y / kViewPerPixel, c.low, c.high);
        EXPECT_EQ(WandPixels(), grown);
        Release(end);
        // The structure handler gets the region; the view keeps none.
        ASSERT_EQ(handed.wandRegions.size(), 1u);
        EXPECT_EQ(handed.wandRegions.front(), grown);
        EXPECT_EQ(contours->WandRegion(), nullptr);
        EXPECT_FALSE(contours->ActionInProgress());
        EXPECT_EQ(Mode(), frames::VM_ROI_GROWING);
    }
    // The band of 31 with its top pixel of 200 joins only at 128: 138 reaches 31, not 200.
    EXPECT_EQ(RegionSize(15, 25, 0, 138), 80 * kPhantomSize - 16);
}

TEST_F(ContourScene, AWandReleaseTheStructureHandlerDeclinesAnswersSFalse)
{
    handed.takesWandRegion = false;
    SetMode(frames::VM_ROI_GROWING);
    ASSERT_EQ(contours->CBitmapView::OnMagicWandButtonDown(POINT{60, 256}, 0), S_OK);
    EXPECT_EQ(contours->CBitmapView::OnMagicWandButtonUp(POINT{60, 256}, 0), S_FALSE);
    EXPECT_EQ(contours->WandRegion(), nullptr);
    handed.takesWandRegion = true;
    ASSERT_EQ(contours->CBitmapView::OnMagicWandButtonDown(POINT{60, 256}, 0), S_OK);
    EXPECT_EQ(contours->CBitmapView::OnMagicWandButtonUp(POINT{60, 256}, 0), S_OK);
}

TEST_F(ContourScene, AWandPressOnTheImagesLastColumnAndRowSeedsOnItsLastPixel)
{
    // The far edges map to the normalised coordinate 1, one past the last pixel when truncated.
    const zolib::Point2 corner = contours->ViewToImage(zolib::Point2{kCellSize, kCellSize});
    ASSERT_DOUBLE_EQ(corner.x, 1.0);
    ASSERT_DOUBLE_EQ(corner.y, 1.0);
    struct Case {
        const char* name;
        POINT press;
    };
    const Case cases[] = {
        {"right edge", {kCellSize, 256}},
        {"bottom edge", {400, kCellSize}},
        {"bottom right corner", {kCellSize, kCellSize}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetMode(frames::VM_ROI_GROWING);
        ASSERT_EQ(contours->CBitmapView::OnMagicWandButtonDown(c.press, 0), S_OK);
        contours->RunMagicWand(POINT{c.press.x, c.press.y + 4});
        const zolib::RegionGrowing_C* region = contours->WandRegion();
        ASSERT_NE(region, nullptr);
        // The seed's band: 239 (the last columns) or 250 (column 100 of the bottom row is 240's).
        const int seedX = std::min(c.press.x / kViewPerPixel, kPhantomSize - 1);
        const int seedY = std::min(c.press.y / kViewPerPixel, kPhantomSize - 1);
        const int value = PhantomValue(seedX, seedY);
        EXPECT_EQ(region->low, value - 2);
        EXPECT_EQ(region->high, value + 2);
        EXPECT_EQ(WandPixels(), RegionSize(seedX, seedY, value - 2, value + 2));
        EXPECT_EQ(region->GetRegion().GetPixels()[seedY * kPhantomSize + seedX], 255);
        (void)contours->CBitmapView::OnMagicWandButtonUp(c.press, 0);
    }
}

TEST_F(ContourScene, AWandPressOutsideTheImageBeepsAndFails)
{
    SetMode(frames::VM_ROI_GROWING);
    platform::ClearRecordedBeeps();
    for (const POINT outside : {POINT{-3, 100}, POINT{100, kCellSize + 8}}) {
        EXPECT_EQ(contours->CBitmapView::OnMagicWandButtonDown(outside, 0), E_FAIL);
        EXPECT_EQ(Mode(), frames::VM_ROI_GROWING);
        EXPECT_EQ(contours->WandRegion(), nullptr);
    }
    const std::vector<UINT> beeps = platform::RecordedBeeps();
    EXPECT_EQ(std::count(beeps.begin(), beeps.end(), MB_ICONINFORMATION), 2);
}

TEST_F(ContourScene, TheCostGridHoldsTheDisplayedGreyValuesWithItsBorderCopied)
{
    SetMode(frames::VM_ROI_SNAKE);
    ClickAndWait(POINT{100, 100});
    ASSERT_EQ(contours->CostGridWidth(), kPhantomSize);
    ASSERT_EQ(contours->CostGridHeight(), kPhantomSize);
    const std::vector<double>& grid = contours->CostGrid();
    const int columns = kPhantomSize + 2;
    ASSERT_EQ(grid.size(), static_cast<std::size_t>(columns) * (kPhantomSize + 2));
    const auto at = [&](int x, int y) { return grid[static_cast<std::size_t>(y) * columns + x]; };
    // The window shows every stored value as itself; 200 (top row, image column 64) stays 200.
    EXPECT_EQ(at(65, 1), 200.0);
    for (int y = 0; y < kPhantomSize; ++y)
        for (int x = 0; x < kPhantomSize; ++x)
            ASSERT_EQ(at(x + 1, y + 1), PhantomValue(x, y)) << x << "," << y;
    for (int y = 0; y < kPhantomSize + 2; ++y) {
        EXPECT_EQ(at(0, y), at(1, y)) << y;
        EXPECT_EQ(at(kPhantomSize + 1, y), at(kPhantomSize, y)) << y;
    }
    for (int x = 0; x < columns; ++x) {
        EXPECT_EQ(at(x, 0), at(x, 1)) << x;
        EXPECT_EQ(at(x, kPhantomSize + 1), at(x, kPhantomSize)) << x;
    }
    // The corners too, and the top border's copy of the 200 row.
    EXPECT_EQ(at(0, 0), 10.0);
    EXPECT_EQ(at(columns - 1, kPhantomSize + 1), 239.0);
    EXPECT_EQ(at(65, 0), 200.0);
}

TEST_F(ContourScene, BackspaceStepsTheLiveWireBackToTheStart)
{
    SetMode(frames::VM_ROI_SNAKE);
    // A first click outside the image is ignored.
    EXPECT_EQ(contours->CBitmapView::OnLiveWireClick(POINT{-20, 100}, 0), S_FALSE);
    EXPECT_EQ(contours->Contour().GetSize(), 0);

    std::vector<zolib::Polygon> afterClick;
    for (const POINT anchor : {POINT{100, 100}, POINT{300, 120}, POINT{320, 300}}) {
        // The move before the click shows the path the click commits.
        Move(POINT{anchor.x, anchor.y});
        ClickAndWait(anchor);
        EXPECT_EQ(Mode(), frames::VM_ROI_SNAKE);
        EXPECT_EQ(contours->Path().GetSize(), 0);
        afterClick.push_back(contours->Contour());
    }
    ASSERT_EQ(afterClick[0].GetSize(), 1);
    ASSERT_GT(afterClick[2].GetSize(), afterClick[1].GetSize());
    const auto same = [](const zolib::Polygon& a, const zolib::Polygon& b) {
        if (a.GetSize() != b.GetSize())
            return false;
        for (int i = 0; i < a.GetSize(); ++i)
            if (a.GetPoint(i).x != b.GetPoint(i).x || a.GetPoint(i).y != b.GetPoint(i).y)
                return false;
        return true;
    };

    Key(VK_BACK);
    EXPECT_TRUE(same(contours->Contour(), afterClick[1]));
    // The path goes on from where the wire was.
    EXPECT_EQ(contours->Path().GetSize(), 1);
    Key(VK_BACK);
    EXPECT_TRUE(same(contours->Contour(), afterClick[0]));
    Key(VK_BACK);
    EXPECT_EQ(contours->Contour().GetSize(), 0);
    EXPECT_EQ(contours->UndoSteps(), 0u);
    EXPECT_EQ(Mode(), frames::VM_ROI_SNAKE);
    // With nothing left the tool starts anew at the next click.
    ClickAndWait(POINT{200, 200});
    EXPECT_EQ(contours->Contour().GetSize(), 1);
}

TEST_F(ContourScene, BackspaceRightAfterTheFirstClickEmptiesTheContour)
{
    SetMode(frames::VM_ROI_SNAKE);
    ClickAndWait(POINT{100, 100});
    ASSERT_EQ(contours->Contour().GetSize(), 1);
    Key(VK_BACK);
    EXPECT_EQ(contours->Contour().GetSize(), 0);
    EXPECT_EQ(contours->Path().GetSize(), 0);
    EXPECT_EQ(Mode(), frames::VM_ROI_SNAKE);
    // Backspace in another tool is not the live wire's.
    SetMode(frames::VM_ROI_POLYGON);
    ClickAndWait(POINT{100, 100});
    Key(VK_BACK);
    EXPECT_EQ(contours->Contour().GetSize(), 1);
}

TEST_F(ContourScene, TheLiveWireClosesAtItsFirstAnchorAndHandsTheContourOn)
{
    SetMode(frames::VM_ROI_SNAKE);
    for (const POINT anchor : {POINT{100, 100}, POINT{300, 120}, POINT{320, 300}})
        ClickAndWait(anchor);
    ASSERT_EQ(contours->Contour().GetSize(), 3);
    // The wire follows the mouse from the last anchor.
    Move(POINT{150, 250});
    EXPECT_GT(contours->Path().GetSize(), 0);
    Move(POINT{102, 103});
    ClickAndWait(POINT{102, 103});
    ASSERT_EQ(handed.contours.size(), 1u);
    EXPECT_GT(handed.contours.front().points, 3);
    EXPECT_EQ(contours->Contour().GetSize(), 0);
    EXPECT_EQ(contours->UndoSteps(), 0u);
    // The next click starts a new contour on a grid made anew.
    ClickAndWait(POINT{200, 200});
    EXPECT_EQ(contours->Contour().GetSize(), 1);
    EXPECT_NE(contours->LiveWireGraph(), nullptr);
    EXPECT_EQ(contours->CostGridWidth(), kPhantomSize);
}

}

// The magic wand: the region grows by half the vertical drag around the seed's grey value (at
// most 128), the structure handler takes it at the release, a press on the image's last column
// or row seeds on its last pixel, and a press outside the image beeps and fails.
#include "frames/generic/ViewModes.h"
#include "imagedata/Graph.h"
#include "imagedata/WindowLevelPreset.h"
#include "platform/media/MessageBeep.h"
#include "platform/window/MessageBox.h"
#include "tests/views/contours/ContourScene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

namespace {

using namespace contourtest;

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
        contours->CBitmapView::OnMagicWandButtonUp(c.press, 0);
    }
}

TEST_F(ContourScene, TheWandGrowsOverTheImageShownNowNotTheOneBefore)
{
    SetMode(frames::VM_ROI_GROWING);
    ASSERT_EQ(contours->CBitmapView::OnMagicWandButtonDown(POINT{60, 256}, 0), S_OK);
    ASSERT_NE(contours->WandRegion(), nullptr);
    EXPECT_EQ(contours->WandRegion()->low, 10);
    contours->CBitmapView::OnMagicWandButtonUp(POINT{60, 256}, 0);

    const ImagePtr flat = ImportPhantom([](int, int) { return std::uint16_t{100}; });
    ASSERT_TRUE(flat);
    contours->ShowObject(At(flat), 0, false, false);
    ASSERT_EQ(contours->GetCurrentImage(), flat);
    ASSERT_TRUE(WaitUntilLoaded());
    ASSERT_EQ(contours->CBitmapView::OnMagicWandButtonDown(POINT{60, 256}, 0), S_OK);
    ASSERT_NE(contours->WandRegion(), nullptr);
    EXPECT_EQ(contours->WandRegion()->low, 100);
    EXPECT_EQ(WandPixels(), kPhantomSize * kPhantomSize);
    contours->CBitmapView::OnMagicWandButtonUp(POINT{60, 256}, 0);
}

// A window/level changed while the wand is held shows the seed in another grey: the next move
// grows over the values shown now.
TEST_F(ContourScene, TheWandGrowsOverTheWindowLevelShownNowEvenMidDrag)
{
    SetMode(frames::VM_ROI_GROWING);
    const POINT press{15 * kViewPerPixel + 2, 256};
    Press(press);
    Move(POINT{press.x, press.y + 1});
    ASSERT_NE(contours->WandRegion(), nullptr);
    ASSERT_EQ(contours->WandRegion()->low, 10);
    // Half the window at half the centre: the stored 10 shows as about 20.
    ImageData::Graph* graph = contours->GetGraph(true);
    ASSERT_NE(graph, nullptr);
    ImageData::WindowLevelPreset narrower = graph->GetWindowLevelPreset(-1);
    narrower.width = 128;
    narrower.centre = 64;
    graph->SetWindowLevelPreset(narrower, nullptr);
    // A move to the other side of the press: no tolerance still.
    Move(POINT{press.x, press.y - 1});
    const zolib::RegionGrowing_C* region = contours->WandRegion();
    ASSERT_NE(region, nullptr);
    EXPECT_GE(region->low, 18);
    EXPECT_LE(region->low, 22);
    EXPECT_EQ(region->high, region->low);
    // Only the band of 10 shows in that grey.
    EXPECT_EQ(WandPixels(), 32 * kPhantomSize);
    Release(POINT{press.x, press.y - 1});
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

}

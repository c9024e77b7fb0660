// Which edge controls a working area shows, where, and enabled or not: the scroll bars switched
// off, single- and multi-frame images, with and without a series that splits.
#include "platform/display/SystemInformation.h"
#include "platform/mfc/core/CRect.h"
#include "tests/workspace/edges/DimensionSeriesFixture.h"
#include "tests/workspace/edges/EdgeControlScene.h"
#include "workspace/edges/CDimensionRowTargetButton.h"
#include "workspace/edges/CDimensionSwitchButton.h"
#include "workspace/edges/CFrameNumberIndicator.h"
#include "workspace/edges/CHorizontalScrollBar.h"
#include "workspace/edges/CVerticalScrollBar.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using edgestest::EdgeControlScene;
using edgestest::Range;

constexpr RECT kHidden{};

struct LayoutCase {
    const char* name;
    bool scrollBarsVisible;
    bool frames;
    // Expected rectangles (client coordinates) of image bar, indicator, frame bar.
    RECT image;
    RECT indicator;
    RECT frame;
    // The strip the vertical bars take, as the area reports it.
    SIZE strip;
};

bool Same(const RECT& a, const RECT& b)
{
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

std::string Text(const RECT& r)
{
    return "(" + std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) + "," +
           std::to_string(r.bottom) + ")";
}

TEST(EdgeControlLayout, TheRightStripFollowsTheScrollBarSwitchAndTheFramesOfTheView)
{
    // 400 x 500 at scale 1: v = 17, so the strip is x 383 to 400; no series splits, so there is
    // no bottom row and the layout rectangle reaches the bottom.
    ASSERT_EQ(GetSystemMetrics(SM_CXVSCROLL), 17);
    const LayoutCase cases[] = {
        {"scroll bars off", false, true, kHidden, kHidden, kHidden, {0, 0}},
        {"single-frame image", true, false, {383, 0, 400, 500}, kHidden, kHidden, {17, 500}},
        // y1 = 2 * 500 / 5 - 17 = 183; the indicator is 11 high.
        {"multi-frame image", true, true, {383, 0, 400, 183}, {383, 183, 400, 194}, {383, 194, 400, 500}, {17, 500}},
    };
    for (const LayoutCase& test : cases) {
        SCOPED_TRACE(test.name);
        EdgeControlScene scene;
        ASSERT_TRUE(scene.created);
        ASSERT_NE(scene.view, nullptr);
        scene.view->imageInfo = Range(9, 2);
        scene.view->hasFrames = test.frames;
        scene.view->frameInfo = Range(4, 1);
        scene.area.SetScrollBarsVisible(test.scrollBarsVisible);
        scene.area.UpdateScrollBars();

        EXPECT_TRUE(Same(scene.PlaceOf(scene.area.GetImageScrollBar()), test.image))
            << Text(scene.PlaceOf(scene.area.GetImageScrollBar()));
        EXPECT_TRUE(Same(scene.PlaceOf(scene.area.GetFrameNumberIndicator()), test.indicator))
            << Text(scene.PlaceOf(scene.area.GetFrameNumberIndicator()));
        EXPECT_TRUE(Same(scene.PlaceOf(scene.area.GetFrameScrollBar()), test.frame))
            << Text(scene.PlaceOf(scene.area.GetFrameScrollBar()));
        EXPECT_EQ(scene.area.ScrollStripExtent().cx, test.strip.cx);
        EXPECT_EQ(scene.area.ScrollStripExtent().cy, test.strip.cy);
        // No series splits: the bottom row stays hidden.
        EXPECT_FALSE(scene.area.HasDimensionRow());
        EXPECT_TRUE(Same(scene.PlaceOf(scene.area.GetDimensionRowScrollBar()), kHidden));
        EXPECT_TRUE(Same(scene.PlaceOf(scene.area.GetDimensionRowTargetButton()), kHidden));
        EXPECT_TRUE(Same(scene.PlaceOf(scene.area.GetDimensionSwitchButton()), kHidden));

        CRect client;
        scene.area.GetClientRect(&client);
        CRect layout = client;
        scene.area.GetLayoutRect(layout);
        EXPECT_EQ(layout.bottom, client.bottom);
        EXPECT_EQ(layout.right, test.scrollBarsVisible ? 383 : client.right);
        if (test.image.right != 0) {
            SCROLLINFO info{};
            info.cbSize = sizeof info;
            info.fMask = SIF_ALL;
            ASSERT_TRUE(scene.area.GetImageScrollBar()->GetScrollInfo(&info, SIF_ALL));
            EXPECT_EQ(info.nMax, 9);
            EXPECT_EQ(info.nPos, 2);
        }
        if (test.indicator.right != 0) {
            // The frame range 0 to 4 enables the text, which the view gave.
            EXPECT_TRUE(scene.area.GetFrameNumberIndicator()->IsWindowEnabled());
            EXPECT_EQ(scene.area.GetFrameNumberIndicator()->GetShownText(), L"1/1");
            EXPECT_EQ(scene.area.GetFrameNumberIndicator()->GetFitText(), L"888/888");
        }
    }
}

class EdgeControlRow : public edgestest::DimensionSeriesFixture {};

TEST_F(EdgeControlRow, ASplittingSeriesBringsTheBottomRowWithTheSwitchEnabledForTwoDimensions)
{
    ASSERT_EQ(dimensions->GetSplittingDimensions().size(), 2U);
    EdgeControlScene scene;
    ASSERT_TRUE(scene.created);
    scene.view->rowInfo = Range(1, 0);
    scene.segment.subsets[0] = odm::SeriesSubset(dimensions, dimensions->GetDimensionPosition(0, nullptr));
    scene.area.UpdateScrollBars();
    ASSERT_TRUE(scene.area.HasDimensionRow());
    const int h = GetSystemMetrics(SM_CYHSCROLL);
    CRect client;
    scene.area.GetClientRect(&client);
    CRect layout = client;
    scene.area.GetLayoutRect(layout);
    EXPECT_EQ(layout.bottom, client.bottom - h);
    // No fusion: the target button takes no width.
    EXPECT_TRUE(Same(scene.PlaceOf(scene.area.GetDimensionRowTargetButton()), kHidden));
    EXPECT_TRUE(Same(scene.PlaceOf(scene.area.GetDimensionRowScrollBar()),
                     RECT{0, layout.bottom, layout.right, client.bottom}));
    EXPECT_TRUE(Same(scene.PlaceOf(scene.area.GetDimensionSwitchButton()),
                     RECT{layout.right, layout.bottom, client.right, client.bottom}));
    EXPECT_TRUE(scene.area.GetDimensionSwitchButton()->IsWindowEnabled());
    EXPECT_TRUE(scene.area.CanSwitchDimension());
    // The image bar ends at the layout bottom.
    EXPECT_EQ(scene.PlaceOf(scene.area.GetImageScrollBar()).bottom, layout.bottom);

    // Switched off, the row goes with every other control and the layout is the client area.
    scene.area.SetScrollBarsVisible(false);
    for (int index = 0; index < CWorkingAreaWnd::kEdgeControlCount; ++index)
        EXPECT_TRUE(Same(scene.PlaceOf(scene.area.GetEdgeControl(index)), kHidden)) << index;
    layout = client;
    scene.area.GetLayoutRect(layout);
    EXPECT_EQ(layout, client);
}

}

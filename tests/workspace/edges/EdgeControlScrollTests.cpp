// What the edge controls do: the scroll codes of the bars become scroll requests to the frame,
// a dragged thumb survives layout passes, the horizontal wheel steps by whole notches, the
// target button cycles through the series of a fusion and the switch button moves the row to the
// series' next splitting dimension.
#include "tests/workspace/ThreadFrame.h"
#include "tests/workspace/edges/DimensionSeriesFixture.h"
#include "tests/workspace/edges/EdgeControlScene.h"
#include "workspace/edges/CDimensionRowTargetButton.h"
#include "workspace/edges/CHorizontalScrollBar.h"
#include "workspace/edges/CVerticalScrollBar.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr WPARAM Pair(WORD low, WORD high)
{
    return static_cast<WPARAM>(low) | (static_cast<WPARAM>(high) << 16);
}

using edgestest::EdgeControlScene;
using edgestest::Range;
using edgestest::ScrollRequest;

LRESULT Scroll(CWnd& area, UINT message, WORD code, WORD position, const CWnd* bar)
{
    return area.SendMessage(message, Pair(code, position), reinterpret_cast<LPARAM>(bar->GetSafeHwnd()));
}

int PositionOf(const CScrollBar& bar)
{
    return bar.GetScrollPos();
}

TEST(EdgeControlScroll, APageDownStepsTheThumbByOneAndAsksForOneStepInPageMode)
{
    EdgeControlScene scene;
    ASSERT_TRUE(scene.created);
    scene.view->imageInfo = Range(9, 3);
    scene.area.UpdateScrollBars();
    auto* bar = scene.area.GetImageScrollBar();
    Scroll(scene.area, WM_VSCROLL, SB_PAGEDOWN, 0, bar);
    EXPECT_EQ(PositionOf(*bar), 4);
    EXPECT_EQ(scene.frame.requests, (std::vector<ScrollRequest>{{1, 0, 2}}));

    // The frame bar asks along the frames, against the view's frame position; SB_TOP goes to 0.
    scene.view->hasFrames = true;
    scene.view->frameInfo = Range(5, 4);
    scene.area.UpdateScrollBars();
    Scroll(scene.area, WM_VSCROLL, SB_TOP, 0, scene.area.GetFrameScrollBar());
    EXPECT_EQ(scene.frame.requests.back(), (ScrollRequest{-4, 1, 1}));
}

TEST(EdgeControlScroll, PositionsAreClampedAndOtherSendersAreIgnored)
{
    EdgeControlScene scene;
    ASSERT_TRUE(scene.created);
    scene.view->imageInfo = Range(9, 9);
    scene.area.UpdateScrollBars();
    auto* bar = scene.area.GetImageScrollBar();
    // Beyond the last position: the bar stays at 9 and the frame is asked for no step.
    Scroll(scene.area, WM_VSCROLL, SB_THUMBPOSITION, 500, bar);
    EXPECT_EQ(PositionOf(*bar), 9);
    EXPECT_EQ(scene.frame.requests, (std::vector<ScrollRequest>{{0, 0, 1}}));
    // A bar of another window, and no bar at all, change nothing.
    Scroll(scene.area, WM_VSCROLL, SB_LINEUP, 0, scene.area.GetDimensionRowScrollBar());
    scene.area.SendMessage(WM_VSCROLL, Pair(SB_LINEUP, 0), 0);
    Scroll(scene.area, WM_HSCROLL, SB_LINELEFT, 0, bar);
    EXPECT_EQ(scene.frame.requests.size(), 1U);
    EXPECT_EQ(PositionOf(*bar), 9);
}

TEST(EdgeControlScroll, ADraggedThumbSurvivesAChangeOfTheSelectedView)
{
    EdgeControlScene scene;
    ASSERT_TRUE(scene.created);
    scene.view->imageInfo = Range(9, 2);
    scene.area.UpdateScrollBars();
    auto* bar = scene.area.GetImageScrollBar();
    Scroll(scene.area, WM_VSCROLL, SB_THUMBTRACK, 6, bar);
    EXPECT_EQ(scene.area.GetTrackedScrollBar(), bar);
    EXPECT_EQ(scene.frame.requests, (std::vector<ScrollRequest>{{4, 0, 0}}));

    // Another view of the pane becomes the selected one, with a range of its own.
    ASSERT_TRUE(scene.pane->SetGrid(2, 1));
    ASSERT_TRUE(scene.pane->SelectView(1));
    auto* other = dynamic_cast<edgestest::ScrollAnswerView*>(scene.pane->GetSelectedView());
    ASSERT_NE(other, nullptr);
    ASSERT_NE(other, scene.view);
    other->segment = &scene.segment;
    other->imageInfo = Range(30, 20);
    scene.area.UpdateScrollBars();
    EXPECT_EQ(PositionOf(*bar), 6);
    int lowest = 0;
    int highest = 0;
    bar->GetScrollRange(&lowest, &highest);
    EXPECT_EQ(highest, 9);

    // The end of the drag lets the next pass give the bar the new view's range.
    Scroll(scene.area, WM_VSCROLL, SB_ENDSCROLL, 0, bar);
    EXPECT_EQ(scene.area.GetTrackedScrollBar(), nullptr);
    scene.area.UpdateScrollBars();
    EXPECT_EQ(PositionOf(*bar), 20);
    bar->GetScrollRange(&lowest, &highest);
    EXPECT_EQ(highest, 30);
}

TEST(EdgeControlScroll, TheEndOfADragFreesTheBarAfterTheSelectionHasGone)
{
    EdgeControlScene scene;
    ASSERT_TRUE(scene.created);
    scene.view->imageInfo = Range(9, 2);
    scene.area.UpdateScrollBars();
    auto* bar = scene.area.GetImageScrollBar();
    Scroll(scene.area, WM_VSCROLL, SB_THUMBTRACK, 6, bar);
    ASSERT_EQ(scene.area.GetTrackedScrollBar(), bar);

    // The drag ends while no view is selected; the next selected view's range reaches the bar.
    ASSERT_TRUE(scene.pane->SelectView(-1));
    Scroll(scene.area, WM_VSCROLL, SB_ENDSCROLL, 0, bar);
    EXPECT_EQ(scene.area.GetTrackedScrollBar(), nullptr);
    // Likewise for the dimension row's bar.
    ASSERT_TRUE(scene.pane->SelectView(0));
    auto* row = scene.area.GetDimensionRowScrollBar();
    Scroll(scene.area, WM_HSCROLL, SB_THUMBTRACK, 0, row);
    ASSERT_EQ(scene.area.GetTrackedScrollBar(), row);
    ASSERT_TRUE(scene.pane->SelectView(-1));
    Scroll(scene.area, WM_HSCROLL, SB_ENDSCROLL, 0, row);
    EXPECT_EQ(scene.area.GetTrackedScrollBar(), nullptr);
    ASSERT_TRUE(scene.pane->SelectView(0));
    scene.view->imageInfo = Range(30, 20);
    scene.area.UpdateScrollBars();
    EXPECT_EQ(PositionOf(*bar), 20);
}

class EdgeControlRowScroll : public edgestest::DimensionSeriesFixture {};

TEST_F(EdgeControlRowScroll, HorizontalWheelDeltasOfFortyStepTheRowOnceAtTheThird)
{
    EdgeControlScene scene;
    ASSERT_TRUE(scene.created);
    scene.view->rowInfo = Range(3, 1);
    scene.area.UpdateScrollBars();
    ASSERT_TRUE(scene.area.HasDimensionRow());
    auto* bar = scene.area.GetDimensionRowScrollBar();
    ASSERT_NE(bar->GetStyle() & WS_VISIBLE, 0U);
    const WPARAM forty = Pair(0, 40);
    EXPECT_EQ(scene.area.SendMessage(WM_MOUSEHWHEEL, forty, 0), 1);
    EXPECT_EQ(scene.area.SendMessage(WM_MOUSEHWHEEL, forty, 0), 1);
    EXPECT_TRUE(scene.frame.requests.empty());
    EXPECT_EQ(PositionOf(*bar), 1);
    EXPECT_EQ(scene.area.SendMessage(WM_MOUSEHWHEEL, forty, 0), 1);
    EXPECT_EQ(PositionOf(*bar), 2);
    EXPECT_EQ(scene.frame.requests, (std::vector<ScrollRequest>{{1, 2, 1}}));

    // ScrollDimensionRow moves by exactly one either way.
    scene.view->rowInfo = Range(3, 2);
    scene.area.ScrollDimensionRow(5);
    EXPECT_EQ(scene.frame.requests.back(), (ScrollRequest{1, 2, 1}));
    EXPECT_EQ(PositionOf(*bar), 3);
    scene.view->rowInfo = Range(3, 3);
    scene.area.ScrollDimensionRow(-2);
    EXPECT_EQ(scene.frame.requests.back(), (ScrollRequest{-1, 2, 1}));

    // A hidden row ignores the wheel.
    scene.area.SetScrollBarsVisible(false);
    EXPECT_EQ(scene.area.SendMessage(WM_MOUSEHWHEEL, Pair(0, 240), 0), 0);
}

TEST_F(EdgeControlRowScroll, TheTargetButtonCyclesThroughTheSeriesOfAFusion)
{
    EdgeControlScene scene(RECT{0, 0, 400, 500}, true);
    ASSERT_TRUE(scene.created);
    auto* fusionView = scene.FusionView();
    ASSERT_NE(fusionView, nullptr);
    scene.segment.fusion = Record(true);
    fusionView->third = true;
    // The base series has two positions along its free dimension.
    scene.segment.subsets[0] = odm::SeriesSubset(dimensions, dimensions->GetDimensionPosition(0, nullptr));
    scene.area.UpdateScrollBars();
    auto* button = scene.area.GetDimensionRowTargetButton();
    ASSERT_NE(button->GetStyle() & WS_VISIBLE, 0U);
    EXPECT_TRUE(button->IsWindowEnabled());
    EXPECT_EQ(scene.PlaceOf(button).right, scene.area.GetRowTargetButtonWidth());

    const auto press = [&] {
        scene.area.SendMessage(WM_COMMAND, Pair(CWorkingAreaWnd::kDimensionRowTargetId, BN_CLICKED),
                               reinterpret_cast<LPARAM>(button->GetSafeHwnd()));
    };
    std::wstring text;
    const std::vector<std::pair<std::int32_t, const wchar_t*>> cycle = {
        {1, L"Fusion series"}, {2, L"Sub-series"}, {0, L"Base series"}};
    for (const auto& [target, name] : cycle) {
        press();
        EXPECT_EQ(scene.area.GetDimensionTarget(), target);
        EXPECT_EQ(button->GetTarget(), target);
        button->GetWindowText(text);
        EXPECT_EQ(text, name);
    }

    // Without a third series the fusion target goes back to the base.
    fusionView->third = false;
    press();
    press();
    EXPECT_EQ(scene.area.GetDimensionTarget(), 0);

    // Target 2 while the fusion loses its third series: the next pass resets it.
    fusionView->third = true;
    press();
    press();
    ASSERT_EQ(scene.area.GetDimensionTarget(), 2);
    scene.segment.fusion = Record(false);
    scene.area.UpdateScrollBars();
    EXPECT_EQ(scene.area.GetDimensionTarget(), 0);
    button->GetWindowText(text);
    EXPECT_EQ(text, L"Base series");
}

// The segment records the selection the segment manager hands it.
class ShowingSegment final : public edgestest::EdgeSegment {
public:
    void SetImageSelection(const ImageSelection& selection, bool, const ImagePtr&, PackedPosition,
                           const FusionSettings*, bool, std::int32_t, double, bool) override
    {
        shown.push_back(selection);
        subsets[0] = selection;
    }
    std::vector<ImageSelection> shown;
};

TEST_F(EdgeControlRowScroll, TheSwitchButtonMovesTheRowToTheNextSplittingDimensionAndWraps)
{
    EdgeControlScene scene;
    ASSERT_TRUE(scene.created);
    scene.screenServices.Register();
    workspacetest::ThreadFrame threadFrame(&scene.frame);
    ShowingSegment segment;
    scene.view->segment = &segment;
    // Stepping along dimension 0 (the slices), at echo 1.
    const std::vector<std::int32_t> alongSlices = dimensions->GetDimensionPosition(0, nullptr);
    const std::vector<std::int32_t> alongEchoes = dimensions->GetDimensionPosition(1, nullptr);
    ASSERT_EQ(alongSlices.size(), 2U);
    EXPECT_EQ(alongSlices[0], -1);
    EXPECT_EQ(alongEchoes[1], -1);
    segment.subsets[0] = odm::SeriesSubset(dimensions, alongSlices);
    scene.area.UpdateScrollBars();
    ASSERT_TRUE(scene.area.GetDimensionSwitchButton()->IsWindowEnabled());

    const auto press = [&] {
        scene.area.SendMessage(WM_COMMAND, Pair(CWorkingAreaWnd::kDimensionSwitchButtonId, BN_CLICKED),
                               reinterpret_cast<LPARAM>(scene.area.GetEdgeControl(5)->GetSafeHwnd()));
    };
    press();
    ASSERT_EQ(segment.shown.size(), 1U);
    EXPECT_EQ(segment.shown.back().series, dimensions);
    EXPECT_EQ(segment.shown.back().key, alongEchoes);
    press();
    ASSERT_EQ(segment.shown.size(), 2U);
    EXPECT_EQ(segment.shown.back().key, alongSlices);

    // A series that splits in one dimension only: the button does nothing.
    segment.subsets[0] = odm::SeriesSubset(ct5n, {});
    press();
    EXPECT_EQ(segment.shown.size(), 2U);
    scene.view->segment = &scene.segment;
}

}

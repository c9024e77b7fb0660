// The working area makes its six edge controls with its window: their names, ids, classes and
// styles, the order in which GetEdgeControl answers them, and the width the row target button is
// given for its widest text.
#include "tests/workspace/edges/EdgeControlScene.h"
#include "workspace/edges/CDimensionRowTargetButton.h"
#include "workspace/edges/CDimensionSwitchButton.h"
#include "workspace/edges/CFrameNumberIndicator.h"
#include "workspace/edges/CHorizontalScrollBar.h"
#include "workspace/edges/CVerticalScrollBar.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

using edgestest::EdgeControlScene;

TEST(EdgeControlCreation, TheSixControlsAreMadeWithTheirNamesIdsAndStyles)
{
    EdgeControlScene scene;
    ASSERT_TRUE(scene.created);
    struct Expected {
        const wchar_t* name;
        int id;
        bool vertical;
    };
    // In the order of GetEdgeControl.
    const Expected expected[] = {
        {L"ImageScrollBar", 32800, true},         {L"FrameNumberIndicator", 32802, false},
        {L"FrameScrollBar", 32801, true},         {L"DimensionRowTarget", 32805, false},
        {L"DimensionRowScrollBar", 32803, false}, {L"DimensionSwitch", 32804, false},
    };
    // The table needs one row for each index below kEdgeControlCount. The ids do not run with the
    // index: index 1 has 32802 and index 2 has 32801, so an id cannot be worked out by adding the
    // index to 32800.
    for (int index = 0; index < CWorkingAreaWnd::kEdgeControlCount; ++index) {
        SCOPED_TRACE(index);
        CWnd* control = scene.area.GetEdgeControl(index);
        // Ends the test on a null control, which the next lines would dereference.
        ASSERT_NE(control, nullptr);
        EXPECT_EQ(control->GetControlName(), expected[index].name);
        EXPECT_EQ(control->GetDlgCtrlID(), expected[index].id);
        EXPECT_EQ(control->GetParent(), &scene.area);
        EXPECT_NE(control->GetStyle() & WS_CHILD, 0U);
    }
    // The valid indices are 0 to 5; one step outside on either side gives null.
    EXPECT_EQ(scene.area.GetEdgeControl(-1), nullptr);
    EXPECT_EQ(scene.area.GetEdgeControl(6), nullptr);
    // Comparing pointers ties each index to its typed getter, which the names and ids checked in
    // the loop do not do.
    EXPECT_EQ(scene.area.GetEdgeControl(0), scene.area.GetImageScrollBar());
    EXPECT_EQ(scene.area.GetEdgeControl(1), scene.area.GetFrameNumberIndicator());
    EXPECT_EQ(scene.area.GetEdgeControl(2), scene.area.GetFrameScrollBar());
    EXPECT_EQ(scene.area.GetEdgeControl(3), scene.area.GetDimensionRowTargetButton());
    EXPECT_EQ(scene.area.GetEdgeControl(4), scene.area.GetDimensionRowScrollBar());
    EXPECT_EQ(scene.area.GetEdgeControl(5), scene.area.GetDimensionSwitchButton());
    // SBS_HORZ is zero, so a horizontal bar can be told only by the absence of the SBS_VERT bit.
    EXPECT_NE(scene.area.GetImageScrollBar()->GetStyle() & SBS_VERT, 0U);
    EXPECT_EQ(scene.area.GetDimensionRowScrollBar()->GetStyle() & SBS_VERT, 0U);

    // The switch button starts disabled with its text "*"; the target button has no text.
    std::wstring text;
    scene.area.GetDimensionSwitchButton()->GetWindowText(text);
    EXPECT_EQ(text, L"*");
    scene.area.GetDimensionRowTargetButton()->GetWindowText(text);
    EXPECT_EQ(text, L"");
    // Enabling comes later: the layout tests see it after UpdateScrollBars with a series that
    // splits in two dimensions.
    EXPECT_FALSE(scene.area.GetDimensionSwitchButton()->IsWindowEnabled());
}

// The width is settled at creation, while the button's own text is still empty, so it does not
// depend on the current target.
TEST(EdgeControlCreation, TheTargetButtonIsAsWideAsItsWidestTextWithSixAsterisks)
{
    EdgeControlScene scene;
    ASSERT_TRUE(scene.created);
    auto& button = *scene.area.GetDimensionRowTargetButton();
    int widest = 0;
    // The button itself measures the candidates, and the longest is found by pixel width, not by
    // character count.
    for (const wchar_t* text : {L"Base series******", L"Fusion series******", L"Sub-series******"})
        widest = std::max(widest, static_cast<int>(button.MeasureText(text).cx));
    // Without this check, a measurement that gave 0 for every text would let a width of 0 pass the
    // comparison below.
    EXPECT_GT(widest, 0);
    EXPECT_EQ(scene.area.GetRowTargetButtonWidth(), widest);
}

// TargetText is static, so no scene or window is needed here.
TEST(EdgeControlCreation, TheTargetTextsAreTheLoadedNamesAndNoneForAnUnknownTarget)
{
    EXPECT_EQ(CWorkingAreaWnd::CDimensionRowTargetButton::TargetText(0), L"Base series");
    EXPECT_EQ(CWorkingAreaWnd::CDimensionRowTargetButton::TargetText(1), L"Fusion series");
    EXPECT_EQ(CWorkingAreaWnd::CDimensionRowTargetButton::TargetText(2), L"Sub-series");
    // The values just outside 0 to 2 on both sides give an empty text, in line with the empty
    // description the button gives for target 5.
    EXPECT_EQ(CWorkingAreaWnd::CDimensionRowTargetButton::TargetText(3), L"");
    EXPECT_EQ(CWorkingAreaWnd::CDimensionRowTargetButton::TargetText(-1), L"");
}

}

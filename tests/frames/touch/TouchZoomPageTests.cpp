// The touch panel's zoom page on a loaded frame with faked views: zoom within 0.5 to 8 by
// press-and-hold, the zoom text, pan steps scaled by the zoom, reset, and the view found in the
// active pane.
#include "frames/touch/CTouchModeZoomTabDlg.h"
#include "app/notify/CNotificationManager.h"
#include "app/notify/NotificationCode.h"
#include "app/notify/NotificationManagerHolder.h"
#include "platform/resources/ResourceIdentifiers.h"
#include "tests/frames/touch/TouchWindowLevelZoomFakes.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace touchzoomtest {

using ZoomPage = touchwlzoomtest::TouchPageOnFrameTest<CTouchModeZoomTabDlg, IDD_TOUCH_MODE_ZOOM_DLG, 330>;

// Each hold is a press and 80 repeat ticks from a zoom of 1, long enough to end at the limit, so
// the check also covers ticks that arrive once the limit is reached.
TEST_F(ZoomPage, ZoomStaysBetweenHalfAndEightTimes)
{
    const struct {
        int id;
        double bound;
    } cases[] = {
        {CTouchModeZoomTabDlg::kZoomInId, 8.0},
        {CTouchModeZoomTabDlg::kZoomOutId, 0.5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bound);
        // The fake's zoom is set behind the page's back, so LookUpView has to run before the hold;
        // without it the second case would go on from the 8.0 the first one left.
        first.zoom = 1;
        page.LookUpView();
        Hold(c.id, 80);
        EXPECT_DOUBLE_EQ(first.zoom, c.bound);
        EXPECT_DOUBLE_EQ(page.GetZoom(), c.bound);
        // The other zoom button goes on from there.
        const int other = c.id == CTouchModeZoomTabDlg::kZoomInId ? CTouchModeZoomTabDlg::kZoomOutId
                                                                  : CTouchModeZoomTabDlg::kZoomInId;
        // Every button carries a value of its own. If the page did not copy the new zoom to the
        // opposite button, that button's next press would start from the old 1.
        EXPECT_DOUBLE_EQ(page.GetButton(other).GetNumericValue(), c.bound);
    }
}

TEST_F(ZoomPage, TheZoomTextShowsWholePercent)
{
    // The fraction of a percent is lost in the text alone: the button keeps 1.255, so stepping on
    // from here does not start at 1.25.
    first.zoom = 1.255;
    page.LookUpView();
    EXPECT_EQ(TextOf(page, CTouchModeZoomTabDlg::kZoomTextId), L"Zoom: 125%");
    EXPECT_DOUBLE_EQ(page.GetButton(CTouchModeZoomTabDlg::kZoomInId).GetNumericValue(), 1.255);
    EXPECT_TRUE(page.GetButton(CTouchModeZoomTabDlg::kPanUpId).IsWindowEnabled());
    EXPECT_EQ(page.GetButton(CTouchModeZoomTabDlg::kZoomOutId).GetControlName(), L"IDC_BTN_ZOOM_SUB");
}

TEST_F(ZoomPage, APanStepMovesLessTheMoreTheViewIsZoomed)
{
    // The expected steps are 0.05 divided by the zoom: 0.05 / 2.0 = 0.025 and 0.05 / 0.5 = 0.1. Up
    // and left count as positive, down and right as negative.
    const struct {
        int id;
        double zoom;
        double x, y;
    } cases[] = {
        {CTouchModeZoomTabDlg::kPanUpId, 2.0, 0, 0.025},     {CTouchModeZoomTabDlg::kPanUpId, 0.5, 0, 0.1},
        {CTouchModeZoomTabDlg::kPanDownId, 2.0, 0, -0.025},  {CTouchModeZoomTabDlg::kPanLeftId, 2.0, 0.025, 0},
        {CTouchModeZoomTabDlg::kPanRightId, 2.0, -0.025, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        first.zoom = c.zoom;
        // The cases share one view, so the pan goes back to 0 each time; otherwise the steps would
        // add up.
        first.panX = 0;
        first.panY = 0;
        page.LookUpView();
        CButtonEx& button = page.GetButton(c.id);
        Press(button);
        EXPECT_NEAR(first.panX, c.x, 1e-12);
        EXPECT_NEAR(first.panY, c.y, 1e-12);
        // The release click moves nothing.
        Release(button);
        EXPECT_NEAR(first.panX, c.x, 1e-12);
        EXPECT_NEAR(first.panY, c.y, 1e-12);
    }
}

TEST_F(ZoomPage, ResetGivesTheFittedSizeAndNoPan)
{
    first.zoom = 3;
    first.panX = 0.2;
    first.panY = -0.1;
    page.LookUpView();
    ::SendMessageW(page.GetButton(CTouchModeZoomTabDlg::kResetId).GetSafeHwnd(), BM_CLICK, 0, 0);
    // Fitted means zoom 1 with the image centred. The button value and the text are checked as
    // well, because a button left at 3 would undo the reset at its next press.
    EXPECT_DOUBLE_EQ(first.zoom, 1);
    EXPECT_DOUBLE_EQ(first.panX, 0);
    EXPECT_DOUBLE_EQ(first.panY, 0);
    EXPECT_DOUBLE_EQ(page.GetButton(CTouchModeZoomTabDlg::kZoomInId).GetNumericValue(), 1);
    EXPECT_EQ(TextOf(page, CTouchModeZoomTabDlg::kZoomTextId), L"Zoom: 100%");
}

TEST_F(ZoomPage, AnEmptySelectedCellLeavesThePageOnThePanesOtherImage)
{
    // The first view is the selected cell. With its series gone the page has to pass over it and
    // take the second view of the same pane.
    first.view.series = nullptr;
    second.zoom = 2;
    page.UpdateControls(true);
    EXPECT_EQ(page.GetView(), viewfakes::As<IFrameView>(&second.view));
    EXPECT_DOUBLE_EQ(page.GetZoom(), 2);
    EXPECT_EQ(frame->GetViewMode(), frames::VM_MOVE);
    // With no image in the pane every button is disabled.
    second.view.series = nullptr;
    page.UpdateControls(true);
    EXPECT_EQ(page.GetView(), nullptr);
    EXPECT_FALSE(page.GetButton(CTouchModeZoomTabDlg::kZoomInId).IsWindowEnabled());
    EXPECT_FALSE(page.GetButton(CTouchModeZoomTabDlg::kResetId).IsWindowEnabled());
}

TEST_F(ZoomPage, ThePlacementFollowsTheControlSizes)
{
    // Buttons 60 x 40 and a text of 120 x 16 on a page of 240 x 330. Worked by hand: the width
    // 235, d = (235 - 180 - 20) / 2 = 17, the middle column at 87, h = (330 - 160 - 30 - 16) / 3 = 41.
    for (const int id :
         {CTouchModeZoomTabDlg::kZoomInId, CTouchModeZoomTabDlg::kZoomOutId, CTouchModeZoomTabDlg::kPanUpId,
          CTouchModeZoomTabDlg::kPanDownId, CTouchModeZoomTabDlg::kPanLeftId, CTouchModeZoomTabDlg::kPanRightId,
          CTouchModeZoomTabDlg::kResetId})
        SizeChild(page, id, 60, 40);
    SizeChild(page, CTouchModeZoomTabDlg::kZoomTextId, 120, 16);
    // SetUp has already laid the page out with the template's sizes, so the new sizes count only
    // after a second call.
    page.LayoutControls();
    // Rows: 41, then 41 + 40 + 10 = 91 for the text, 91 + 16 + 41 = 148, and 50 more for each
    // further row. Pan columns: 17, 17 + 70 = 87, 157. The zoom buttons share the width with three
    // gaps of (235 - 120) / 3 = 38, which gives 38 and 136; the text is centred at (235 - 120) / 2
    // = 57.
    const struct {
        int id;
        CPoint corner;
    } cases[] = {
        {CTouchModeZoomTabDlg::kZoomOutId, {38, 41}},    {CTouchModeZoomTabDlg::kZoomInId, {136, 41}},
        {CTouchModeZoomTabDlg::kZoomTextId, {57, 91}},   {CTouchModeZoomTabDlg::kPanUpId, {87, 148}},
        {CTouchModeZoomTabDlg::kPanLeftId, {17, 198}},   {CTouchModeZoomTabDlg::kResetId, {87, 198}},
        {CTouchModeZoomTabDlg::kPanRightId, {157, 198}}, {CTouchModeZoomTabDlg::kPanDownId, {87, 248}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(ChildRect(page, c.id).TopLeft(), c.corner);
    }
    SaveScreenshot("touch-zoom-page.png");
}

TEST_F(ZoomPage, AViewChangeNotificationLooksTheViewUpAgain)
{
    first.zoom = 4;
    // LookUpView is not called here: the notification alone has to make the page read the zoom of
    // 4 and renew its text.
    NotificationManagerHolder::Get().Send(NotificationCode::ActiveViewChanged);
    EXPECT_DOUBLE_EQ(page.GetZoom(), 4);
    EXPECT_EQ(TextOf(page, CTouchModeZoomTabDlg::kZoomTextId), L"Zoom: 400%");
}

TEST_F(ZoomPage, APackTemplateWithoutABoundControlGivesNoPage)
{
    // The template keeps the zoom-in button but lacks the other controls the page binds, so
    // creation has to fail and leave no window behind.
    ExpectNoPageFromTemplateWithOnly(CTouchModeZoomTabDlg::kZoomInId);
}

}

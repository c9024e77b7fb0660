// The scene the layout tests stand on: the application's main frame on two headless monitors
// with its working area made through the workspace's services.
#include "frames/main/CMainFrame.h"
#include "platform/display/Monitors.h"
#include "platform/display/SystemInformation.h"
#include "platform/window/SystemMetrics.h"
#include "tests/workspace/layouts/MainFrameScene.h"
#include "workspace/panes/CMultipleViewPane.h"
#include "workspace/areas/CWorkingAreaWnd.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

class LayoutScene : public layoutscene::MainFrameScene {};

TEST_F(LayoutScene, TheMainFrameOnTwoMonitorsHoldsTheWorkspacesWorkingArea)
{
    // The monitors are set up before the frame is loaded, so the rectangle given to the frame is
    // already placed against both of them.
    UseTwoMonitors();
    CMainFrame* frame = LoadMainFrame(CRect(100, 50, 1100, 850));
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(AfxGetApp()->m_pMainWnd, frame);
    EXPECT_EQ(::GetSystemMetrics(SM_CMONITORS), 2);

    CWorkingAreaWnd* area = MainWorkingArea();
    ASSERT_NE(area, nullptr);
    // Win32 promises only a nonzero BOOL for yes, so these results are compared with FALSE and not
    // with TRUE.
    ASSERT_NE(::IsWindow(area->GetSafeHwnd()), FALSE);
    EXPECT_NE(::IsWindowVisible(area->GetSafeHwnd()), FALSE);
    EXPECT_TRUE(::IsChild(frame->GetSafeHwnd(), area->GetSafeHwnd()) != FALSE);
    // Inside the frame on the left monitor, with at least the one pane a new area shows.
    CRect areaRect;
    area->GetWindowRect(&areaRect);
    EXPECT_FALSE(areaRect.IsRectEmpty());
    EXPECT_TRUE(CRect(100, 50, 1100, 850).PtInRect(areaRect.CenterPoint()));
    // MONITOR_DEFAULTTONULL yields null for a window off every monitor instead of the nearest one,
    // so an area that was made off screen cannot pass for one on the left monitor.
    EXPECT_EQ(MonitorFromWindow(area->GetSafeHwnd(), MONITOR_DEFAULTTONULL),
              MonitorFromPoint({0, 0}, MONITOR_DEFAULTTONULL));
    std::vector<CMultipleViewPane*> panes;
    area->GetPanes(panes);
    EXPECT_FALSE(panes.empty());

    std::vector<IFrameWorkingArea*> areas;
    frame->GetWorkingAreas(areas, true);
    ASSERT_FALSE(areas.empty());
    EXPECT_EQ(areas.front(), area);
    EXPECT_TRUE(frame->GetExtraScreenFrames().empty());
    EXPECT_TRUE(m_boxes.boxes.empty());
}

TEST_F(LayoutScene, TheWorkAreasOfTheCaseAreThoseTheMonitorsReport)
{
    // The second monitor lies left of the primary one, at negative x, and loses 30 pixels at its
    // top where the primary loses 40 at its bottom. Mixed up monitors or edges would therefore
    // give other numbers.
    UseMonitors({{{0, 0, 1920, 1080}, {0, 0, 1920, 1040}, true}, {{-1280, 0, 0, 1024}, {-1280, 30, 0, 1024}, false}});
    MONITORINFO info{};
    // GetMonitorInfoW fails unless cbSize holds the size of the structure beforehand.
    info.cbSize = sizeof(info);
    ASSERT_NE(GetMonitorInfoW(MonitorFromPoint({-10, 500}, MONITOR_DEFAULTTONULL), &info), FALSE);
    EXPECT_EQ(CRect(info.rcMonitor), CRect(-1280, 0, 0, 1024));
    EXPECT_EQ(CRect(info.rcWork), CRect(-1280, 30, 0, 1024));
    // From -1200 to -200 the frame lies wholly on the second monitor.
    ASSERT_NE(LoadMainFrame(CRect(-1200, 40, -200, 900)), nullptr);
    EXPECT_NE(MainWorkingArea(), nullptr);
}

}

#include "workspace/layouts/CLayoutInfoManager.h"

#include "platform/display/SystemInformation.h"
#include "platform/mfc/core/CRect.h"
#include "platform/window/SystemMetrics.h"
#include "platform/window/WindowGeometry.h"
#include "tests/workspace/layouts/MainFrameScene.h"
#include "tests/workspace/layouts/MonitorTableSupport.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

const std::vector<RECT> kFrameTableMonitors = {{0, 0, 1280, 1024}, {1280, 0, 2560, 1024}, {2560, 0, 3840, 1024}};

class MonitorTableFrame : public layoutscene::MainFrameScene {
protected:
    void SetUp() override
    {
        MainFrameScene::SetUp();
        UseMonitors(monitortable::WholeMonitors(kFrameTableMonitors));
        monitortable::UseEveryListedMonitor();
    }
    void TearDown() override
    {
        MainFrameScene::TearDown();
        Profile::DeleteValue(L"Settings", L"SkipLayoutMonitors");
        monitortable::UseEveryListedMonitor();
    }
};

RECT FrameTableWindowRect(HWND window)
{
    RECT rect{};
    EXPECT_TRUE(GetWindowRect(window, &rect));
    return rect;
}

TEST_F(MonitorTableFrame, TheFreeMonitorIsTheFirstThatNoFrameStandsOn)
{
    ASSERT_NE(LoadMainFrame(CRect(100, 100, 1180, 924)), nullptr);
    CLayoutInfoManager store;
    RECT rect{};
    ASSERT_TRUE(store.FindFreeMonitorRect(rect));
    EXPECT_TRUE(monitortable::SameMonitorRect(rect, kFrameTableMonitors[1]));

    ASSERT_NE(MakeExtraFrame(RECT{1380, 100, 2460, 924}), nullptr);
    ASSERT_TRUE(store.FindFreeMonitorRect(rect));
    EXPECT_TRUE(monitortable::SameMonitorRect(rect, kFrameTableMonitors[2]));

    // A skipped monitor is never free.
    WriteSetting(L"SkipLayoutMonitors", L"2");
    ASSERT_TRUE(store.FindFreeMonitorRect(rect));
    EXPECT_TRUE(monitortable::SameMonitorRect(rect, kFrameTableMonitors[2]));

    // The main frame on the third: the first is free again.
    MainFrame().MoveWindow(CRect(2660, 100, 3740, 924));
    ASSERT_TRUE(store.FindFreeMonitorRect(rect));
    EXPECT_TRUE(monitortable::SameMonitorRect(rect, kFrameTableMonitors[0]));
}

TEST_F(MonitorTableFrame, NoFreeMonitorWhenEveryUsableOneHoldsAFrame)
{
    ASSERT_NE(LoadMainFrame(CRect(100, 100, 1180, 924)), nullptr);
    ASSERT_NE(MakeExtraFrame(RECT{2660, 100, 3740, 924}), nullptr);
    WriteSetting(L"SkipLayoutMonitors", L"2");
    CLayoutInfoManager store;
    RECT untouched{1, 2, 3, 4};
    EXPECT_FALSE(store.FindFreeMonitorRect(untouched));
    EXPECT_TRUE(monitortable::SameMonitorRect(untouched, RECT{1, 2, 3, 4}));
}

TEST_F(MonitorTableFrame, RehomingMovesTheMainFrameOffASkippedMonitor)
{
    CMainFrame* frame = LoadMainFrame(CRect(1380, 100, 2460, 924));
    ASSERT_NE(frame, nullptr);
    CLayoutInfoManager store;
    store.RehomeFrames(); // every monitor usable: nothing moves
    EXPECT_TRUE(monitortable::SameMonitorRect(FrameTableWindowRect(frame->GetSafeHwnd()), RECT{1380, 100, 2460, 924}));

    WriteSetting(L"SkipLayoutMonitors", L"2");
    store.RehomeFrames();
    // The first free monitor, maximised there.
    EXPECT_TRUE(IsZoomed(frame->GetSafeHwnd()));
    std::int32_t number = -1;
    std::int32_t row = -1;
    EXPECT_TRUE(store.MonitorOfRect(FrameTableWindowRect(frame->GetSafeHwnd()), number, row));
    EXPECT_EQ(number, 1);
}

TEST_F(MonitorTableFrame, RehomingCascadesTheExtraFramesOnTheMainFramesMonitor)
{
    CMainFrame* frame = LoadMainFrame(CRect(100, 100, 1180, 924));
    ASSERT_NE(frame, nullptr);
    CWorkingAreaFrameWnd* skippedOne = MakeExtraFrame(RECT{1380, 100, 2460, 924});
    ASSERT_NE(skippedOne, nullptr);
    CWorkingAreaFrameWnd* besideMain = MakeExtraFrame(RECT{200, 200, 800, 800});
    ASSERT_NE(besideMain, nullptr);
    WriteSetting(L"SkipLayoutMonitors", L"2;3");
    CLayoutInfoManager store;
    store.RehomeFrames();
    // No monitor is free: the frame off monitor 2 goes to the rightmost usable one, monitor 1,
    // and the extra frames there are cascaded by the caption height.
    std::int32_t number = -1;
    std::int32_t row = -1;
    EXPECT_TRUE(store.MonitorOfRect(FrameTableWindowRect(skippedOne->GetSafeHwnd()), number, row));
    EXPECT_EQ(number, 1);
    const int caption = GetSystemMetrics(SM_CYCAPTION);
    const RECT first = FrameTableWindowRect(skippedOne->GetSafeHwnd());
    const RECT second = FrameTableWindowRect(besideMain->GetSafeHwnd());
    EXPECT_FALSE(IsZoomed(skippedOne->GetSafeHwnd()));
    EXPECT_TRUE(monitortable::SameMonitorRect(first, RECT{caption, caption, caption + 400, caption + 400}));
    EXPECT_TRUE(
        monitortable::SameMonitorRect(second, RECT{2 * caption, 2 * caption, 2 * caption + 400, 2 * caption + 400}));
    // The main frame stays where it was.
    EXPECT_TRUE(monitortable::SameMonitorRect(FrameTableWindowRect(frame->GetSafeHwnd()), RECT{100, 100, 1180, 924}));
}

}

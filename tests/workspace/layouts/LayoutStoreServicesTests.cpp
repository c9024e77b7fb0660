// The frames reaching the state's layout store through their layout and working-area services:
// loading at the main frame's first show, the recent list with its notification, the pickers'
// lists, and the starting layout kept on close and applied at the next start.
#include "app/core/CQuenryApp.h"
#include "app/notify/NotificationCode.h"
#include "app/state/Global_C.h"
#include "frames/neighbours/Layouts.h"
#include "frames/neighbours/WorkingAreas.h"
#include "settings/LayoutStoreValues.h"
#include "tests/app/core/ChildProcess.h"
#include "tests/HeadlessScreen.h"
#include "tests/frames/NotificationRecorder.h"
#include "tests/workspace/layouts/LayoutStoreScene.h"
#include "tests/workspace/layouts/MonitorTableSupport.h"
#include "workspace/layouts/CLayoutInfo.h"
#include "workspace/layouts/CLayoutInfoManager.h"
#include "workspace/layouts/Layouts.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using layoutstore::PutNameList;
using layoutstore::PutStoredLayout;
using layoutstore::StoreBlob;
using layoutstore::StoredLayouts;
using layoutstore::StoredNameList;

using ServiceNames = std::vector<std::wstring>;
using RecentRecorder = framestest::NotificationRecorder<NotificationCode::LayoutListChanged>;

class LayoutStoreServices : public layoutstore::LayoutStoreScene {
protected:
    void SetUp() override
    {
        // The state's store keeps its lists in memory: a state an earlier case left would bring
        // that case's recent list along. Each case starts with a new state, as the program does.
        if (Global_C* state = Global_C::Existing(); state && state->GetOpenStudies().GetStudies()->empty())
            Global_C::Destroy();
        layoutstore::LayoutStoreScene::SetUp();
        if (!StoreIsTheStates())
            GTEST_SKIP() << "the state keeps a layout store of another maker";
    }
};

TEST_F(LayoutStoreServices, LoadTheStoredLayoutsAndTheRecentListForTheFrames)
{
    PutStoredLayout(L"00000001", StoreBlob(L"A", 2));
    PutStoredLayout(L"00000002", StoreBlob(L"B"));
    PutNameList(L"RecentLayouts", {L"A"});
    // A store loaded before reads its recent list again.
    LayoutStore().LoadLayouts();
    LayoutStore().AddRecent(*LayoutStore().FindByName(L"B"));

    LayoutServices& layouts = GetLayoutServices();
    layouts.LoadLayouts();
    CLayoutInfo* found = layouts.FindByName("A");
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found, LayoutStore().FindByName(L"A"));
    EXPECT_EQ(layouts.FindByName("Missing"), nullptr);
    EXPECT_EQ(layouts.GetCount(true), LayoutStore().GetCount(false));
    EXPECT_EQ(layouts.GetCount(false), LayoutStore().GetCount(true));

    WorkingAreaServices& areas = GetWorkingAreaServices();
    ASSERT_EQ(areas.GetLayoutListCount(0), 1);
    const std::shared_ptr<Layouts::LAYOUTINFO> copy = areas.CopyLayoutListEntry(0, 0);
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy.get(), LayoutStore().FindByName(L"A"));
    EXPECT_EQ(areas.GetLayoutName(*copy), L"A");
    EXPECT_EQ(areas.CopyLayoutListEntry(0, 1), nullptr);

    RecentRecorder recent;
    layouts.AddRecent(*layouts.FindByName("B"));
    areas.AddRecentLayout(*copy);
    EXPECT_EQ(recent.received.size(), 2u);
    EXPECT_EQ(layoutstore::ListNames(LayoutStore(), 0), (ServiceNames{L"A", L"B"}));
}

// The frames ask which monitor's work area a window stands on: the one holding its centre, with
// the work area (not the whole monitor), and none off every monitor.
TEST_F(LayoutStoreServices, AnswerTheWorkAreaOfTheMonitorARectangleStandsOn)
{
    const RECT left{0, 0, 1000, 800};
    const RECT right{1000, 0, 2000, 800};
    const RECT rightWork{1000, 0, 2000, 760};
    monitortable::UseMonitorTableDisplay({{left, left, true}, {right, rightWork, false}});
    WorkingAreaServices& areas = GetWorkingAreaServices();
    areas.RefreshScreenAreas();
    RECT area{};
    EXPECT_TRUE(areas.GetScreenAreaOfRect(RECT{1100, 100, 1500, 300}, area));
    EXPECT_TRUE(monitortable::SameMonitorRect(area, rightWork));
    EXPECT_TRUE(areas.GetScreenAreaOfRect(RECT{-100, 100, 300, 300}, area));
    EXPECT_TRUE(monitortable::SameMonitorRect(area, left));
    area = RECT{1, 2, 3, 4};
    EXPECT_FALSE(areas.GetScreenAreaOfRect(RECT{3000, 100, 3400, 300}, area));
    EXPECT_TRUE(monitortable::SameMonitorRect(area, RECT{1, 2, 3, 4}));
    qvtest::UseStandardHeadlessDisplay();
    monitortable::UseEveryListedMonitor();
    areas.RefreshScreenAreas();
}

TEST_F(LayoutStoreServices, KeepTheArrangementOnCloseForTheNextStart)
{
    PutStoredLayout(L"00000001", StoreBlob(L"A"));
    LayoutStore().LoadLayouts();
    auto three = layoutstore::StoreSampleLayout(L"Three", 3);
    ASSERT_TRUE(LayoutStore().ApplyLayout(three.get(), false, LayoutContent{}));
    LayoutStore().AddRecent(*LayoutStore().FindByName(L"A"));

    GetLayoutServices().SaveOnClose();
    const auto stored = StoredLayouts();
    ASSERT_EQ(stored.count(L"Starting_layout"), 1u);
    EXPECT_EQ(StoredNameList(L"RecentLayouts"), (ServiceNames{L"A"}));
    ASSERT_NE(LayoutStore().GetStartingLayout(), nullptr);
    EXPECT_EQ(LayoutStore().FindByName(L"Starting_layout"), nullptr);

    auto one = layoutstore::StoreSampleLayout(L"One", 1);
    ASSERT_TRUE(LayoutStore().ApplyLayout(one.get(), false, LayoutContent{}));
    ASSERT_EQ(MainPaneCount(), 1u);
    Start();
    EXPECT_EQ(MainPaneCount(), 3u);
}

// Touch-screen runs keep no arrangement for the next start, yet still write the lists. Each case
// runs in a child process, which owns the application object its start-up switches live on.
TEST_F(LayoutStoreServices, KeepNoArrangementOnCloseOfATouchScreenRun)
{
    struct Case {
        const char* name;
        bool touchScreen;
        std::size_t startingValues;
    };
    const Case cases[] = {
        {"a desktop run keeps the arrangement", false, 1},
        {"a touch-screen run keeps none", true, 0},
    };
    PutStoredLayout(L"00000001", StoreBlob(L"A"));
    LayoutStore().LoadLayouts();
    LayoutStore().AddRecent(*LayoutStore().FindByName(L"A"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const apptest::ChildEnd end = apptest::RunInChild([&] {
            auto* application = new CQuenryApp;
            StartupSwitches switches;
            switches.touchScreen = c.touchScreen;
            application->SetStartupSwitches(switches);
            application->m_pMainWnd = &MainFrame();
            // The registry outlives the child: start without the value an earlier case stored.
            Settings::DeleteLayoutsListValue(L"Starting_layout");
            GetLayoutServices().SaveOnClose();
            const bool kept = StoredLayouts().count(L"Starting_layout") == c.startingValues;
            const bool listed = StoredNameList(L"RecentLayouts") == ServiceNames{L"A"};
            _exit(kept && listed ? 0 : 1);
        });
        ASSERT_TRUE(end.exited) << end.errorOutput;
        EXPECT_EQ(end.exitCode, 0) << end.errorOutput;
    }
}
}

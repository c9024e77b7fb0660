/*
 * Checks how BuildScreenAssignment spreads the screens of a layout over the monitors in use. A
 * test first sets up a table of monitors, then builds a small layout from column numbers and
 * compares the resulting lists. An expected value holds one inner list per monitor, from left to
 * right, and the numbers in it are positions in the layout's screen list, not columns. The monitor
 * list is shared state, so a test that excludes monitors does so after choosing its display and
 * before building the assignment.
 */
#include "workspace/layouts/CLayoutInfoManager.h"

#include "tests/workspace/layouts/MonitorTableSupport.h"
#include "workspace/layouts/LayoutMonitorList.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace {

using monitortable::MonitorTableScope;
using monitortable::UseMonitorTableDisplay;
using monitortable::WholeMonitors;
using AssignmentLists = std::vector<std::vector<std::int32_t>>;

// One screen of a test layout. A case that gives just the column gets an ordinary frame kind and
// an all-zero rectangle, which lies on no monitor.
struct AssignmentScreen {
    std::int32_t column;
    std::int32_t kind = Layouts::SCREEN::kExtraFrameKind;
    RECT monitorRect{};
};

// The screens are stored in the order given, without sorting by column, because the expected lists
// refer to them by that position.
std::unique_ptr<Layouts::LAYOUTINFO> AssignmentLayout(const std::vector<AssignmentScreen>& screens)
{
    auto layout = std::make_unique<Layouts::LAYOUTINFO>();
    for (const AssignmentScreen& s : screens) {
        auto screen = std::make_unique<Layouts::SCREEN>(s.kind, s.column, 1, 1.0, 1.0, nullptr);
        screen->monitorRect = s.monitorRect;
        layout->screens.push_back(std::move(screen));
    }
    return layout;
}

const std::vector<platform::MonitorDescription> kThreeAssignmentMonitors =
    WholeMonitors({{0, 0, 1920, 1080}, {1920, 0, 3840, 1080}, {3840, 0, 5760, 1080}});

using ScreenAssignment = MonitorTableScope;

TEST_F(ScreenAssignment, ScreensGoToTheUsedMonitorsInColumnOrder)
{
    struct AssignmentCase {
        const char* what;
        std::vector<AssignmentScreen> screens;
        AssignmentLists expected;
    };
    // In the first case the screen at position 1 has the lowest column and so takes monitor 0,
    // which gives {{1}, {0}, {2}}.
    const std::vector<AssignmentCase> cases = {
        {"columns 2, 1 and 3", {{2}, {1}, {3}}, {{1}, {0}, {2}}},
        {"equal columns keep their stored order", {{2}, {1}, {1}}, {{1}, {2}, {0}}},
        {"a placeholder keeps its monitor free",
         {{1, Layouts::SCREEN::kNoWorkingAreaKind, {0, 0, 1920, 1080}}, {2}},
         {{}, {1}, {}}},
        {"a surplus screen goes to its own monitor without a question",
         {{1}, {2}, {3}, {4, Layouts::SCREEN::kExtraFrameKind, {1920, 0, 3840, 1080}}},
         {{0}, {1, 3}, {2}}},
        {"a surplus screen on no monitor goes to the last", {{1}, {2}, {3}, {4}}, {{0}, {1}, {2, 3}}},
    };
    UseMonitorTableDisplay(kThreeAssignmentMonitors);
    for (const AssignmentCase& c : cases) {
        SCOPED_TRACE(c.what);
        const auto layout = AssignmentLayout(c.screens);
        CMonitorScreensConfig assignment;
        // With no question to ask, surplus screens are placed straight away, as the last two cases
        // need.
        BuildScreenAssignment(*layout, assignment, nullptr);
        ASSERT_EQ(assignment.monitors.size(), 3U);
        EXPECT_EQ(assignment.screenLists, c.expected);
    }
}

// Two monitors take the screens at positions 0 and 1, so 2 and 3 are left over. One answer covers
// both: yes puts them on the last monitor, no leaves them out of the lists.
TEST_F(ScreenAssignment, TheQuestionIsAskedOnceForTheScreensLeftOver)
{
    UseMonitorTableDisplay(WholeMonitors({{0, 0, 1920, 1080}, {1920, 0, 3840, 1080}}));
    const auto layout = AssignmentLayout({{1}, {2}, {3}, {4}});
    struct QuestionCase {
        bool answer;
        AssignmentLists expected;
    };
    for (const QuestionCase& c : {QuestionCase{true, {{0}, {1, 2, 3}}}, QuestionCase{false, {{0}, {1}}}}) {
        SCOPED_TRACE(c.answer);
        int asked = 0;
        CMonitorScreensConfig assignment;
        BuildScreenAssignment(*layout, assignment, [&] {
            ++asked;
            return c.answer;
        });
        EXPECT_EQ(asked, 1);
        EXPECT_EQ(assignment.screenLists, c.expected);
    }
}

// A layout file may bring a screen list with a hole in it; the screens around it keep their
// indices and take the monitors in order.
TEST_F(ScreenAssignment, AMissingScreenRecordTakesNoMonitor)
{
    UseMonitorTableDisplay(kThreeAssignmentMonitors);
    auto layout = AssignmentLayout({{2}, {1}});
    // The hole lands at position 1 and pushes the screen of column 1 to position 2, so monitor 0
    // is expected to get 2.
    layout->screens.insert(layout->screens.begin() + 1, nullptr);
    CMonitorScreensConfig assignment;
    BuildScreenAssignment(*layout, assignment, nullptr);
    EXPECT_EQ(assignment.screenLists, (AssignmentLists{{2}, {0}, {}}));
}

TEST_F(ScreenAssignment, NoUsedMonitorGivesNoScreenLists)
{
    UseMonitorTableDisplay(kThreeAssignmentMonitors);
    state::Monitors& list = GetLayoutMonitorList();
    for (std::int32_t i = 0; i < list.GetCount(); ++i) {
        state::MonitorRecord record;
        ASSERT_TRUE(list.GetMonitor(i, record));
        list.SetUsed(record.adapterKey, record.monitorName, false);
    }
    const auto layout = AssignmentLayout({{1}, {2}});
    CMonitorScreensConfig assignment;
    BuildScreenAssignment(*layout, assignment, [] { return true; });
    // The monitors are still listed, but the outer list is empty, not three empty lists; code that
    // indexes it by monitor must check for that.
    EXPECT_EQ(assignment.monitors.size(), 3U);
    EXPECT_TRUE(assignment.screenLists.empty());
}

TEST_F(ScreenAssignment, AnExcludedMonitorIsPassedOver)
{
    UseMonitorTableDisplay(kThreeAssignmentMonitors);
    state::Monitors& list = GetLayoutMonitorList();
    state::MonitorRecord middle;
    ASSERT_TRUE(list.GetMonitor(1, middle));
    list.SetUsed(middle.adapterKey, middle.monitorName, false);
    const auto layout = AssignmentLayout({{1}, {2}});
    CMonitorScreensConfig assignment;
    BuildScreenAssignment(*layout, assignment, nullptr);
    // The excluded monitor keeps its empty list in the middle, so list positions still match
    // monitor positions.
    EXPECT_EQ(assignment.screenLists, (AssignmentLists{{0}, {}, {1}}));
}

}

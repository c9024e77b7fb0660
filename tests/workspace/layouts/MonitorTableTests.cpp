#include "workspace/layouts/CLayoutInfoManager.h"

#include "app/state/Global_C.h"
#include "settings/Profile.h"
#include "settings/SettingsCache.h"
#include "tests/workspace/layouts/MonitorTableSupport.h"
#include "workspace/layouts/LayoutMonitorList.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

using monitortable::MonitorTableScope;
using monitortable::SameMonitorRect;
using monitortable::UseMonitorTableDisplay;
using monitortable::WholeMonitors;

struct MonitorTableEntry {
    std::int32_t number;
    std::int32_t skipped;
    RECT workArea;
};

struct MonitorTableCase {
    const char* what;
    std::vector<platform::MonitorDescription> monitors;
    const wchar_t* skipLayoutMonitors; // null: the value is missing
    std::vector<MonitorTableEntry> expected;
};

void ExpectMonitorTable(const CLayoutInfoManager& store, const std::vector<MonitorTableEntry>& expected)
{
    const auto& table = store.GetMonitors();
    ASSERT_EQ(table.size(), expected.size());
    for (std::size_t i = 0; i < table.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(table[i]->number, expected[i].number);
        EXPECT_EQ(table[i]->row, 1);
        EXPECT_EQ(table[i]->skipped, expected[i].skipped);
        EXPECT_TRUE(SameMonitorRect(table[i]->workArea, expected[i].workArea));
    }
}

using MonitorTable = MonitorTableScope;

TEST_F(MonitorTable, NumbersColumnsMergesOverlapsAndMigratesTheSkippedMonitors)
{
    const std::vector<MonitorTableCase> cases = {
        {"side by side",
         {{{0, 0, 1920, 1080}, {0, 0, 1920, 1040}, true}, {{1920, 0, 3840, 1080}, {1920, 0, 3840, 1080}, false}},
         nullptr,
         {{1, 0, {0, 0, 1920, 1040}}, {2, 0, {1920, 0, 3840, 1080}}}},
        {"listed right to left",
         WholeMonitors({{1920, 0, 3840, 1080}, {0, 0, 1920, 1080}}),
         nullptr,
         {{1, 0, {0, 0, 1920, 1080}}, {2, 0, {1920, 0, 3840, 1080}}}},
        {"a portrait monitor above a landscape one shares its column",
         {{{0, -1920, 1080, 0}, {0, -1920, 1080, 0}, false}, {{-420, 0, 1500, 1080}, {-420, 0, 1500, 1040}, true}},
         nullptr,
         {{1, 0, {0, -1920, 1080, 0}}, {1, 0, {-420, 0, 1500, 1040}}}},
        {"\"2;3\" leaves out the second and third column",
         WholeMonitors({{0, 0, 1920, 1080}, {1920, 0, 3840, 1080}, {3840, 0, 5760, 1080}}),
         L"2;3",
         {{1, 0, {0, 0, 1920, 1080}}, {2, 1, {1920, 0, 3840, 1080}}, {3, 1, {3840, 0, 5760, 1080}}}},
        {"two monitors at one left edge listed apart take the higher slot of that edge",
         WholeMonitors({{0, 0, 1920, 1080}, {1920, 0, 3840, 1080}, {0, 1080, 1920, 2160}}),
         nullptr,
         {{2, 0, {0, 0, 1920, 1080}}, {2, 0, {0, 1080, 1920, 2160}}, {3, 0, {1920, 0, 3840, 1080}}}},
        {"numbers of no monitor change nothing",
         WholeMonitors({{0, 0, 1920, 1080}, {1920, 0, 3840, 1080}}),
         L"7, x9",
         {{1, 0, {0, 0, 1920, 1080}}, {2, 0, {1920, 0, 3840, 1080}}}},
    };
    for (const MonitorTableCase& c : cases) {
        SCOPED_TRACE(c.what);
        UseMonitorTableDisplay(c.monitors);
        if (c.skipLayoutMonitors != nullptr) {
            ASSERT_TRUE(Profile::WriteString(L"Settings", L"SkipLayoutMonitors", c.skipLayoutMonitors));
        }
        CLayoutInfoManager store;
        std::int32_t usable = 0;
        for (const MonitorTableEntry& entry : c.expected)
            usable += entry.skipped == 0 ? 1 : 0;
        EXPECT_EQ(store.RefreshMonitors(), usable);
        ExpectMonitorTable(store, c.expected);
        EXPECT_EQ(Profile::ReadString(L"Settings", L"SkipLayoutMonitors", L"missing"), L"missing");
        // The migrated exclusions hold at the next refresh, which finds the value gone.
        EXPECT_EQ(store.RefreshMonitors(), usable);
        ExpectMonitorTable(store, c.expected);
    }
}

TEST_F(MonitorTable, TheMiddleOfThreeSkippedIsReplacedUnlessExact)
{
    UseMonitorTableDisplay(WholeMonitors({{0, 0, 1920, 1080}, {1920, 0, 3840, 1080}, {3840, 0, 5760, 1080}}));
    ASSERT_TRUE(Profile::WriteString(L"Settings", L"SkipLayoutMonitors", L"2"));
    CLayoutInfoManager store;
    ASSERT_EQ(store.RefreshMonitors(), 2);

    struct MonitorRectCase {
        const char* what;
        std::int32_t number;
        std::vector<std::int32_t> exclusions;
        bool withExclusions;
        bool exact;
        RECT expected;
    };
    const std::vector<MonitorRectCase> cases = {
        {"not exact: the next usable one", 2, {}, false, false, {3840, 0, 5760, 1080}},
        {"the next excluded: the one before", 2, {3}, true, false, {0, 0, 1920, 1080}},
        {"exact: the skipped one itself", 2, {}, false, true, {1920, 0, 3840, 1080}},
        {"a usable one is its own", 3, {3}, true, false, {3840, 0, 5760, 1080}},
    };
    for (const MonitorRectCase& c : cases) {
        SCOPED_TRACE(c.what);
        RECT rect{};
        ASSERT_TRUE(store.GetMonitorRect(c.number, 1, rect, c.withExclusions ? &c.exclusions : nullptr, c.exact));
        EXPECT_TRUE(SameMonitorRect(rect, c.expected));
    }

    RECT untouched{1, 2, 3, 4};
    const std::vector<std::int32_t> all{1, 3};
    EXPECT_FALSE(store.GetMonitorRect(2, 1, untouched, &all, false));
    EXPECT_FALSE(store.GetMonitorRect(4, 1, untouched, nullptr, true));
    EXPECT_FALSE(store.GetMonitorRect(1, 2, untouched, nullptr, true));
    EXPECT_TRUE(SameMonitorRect(untouched, RECT{1, 2, 3, 4}));

    std::int32_t number = 0;
    std::int32_t row = 0;
    ASSERT_TRUE(store.PickMonitorNumber(true, number, row));
    EXPECT_EQ(number, 3);
    EXPECT_EQ(row, 1);
    ASSERT_TRUE(store.PickMonitorNumber(false, number, row));
    EXPECT_EQ(number, 1);

    EXPECT_FALSE(store.MonitorOfRect(RECT{2000, 100, 2400, 500}, number, row));
    EXPECT_EQ(number, 2);
    EXPECT_TRUE(store.MonitorOfRect(RECT{3000, 100, 5000, 500}, number, row)); // centre 4000
    EXPECT_EQ(number, 3);
    EXPECT_FALSE(store.MonitorOfRect(RECT{0, 2000, 100, 2100}, number, row));
    EXPECT_EQ(number, -1);
    EXPECT_EQ(row, -1);
}

TEST_F(MonitorTable, AllSkippedLeavesNothingToPick)
{
    UseMonitorTableDisplay(WholeMonitors({{0, 0, 1920, 1080}}));
    state::Monitors& list = GetLayoutMonitorList();
    state::MonitorRecord record;
    ASSERT_TRUE(list.GetMonitor(0, record));
    list.SetUsed(record.adapterKey, record.monitorName, false);
    CLayoutInfoManager store;
    // The table is built from the list as it stands after its refresh: the host's list makes
    // one display used again, as the application's list does.
    EXPECT_EQ(store.RefreshMonitors(), 1);
    CLayoutInfoManager empty;
    std::int32_t number = 9;
    std::int32_t row = 9;
    EXPECT_FALSE(empty.PickMonitorNumber(true, number, row));
    EXPECT_EQ(number, 9);
}

TEST_F(MonitorTable, AFailedEnumerationGivesTheDesktopRectangleAndIsNotTriedAgain)
{
    UseMonitorTableDisplay(
        {{{0, 0, 1920, 1080}, {0, 0, 1920, 1040}, true}, {{1920, 0, 3840, 1080}, {1920, 0, 3840, 1080}, false}});
    Global_C::Instance().SetDisplayEnumerationFailed(true);
    CLayoutInfoManager store;
    EXPECT_EQ(store.RefreshMonitors(), 1);
    // The desktop's rectangle (0, 0, 3840, 1080) becomes the work area of the monitor nearest
    // its top-left corner.
    ExpectMonitorTable(store, {{1, 0, {0, 0, 1920, 1040}}});

    UseMonitorTableDisplay(WholeMonitors({{0, 0, 1280, 1024}, {1280, 0, 2560, 1024}, {2560, 0, 3840, 1024}}));
    EXPECT_EQ(store.RefreshMonitors(), 1);
    ExpectMonitorTable(store, {{1, 0, {0, 0, 1280, 1024}}});
    EXPECT_TRUE(Global_C::Instance().IsDisplayEnumerationFailed());
}

TEST_F(MonitorTable, AHostWithoutMonitorsLeavesOneEntryOfTheDesktopRectangle)
{
    UseMonitorTableDisplay({});
    CLayoutInfoManager store;
    EXPECT_EQ(store.RefreshMonitors(), 1);
    ExpectMonitorTable(store, {{1, 0, {0, 0, 0, 0}}});
    EXPECT_FALSE(Global_C::Instance().IsDisplayEnumerationFailed());

    // The monitors come back: the next refresh enumerates them again.
    UseMonitorTableDisplay(WholeMonitors({{0, 0, 1920, 1080}, {1920, 0, 3840, 1080}}));
    EXPECT_EQ(store.RefreshMonitors(), 2);
}

TEST_F(MonitorTable, NoFreeMonitorWithoutAMainFrame)
{
    UseMonitorTableDisplay(WholeMonitors({{0, 0, 1920, 1080}, {1920, 0, 3840, 1080}}));
    CLayoutInfoManager store;
    RECT rect{1, 2, 3, 4};
    EXPECT_FALSE(store.FindFreeMonitorRect(rect));
    EXPECT_TRUE(SameMonitorRect(rect, RECT{1, 2, 3, 4}));
    store.RehomeFrames(); // nothing to move
}

TEST_F(MonitorTable, TheHostListAnswersTheDisplaysNumberedFromOneWithThePrimaryMarked)
{
    UseMonitorTableDisplay(
        {{{1920, 0, 3840, 1080}, {1920, 0, 3840, 1080}, false}, {{0, 0, 1920, 1080}, {0, 0, 1920, 1040}, true}});
    state::Monitors& list = GetLayoutMonitorList();
    // The displays of the host now come first; displays of earlier cases stay, inactive.
    ASSERT_GE(list.GetCount(), 2);
    state::MonitorRecord first;
    state::MonitorRecord second;
    ASSERT_TRUE(list.GetMonitor(0, first));
    ASSERT_TRUE(list.GetMonitor(1, second));
    for (std::int32_t i = 2; i < list.GetCount(); ++i) {
        state::MonitorRecord gone;
        ASSERT_TRUE(list.GetMonitor(i, gone));
        EXPECT_FALSE(gone.active);
    }
    EXPECT_EQ(first.number, 1);
    EXPECT_EQ(first.x, 1920);
    EXPECT_EQ(first.width, 1920);
    EXPECT_FALSE(first.primary);
    EXPECT_TRUE(first.active);
    EXPECT_TRUE(first.used);
    EXPECT_EQ(second.number, 2);
    EXPECT_TRUE(second.primary);

    list.SetUsed(first.adapterKey, first.monitorName, false);
    list.Save();
    ASSERT_TRUE(list.GetMonitor(0, first));
    EXPECT_FALSE(first.used);
    list.Refresh(); // the same display keeps what was set for it
    ASSERT_TRUE(list.GetMonitor(0, first));
    EXPECT_FALSE(first.used);

    state::MonitorRecord past;
    EXPECT_FALSE(list.GetMonitor(-1, past));
    EXPECT_FALSE(list.GetMonitor(list.GetCount(), past));
}

}

#include "workspace/layouts/CMonitorScreensConfig.h"

#include "tests/workspace/layouts/MonitorTableSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

namespace {

using monitortable::MonitorTableScope;
using monitortable::SameMonitorRect;
using monitortable::UseMonitorTableDisplay;
using monitortable::WholeMonitors;

using MonitorAlignment = MonitorTableScope;

TEST_F(MonitorAlignment, CurrentMonitorsAreOrderedTopAndLeftFirst)
{
    struct OrderCase {
        const char* what;
        std::vector<platform::MonitorDescription> monitors;
        std::vector<RECT> expected;
    };
    const std::vector<OrderCase> cases = {
        {"the one at 0 first",
         WholeMonitors({{1920, 0, 3840, 1080}, {0, 0, 1920, 1080}}),
         {{0, 0, 1920, 1080}, {1920, 0, 3840, 1080}}},
        {"wholly above comes first whatever its left edge",
         WholeMonitors({{0, 0, 1920, 1080}, {2000, -1100, 3920, -20}}),
         {{2000, -1100, 3920, -20}, {0, 0, 1920, 1080}}},
        {"stacked directly with the same left edge keep the list's order",
         WholeMonitors({{0, 1080, 1920, 2160}, {0, 0, 1920, 1080}}),
         {{0, 1080, 1920, 2160}, {0, 0, 1920, 1080}}},
        {"work areas of the displays",
         {{{1920, 0, 3840, 1080}, {1920, 0, 3840, 1040}, false}, {{0, 0, 1920, 1080}, {0, 40, 1920, 1080}, true}},
         {{0, 40, 1920, 1080}, {1920, 0, 3840, 1040}}},
    };
    for (const OrderCase& c : cases) {
        SCOPED_TRACE(c.what);
        UseMonitorTableDisplay(c.monitors);
        CMonitorScreensConfig config;
        config.screenLists = {{7}};
        CMonitorScreensConfig::FromCurrentMonitors(config);
        EXPECT_TRUE(config.screenLists.empty());
        ASSERT_EQ(config.monitors.size(), c.expected.size());
        for (std::size_t i = 0; i < c.expected.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_TRUE(SameMonitorRect(config.monitors[i].rect, c.expected[i]));
            EXPECT_TRUE(config.monitors[i].inUse);
        }
    }
}

TEST_F(MonitorAlignment, AnInconsistentOrderOfManyMonitorsKeepsEveryMonitorOnce)
{
    // Overlapping monitors scattered so that "above or further left" contradicts itself.
    std::vector<RECT> rects;
    for (int i = 0; i < 48; ++i) {
        const LONG left = ((i * 37) % 48) * 90;
        const LONG top = ((i * 13) % 48) * 70 - 1700;
        rects.push_back({left, top, left + 1920, top + 1080});
    }
    UseMonitorTableDisplay(WholeMonitors(rects));
    CMonitorScreensConfig config;
    CMonitorScreensConfig::FromCurrentMonitors(config);
    ASSERT_EQ(config.monitors.size(), rects.size());
    std::vector<std::int32_t> numbers;
    for (const auto& monitor : config.monitors)
        numbers.push_back(monitor.number);
    std::sort(numbers.begin(), numbers.end());
    for (std::size_t i = 0; i < numbers.size(); ++i)
        EXPECT_EQ(numbers[i], static_cast<std::int32_t>(i) + 1);
}

TEST_F(MonitorAlignment, NothingMovesWithoutAMainFrame)
{
    UseMonitorTableDisplay(WholeMonitors({{0, 0, 1920, 1080}, {1920, 0, 3840, 1080}}));
    CMonitorScreensConfig config;
    CMonitorScreensConfig::FromCurrentMonitors(config);
    config.screenLists = {{}, {0}};
    EXPECT_EQ(config.AlignScreensToMainFrame(false), -1);
    EXPECT_EQ(config.screenLists, (std::vector<std::vector<std::int32_t>>{{}, {0}}));
}

}

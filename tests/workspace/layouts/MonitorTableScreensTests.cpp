#include "workspace/layouts/CLayoutInfoManager.h"

#include "tests/workspace/layouts/MonitorTableSupport.h"
#include "workspace/layouts/Layouts.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace {

using monitortable::MonitorTableScope;
using monitortable::SameMonitorRect;
using monitortable::UseMonitorTableDisplay;
using monitortable::WholeMonitors;

const std::vector<RECT> kNumberedScreenMonitors = {{0, 0, 1920, 1080}, {1920, 0, 3840, 1080}, {3840, 0, 5760, 1080}};

struct NumberedScreen {
    std::int32_t kind;
    std::int32_t monitor; // index into kNumberedScreenMonitors of its monitor rectangle
    double width = 1.0;
};

struct NumberedPosition {
    std::int32_t kind;
    std::int32_t column;
    std::int32_t row;
};

using MonitorTableScreens = MonitorTableScope;

TEST_F(MonitorTableScreens, CapturedScreensTakeTheirMonitorsPositionAndSharedPositionsAreSeparated)
{
    constexpr std::int32_t kMain = Layouts::SCREEN::kMainFrameKind;
    constexpr std::int32_t kExtra = Layouts::SCREEN::kExtraFrameKind;
    constexpr std::int32_t kNone = Layouts::SCREEN::kNoWorkingAreaKind;
    struct NumberedScreensCase {
        const char* what;
        std::vector<NumberedScreen> screens;
        std::vector<NumberedPosition> expected; // the given screens, then the added placeholders
    };
    const std::vector<NumberedScreensCase> cases = {
        {"an empty monitor gets a placeholder",
         {{kMain, 0}, {kExtra, 1}},
         {{kMain, 1, 1}, {kExtra, 2, 1}, {kNone, 3, 1}}},
        {"no free monitor: the narrower of two moves to a new column",
         {{kExtra, 0, 0.5}, {kExtra, 0, 1.0}, {kMain, 1}, {kExtra, 2}},
         {{kExtra, 4, 1}, {kExtra, 1, 1}, {kMain, 2, 1}, {kExtra, 3, 1}}},
        {"equal widths: the later one moves",
         {{kExtra, 0}, {kExtra, 0}, {kMain, 1}, {kExtra, 2}},
         {{kExtra, 1, 1}, {kExtra, 4, 1}, {kMain, 2, 1}, {kExtra, 3, 1}}},
        {"a screen on the main frame's monitor moves off it",
         {{kExtra, 0, 2.0}, {kMain, 0}, {kExtra, 1}, {kExtra, 2}},
         {{kExtra, 4, 1}, {kMain, 1, 1}, {kExtra, 2, 1}, {kExtra, 3, 1}}},
        // The last free position is taken first; the placeholders that the screen lands on move
        // to columns of their own.
        {"free positions are taken from the top",
         {{kMain, 0}, {kExtra, 0}},
         {{kMain, 1, 1}, {kExtra, 2, 1}, {kNone, 3, 1}, {kNone, 3, 1}}},
    };
    UseMonitorTableDisplay(WholeMonitors(kNumberedScreenMonitors));
    for (const NumberedScreensCase& c : cases) {
        SCOPED_TRACE(c.what);
        Layouts::LAYOUTINFO layout;
        for (const NumberedScreen& s : c.screens) {
            auto screen = std::make_unique<Layouts::SCREEN>(s.kind, -1, -1, 1.0, 1.0, nullptr);
            screen->width = s.width;
            screen->monitorRect = kNumberedScreenMonitors[static_cast<std::size_t>(s.monitor)];
            layout.screens.push_back(std::move(screen));
        }
        CLayoutInfoManager store;
        store.NumberScreensByMonitor(layout);
        ASSERT_EQ(layout.screens.size(), c.expected.size());
        for (std::size_t i = 0; i < c.expected.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(layout.screens[i]->kind, c.expected[i].kind);
            EXPECT_EQ(layout.screens[i]->monitorColumn, c.expected[i].column);
            EXPECT_EQ(layout.screens[i]->monitorRow, c.expected[i].row);
        }
    }
}

TEST_F(MonitorTableScreens, APlaceholderCoversItsMonitorsWorkArea)
{
    UseMonitorTableDisplay({{kNumberedScreenMonitors[0], kNumberedScreenMonitors[0], true},
                            {kNumberedScreenMonitors[1], RECT{1920, 0, 3840, 1040}, false}});
    Layouts::LAYOUTINFO layout;
    auto main = std::make_unique<Layouts::SCREEN>(Layouts::SCREEN::kMainFrameKind, -1, -1, 1.0, 1.0, nullptr);
    main->monitorRect = RECT{100, 100, 900, 700};
    layout.screens.push_back(std::move(main));
    CLayoutInfoManager store;
    store.NumberScreensByMonitor(layout);
    ASSERT_EQ(layout.screens.size(), 2U);
    const Layouts::SCREEN& placeholder = *layout.screens[1];
    EXPECT_EQ(placeholder.kind, Layouts::SCREEN::kNoWorkingAreaKind);
    EXPECT_EQ(placeholder.monitorColumn, 2);
    EXPECT_EQ(placeholder.root, nullptr);
    EXPECT_DOUBLE_EQ(placeholder.aspectX, 1.0);
    EXPECT_DOUBLE_EQ(placeholder.aspectY, 1.0);
    EXPECT_TRUE(SameMonitorRect(placeholder.monitorRect, RECT{1920, 0, 3840, 1040}));
}

}

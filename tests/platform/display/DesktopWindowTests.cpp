/*
 * Installs headless displays with different monitor layouts and compares the desktop window's
 * rectangle with the smallest one that holds all monitors. The second test changes the monitors of
 * a host already in use. Each test ends with a single 1920 x 1080 monitor in place.
 */
#include "platform/display/DisplayHeadless.h"

#include "platform/window/WindowGeometry.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct DesktopBoundsCase {
    const char* what;
    // The first rectangle of each monitor is the one that counts: the first case expects a bottom
    // of 1080, not the 1040 of the second rectangle.
    std::vector<platform::MonitorDescription> monitors;
    RECT expected;
};

TEST(DesktopWindow, ItsRectangleBoundsEveryMonitorOfTheHost)
{
    const std::vector<DesktopBoundsCase> cases = {
        {"one monitor", {{{0, 0, 1920, 1080}, {0, 0, 1920, 1040}, true}}, {0, 0, 1920, 1080}},
        {"a portrait monitor left of and above the primary",
         {{{0, 0, 1920, 1080}, {0, 0, 1920, 1040}, true}, {{-1080, -600, 0, 1320}, {-1080, -600, 0, 1320}, false}},
         {-1080, -600, 1920, 1320}},
        {"a gap between two monitors",
         {{{0, 0, 1920, 1080}, {0, 0, 1920, 1080}, true}, {{2920, 100, 4200, 1124}, {2920, 100, 4200, 1124}, false}},
         {0, 0, 4200, 1124}},
        {"no monitor", {}, {0, 0, 0, 0}},
    };
    for (const DesktopBoundsCase& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_NE(platform::UseHeadlessDisplay(c.monitors), nullptr);
        const HWND desktop = GetDesktopWindow();
        ASSERT_NE(desktop, nullptr);
        EXPECT_EQ(desktop, GetDesktopWindow());
        // Filled with other values so that the zeros expected without a monitor must really have
        // been written.
        RECT rect{1, 2, 3, 4};
        ASSERT_TRUE(GetWindowRect(desktop, &rect));
        EXPECT_EQ(rect.left, c.expected.left);
        EXPECT_EQ(rect.top, c.expected.top);
        EXPECT_EQ(rect.right, c.expected.right);
        EXPECT_EQ(rect.bottom, c.expected.bottom);
    }
    // The last case left a display without monitors.
    ASSERT_NE(platform::UseHeadlessDisplay({{{0, 0, 1920, 1080}, {0, 0, 1920, 1040}, true}}), nullptr);
}

TEST(DesktopWindow, FollowsTheMonitorsWhenTheyChange)
{
    const auto host = platform::UseHeadlessDisplay({{{0, 0, 1920, 1080}, {0, 0, 1920, 1080}, true}});
    ASSERT_NE(host, nullptr);
    // The host stays the same object, and two monitors 1280 wide side by side give a right edge of
    // 2560.
    ASSERT_TRUE(host->SetMonitors(
        {{{0, 0, 1280, 1024}, {0, 0, 1280, 1024}, true}, {{1280, 0, 2560, 1024}, {1280, 0, 2560, 1024}, false}}));
    RECT rect{};
    ASSERT_TRUE(GetWindowRect(GetDesktopWindow(), &rect));
    EXPECT_EQ(rect.right, 2560);
    EXPECT_EQ(rect.bottom, 1024);
    ASSERT_TRUE(host->SetMonitors({{{0, 0, 1920, 1080}, {0, 0, 1920, 1080}, true}}));
}

}

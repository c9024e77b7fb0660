// Capturing a working area as a layout screen: the frame's place as fractions of its monitor's
// work area (the monitor may stand left or right of the primary one), the aspect of the work area
// and the failures. The monitors are headless ones set per case; the area is a popup window
// standing where the frame would.
#include "tests/HeadlessScreen.h"
#include "tests/workspace/WorkingAreaWindows.h"

#include "platform/display/DisplayHeadless.h"
#include "platform/display/DisplayHost.h"
#include "workspace/panes/CMultipleViewPane.h"
#include "workspace/areas/CWorkingAreaWnd.h"
#include "workspace/layouts/Layouts.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace {

using platform::MonitorDescription;

struct CaptureScreenCase {
    std::string name;
    std::vector<MonitorDescription> monitors;
    RECT frame; // where the area's window stands and the frame rectangle handed in
    bool wholeMonitor;
    double left;
    double top;
    double width;
    double height;
    double aspectX;
    double aspectY;
    RECT monitorRect;  // the work area the screen names
    RECT clippedFrame; // the frame rectangle after the call
};

void PrintTo(const CaptureScreenCase& value, std::ostream* out)
{
    *out << value.name;
}

// The four edges, so that a failing comparison prints them.
std::vector<LONG> CaptureEdges(const RECT& rect)
{
    return {rect.left, rect.top, rect.right, rect.bottom};
}

const MonitorDescription kCaptureLandscape1040{{0, 0, 1920, 1080}, {0, 0, 1920, 1040}, true};

class CaptureScreenGeometryTest : public ::testing::TestWithParam<CaptureScreenCase> {
protected:
    void SetUp() override { ASSERT_NE(platform::UseHeadlessDisplay(GetParam().monitors), nullptr); }
    void TearDown() override { qvtest::UseStandardHeadlessDisplay(); }
};

TEST_P(CaptureScreenGeometryTest, PlacesTheFrameOnItsMonitorsWorkArea)
{
    const CaptureScreenCase& scenario = GetParam();
    workspacetest::WorkingAreaWindow<> area(scenario.frame);
    ASSERT_TRUE(area.created);
    const auto pane = area.AddPane();
    ASSERT_NE(pane.id, -1);
    area->SetRootNodeId(area->SetLeafNode(pane.id, -1));

    std::unique_ptr<Layouts::SCREEN> screen;
    RECT frame = scenario.frame;
    std::int32_t counter = 4;
    ASSERT_TRUE(area->CaptureScreen(screen, frame, counter, scenario.wholeMonitor, false, false));
    ASSERT_NE(screen, nullptr);

    EXPECT_DOUBLE_EQ(screen->left, scenario.left);
    EXPECT_DOUBLE_EQ(screen->top, scenario.top);
    EXPECT_DOUBLE_EQ(screen->width, scenario.width);
    EXPECT_DOUBLE_EQ(screen->height, scenario.height);
    EXPECT_DOUBLE_EQ(screen->aspectX, scenario.aspectX);
    EXPECT_DOUBLE_EQ(screen->aspectY, scenario.aspectY);
    EXPECT_EQ(CaptureEdges(screen->monitorRect), CaptureEdges(scenario.monitorRect));
    EXPECT_EQ(CaptureEdges(frame), CaptureEdges(scenario.clippedFrame));
    // The main frame's kind until the caller says otherwise, and a root numbered from the counter.
    EXPECT_EQ(screen->kind, Layouts::SCREEN::kMainFrameKind);
    ASSERT_NE(screen->root, nullptr);
    EXPECT_EQ(screen->root->id, 5);
    EXPECT_GE(counter, 5);
}

INSTANTIATE_TEST_SUITE_P(
    CaptureScreen, CaptureScreenGeometryTest,
    ::testing::Values(
        // Whatever the window rectangle, the whole monitor.
        CaptureScreenCase{"WholeMonitor",
                          {kCaptureLandscape1040},
                          {100, 50, 1060, 590},
                          true,
                          0.0,
                          0.0,
                          1.0,
                          1.0,
                          1.0,
                          1040.0 / 1920.0,
                          {0, 0, 1920, 1040},
                          {100, 50, 1060, 590}},
        CaptureScreenCase{"FrameOnTheDesktopOrigin",
                          {kCaptureLandscape1040},
                          {100, 50, 1060, 590},
                          false,
                          100.0 / 1920.0,
                          50.0 / 1040.0,
                          960.0 / 1920.0,
                          540.0 / 1040.0,
                          1.0,
                          1040.0 / 1920.0,
                          {0, 0, 1920, 1040},
                          {100, 50, 1060, 590}},
        CaptureScreenCase{"LandscapeAspect",
                          {{{0, 0, 1920, 1080}, {0, 0, 1920, 1080}, true}},
                          {0, 0, 960, 540},
                          false,
                          0.0,
                          0.0,
                          0.5,
                          0.5,
                          1.0,
                          0.5625,
                          {0, 0, 1920, 1080},
                          {0, 0, 960, 540}},
        CaptureScreenCase{"PortraitAspect",
                          {{{0, 0, 1080, 1920}, {0, 0, 1080, 1920}, true}},
                          {0, 0, 540, 960},
                          false,
                          0.0,
                          0.0,
                          0.5,
                          0.5,
                          0.5625,
                          1.0,
                          {0, 0, 1080, 1920},
                          {0, 0, 540, 960}},
        // A frame reaching past the work area is cut at its right and bottom edges.
        CaptureScreenCase{"FramePastTheWorkArea",
                          {kCaptureLandscape1040},
                          {1000, 500, 2100, 1200},
                          false,
                          1000.0 / 1920.0,
                          500.0 / 1040.0,
                          920.0 / 1920.0,
                          540.0 / 1040.0,
                          1.0,
                          1040.0 / 1920.0,
                          {0, 0, 1920, 1040},
                          {1000, 500, 1920, 1040}},
        // A monitor right of the primary one: the frame is taken relative to its left edge.
        CaptureScreenCase{"MonitorRightOfThePrimary",
                          {kCaptureLandscape1040, {{1920, 0, 3840, 1080}, {1920, 0, 3840, 1040}, false}},
                          {2020, 50, 2980, 590},
                          false,
                          100.0 / 1920.0,
                          50.0 / 1040.0,
                          960.0 / 1920.0,
                          540.0 / 1040.0,
                          1.0,
                          1040.0 / 1920.0,
                          {1920, 0, 3840, 1040},
                          {100, 50, 1060, 590}},
        // A monitor left of the primary one: the distance from the work area's left edge.
        CaptureScreenCase{"MonitorLeftOfThePrimary",
                          {kCaptureLandscape1040, {{-1920, 0, 0, 1080}, {-1920, 0, 0, 1040}, false}},
                          {-1820, 50, -860, 590},
                          false,
                          100.0 / 1920.0,
                          50.0 / 1040.0,
                          960.0 / 1920.0,
                          540.0 / 1040.0,
                          1.0,
                          1040.0 / 1920.0,
                          {-1920, 0, 0, 1040},
                          {-1820, 50, -860, 590}},
        // The monitor's work area below a top task bar: top is counted from the work area.
        CaptureScreenCase{"WorkAreaBelowATopBar",
                          {{{0, 0, 1920, 1080}, {0, 40, 1920, 1080}, true}},
                          {0, 560, 960, 1080},
                          false,
                          0.0,
                          0.5,
                          0.5,
                          0.5,
                          1.0,
                          1040.0 / 1920.0,
                          {0, 40, 1920, 1080},
                          {0, 520, 960, 1040}}),
    [](const ::testing::TestParamInfo<CaptureScreenCase>& caseInfo) { return caseInfo.param.name; });

class CaptureScreenFailureTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_NE(platform::UseHeadlessDisplay({kCaptureLandscape1040}), nullptr); }
    void TearDown() override { qvtest::UseStandardHeadlessDisplay(); }
};

TEST_F(CaptureScreenFailureTest, AnEmptyAreaGivesNoScreen)
{
    workspacetest::WorkingAreaWindow<> area(RECT{100, 50, 1060, 590});
    ASSERT_TRUE(area.created);
    area->ResetPanes(false);

    auto screen = std::make_unique<Layouts::SCREEN>();
    RECT frame{100, 50, 1060, 590};
    std::int32_t counter = 0;
    EXPECT_FALSE(area->CaptureScreen(screen, frame, counter, false, false, false));
    EXPECT_EQ(screen, nullptr);
    EXPECT_EQ(counter, 0);
    EXPECT_EQ(CaptureEdges(frame), CaptureEdges(RECT{100, 50, 1060, 590}));
}

TEST_F(CaptureScreenFailureTest, AWindowOffEveryMonitorGivesNoScreen)
{
    workspacetest::WorkingAreaWindow<> area(RECT{5000, 5000, 5400, 5300});
    ASSERT_TRUE(area.created);
    const auto pane = area.AddPane();
    ASSERT_NE(pane.id, -1);
    area->SetRootNodeId(area->SetLeafNode(pane.id, -1));

    std::unique_ptr<Layouts::SCREEN> screen;
    RECT frame{5000, 5000, 5400, 5300};
    std::int32_t counter = 0;
    EXPECT_FALSE(area->CaptureScreen(screen, frame, counter, true, false, false));
    EXPECT_EQ(screen, nullptr);
}

}

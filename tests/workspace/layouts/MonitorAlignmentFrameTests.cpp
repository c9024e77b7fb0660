/*
 * Checks how the lists of screens per monitor are shifted so that the block of screens lines up
 * with the monitor holding the main frame. The tests run a real main frame on three headless
 * monitors, write the placing mode as a setting, load the frame at a chosen place and then align a
 * hand-built configuration. AlignScreensToMainFrame changes the lists in place and returns the
 * zero-based index of the monitor the main frame should go to, or -1 when it can stay.
 */
#include "workspace/layouts/CMonitorScreensConfig.h"

#include "platform/mfc/core/CRect.h"
#include "tests/workspace/layouts/MainFrameScene.h"
#include "tests/workspace/layouts/MonitorTableSupport.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

using AlignedLists = std::vector<std::vector<std::int32_t>>;

// These rectangles serve both as the headless monitors and as the configuration's monitors, so the
// frame's position and the lists refer to the same geometry.
const std::vector<RECT> kAlignedMonitorRects = {{0, 0, 1280, 1024}, {1280, 0, 2560, 1024}, {2560, 0, 3840, 1024}};

class MonitorAlignmentFrame : public layoutscene::MainFrameScene {
protected:
    void SetUp() override
    {
        // The base installs a single monitor, so it has to run before the three are set.
        MainFrameScene::SetUp();
        UseMonitors(monitortable::WholeMonitors(kAlignedMonitorRects));
    }
    void TearDown() override
    {
        MainFrameScene::TearDown();
        monitortable::UseEveryListedMonitor();
    }

    // Monitors A, B and C side by side with these lists; `used` per monitor.
    static CMonitorScreensConfig AlignedConfig(const AlignedLists& lists,
                                               const std::vector<bool>& used = {true, true, true})
    {
        CMonitorScreensConfig config;
        // The monitors are numbered from 1, unlike the index the alignment returns. `used` must
        // hold at least as many entries as there are monitors, as it is read without a check.
        for (std::size_t i = 0; i < kAlignedMonitorRects.size(); ++i)
            config.monitors.push_back({kAlignedMonitorRects[i], used[i], static_cast<std::int32_t>(i) + 1});
        config.screenLists = lists;
        return config;
    }
};

TEST_F(MonitorAlignmentFrame, TheBlockOfScreensMovesTowardsTheMainFramesMonitor)
{
    struct AlignmentCase {
        const char* what;
        int mode;
        CRect mainFrame;
        AlignedLists lists;
        bool keep;
        std::vector<bool> used;
        AlignedLists expected;
        std::int32_t result;
    };
    // Each rectangle keeps 100 pixels from the edges of its monitor, so it is clear which one
    // holds the frame.
    const CRect onA(100, 100, 1180, 924);
    const CRect onB(1380, 100, 2460, 924);
    const CRect onC(2660, 100, 3740, 924);
    // With the frame on C, a lone screen on A moves two monitors, but a block on A and B moves
    // just one, because its last screen has then reached C.
    const std::vector<AlignmentCase> cases = {
        {"mode 1, main frame on A", 1, onA, {{}, {1}, {2}}, false, {true, true, true}, {{1}, {2}, {}}, -1},
        {"mode 2, main frame on A: the shift stops at the first",
         2,
         onA,
         {{}, {1}, {2}},
         false,
         {true, true, true},
         {{1}, {2}, {}},
         -1},
        {"mode 1, main frame on C", 1, onC, {{0}, {}, {}}, false, {true, true, true}, {{}, {}, {0}}, -1},
        {"mode 0 leaves the lists: the main frame goes to A",
         0,
         onC,
         {{0}, {}, {}},
         false,
         {true, true, true},
         {{0}, {}, {}},
         0},
        {"mode 1 as far as the used monitors reach",
         1,
         onC,
         {{0}, {1}, {}},
         false,
         {true, true, true},
         {{}, {0}, {1}},
         -1},
        {"the main frame on a monitor not in use", 1, onB, {{}, {}, {3}}, false, {true, false, true}, {{}, {}, {3}}, 2},
        {"kept: the main frame's monitor has screens",
         1,
         onB,
         {{0}, {1}, {}},
         true,
         {true, true, true},
         {{0}, {1}, {}},
         -1},
        {"not kept: the block starts at the main frame's monitor",
         1,
         onB,
         {{0}, {1}, {}},
         false,
         {true, true, true},
         {{}, {0}, {1}},
         -1},
    };
    for (const AlignmentCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Writing the setting also resets the settings cache, so the mode of this case replaces
        // that of the one before.
        WriteSetting(L"LayoutScreensPlacingMode", c.mode);
        ASSERT_NE(LoadMainFrame(c.mainFrame), nullptr);
        CMonitorScreensConfig config = AlignedConfig(c.lists, c.used);
        EXPECT_EQ(config.AlignScreensToMainFrame(c.keep), c.result);
        EXPECT_EQ(config.screenLists, c.expected);
    }
}

TEST_F(MonitorAlignmentFrame, AMinimisedMainFrameCountsByItsNormalRectangle)
{
    WriteSetting(L"LayoutScreensPlacingMode", 1);
    CMainFrame* frame = LoadMainFrame(CRect(2660, 100, 3740, 924));
    ASSERT_NE(frame, nullptr);
    // Minimising comes after the load has placed the frame, so its normal rectangle still lies on
    // C, which starts at x = 2560, and the screen moves there from A.
    frame->ShowWindow(SW_MINIMIZE);
    CMonitorScreensConfig config = AlignedConfig({{0}, {}, {}});
    EXPECT_EQ(config.AlignScreensToMainFrame(false), -1);
    EXPECT_EQ(config.screenLists, (AlignedLists{{}, {}, {0}}));
}

}

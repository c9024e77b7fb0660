// Capturing the arrangement of the real main frame and its extra frames as a layout, on headless
// monitors: the screens of the frames with their places and kinds, the placeholder screens of the
// monitors without a frame, the name, the UID, and the links between synchronised panes.
#include "frames/main/CMainFrame.h"
#include "tests/workspace/layouts/MainFrameScene.h"
#include "workspace/panes/CMultipleViewPane.h"
#include "workspace/segments/CSegmentManager.h"
#include "workspace/segments/CSegmentSyncGroup.h"
#include "workspace/areas/CWorkingAreaFrameWnd.h"
#include "workspace/areas/CWorkingAreaWnd.h"
#include "workspace/layouts/CLayoutInfoManager.h"
#include "workspace/layouts/Layouts.h"
#include "workspace/segments/SegmentManagerCast.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

// Drives the layout store's capture against live frames and checks both results: the layout
// returned and the calls made to the capture callback. Each test first sets up two monitors, then
// loads the main frame, adds an extra frame or changes a show state where its case needs one, and
// captures once. The fixture's helper passes the store a callback that appends each reported
// rectangle and index to a list on the fixture. Rectangles are turned into edge vectors, so
// expected and actual values can be compared whole. After a show state changes, the message queue
// is drained so the capture sees the settled windows.
struct CapturedFrameCall {
    std::vector<LONG> rect;
    // Starts at -1, which no expected call uses: the indices the tests look for begin at 0.
    std::int32_t index = -1;
    friend bool operator==(const CapturedFrameCall&, const CapturedFrameCall&) = default;
};

// RECT is a plain struct without an equality operator, whereas a vector of its edges compares with
// EXPECT_EQ and prints all four numbers on failure. The order is left, top, right, bottom, so
// these are edges and not a width and height.
std::vector<LONG> CaptureLayoutEdges(const RECT& rect)
{
    return {rect.left, rect.top, rect.right, rect.bottom};
}

class CaptureLayoutScene : public layoutscene::MainFrameScene {
protected:
    // Appends to m_calls without clearing it, so a second capture in the same test would add its
    // calls behind those of the first. The third argument to the store is fixed at false for the
    // whole suite.
    std::unique_ptr<Layouts::LAYOUTINFO> Capture(const std::wstring& name, bool asStarting = false)
    {
        return LayoutStore().CaptureLayout(name, asStarting, false, [this](const RECT& rect, std::int32_t index) {
            m_calls.push_back({CaptureLayoutEdges(rect), index});
        });
    }

    // Screens of the given kind, in the layout's order.
    static std::vector<const Layouts::SCREEN*> ScreensOfKind(const Layouts::LAYOUTINFO& layout, std::int32_t kind)
    {
        // The pointers are borrowed from the layout's own screens and are valid only while that
        // layout lives, so callers keep the layout in a local variable.
        std::vector<const Layouts::SCREEN*> found;
        for (const auto& screen : layout.screens) {
            if (screen->kind == kind)
                found.push_back(screen.get());
        }
        return found;
    }

    // Empty at the start of each test, because GoogleTest builds a new fixture object for each
    // one.
    std::vector<CapturedFrameCall> m_calls;
};

TEST_F(CaptureLayoutScene, TheMainFrameAloneOnTwoMonitorsGivesItsScreenAndAPlaceholder)
{
    UseTwoMonitors();
    ASSERT_NE(LoadMainFrame(CRect(100, 50, 1060, 590)), nullptr);

    const auto layout = Capture(L"Reading room");
    ASSERT_NE(layout, nullptr);
    EXPECT_EQ(layout->name, L"Reading room");
    // The length counts the terminator: "Reading room" has 12 characters, stored as 13.
    EXPECT_EQ(layout->nameLength, 13U);
    // rfind with position 0 matches only at the start of the text, so this is a prefix check. What
    // follows the prefix is left open.
    EXPECT_EQ(layout->GetUidText().rfind("1.3.6.1.4.1.32473.2.5.10.", 0), 0U) << layout->GetUidText();
    ASSERT_EQ(layout->screens.size(), 2U);

    // Looks the screens up by kind, so this test does not depend on their order in the layout.
    const auto mains = ScreensOfKind(*layout, Layouts::SCREEN::kMainFrameKind);
    const auto placeholders = ScreensOfKind(*layout, Layouts::SCREEN::kNoWorkingAreaKind);
    ASSERT_EQ(mains.size(), 1U);
    ASSERT_EQ(placeholders.size(), 1U);
    const Layouts::SCREEN& main = *mains.front();
    // The bottom edge is 1040, and the vertical fractions below divide by that same height: a top
    // of 50 gives 50/1040.
    EXPECT_EQ(CaptureLayoutEdges(main.monitorRect), CaptureLayoutEdges(RECT{0, 0, 1920, 1040}));
    EXPECT_DOUBLE_EQ(main.left, 100.0 / 1920.0);
    EXPECT_DOUBLE_EQ(main.top, 50.0 / 1040.0);
    // The frame spans 100 to 1060, so its width is 960 of 1920, one half.
    EXPECT_DOUBLE_EQ(main.width, 960.0 / 1920.0);
    EXPECT_DOUBLE_EQ(main.height, 540.0 / 1040.0);
    EXPECT_NE(main.root, nullptr);
    EXPECT_EQ(main.monitorColumn, 1);
    const Layouts::SCREEN& free = *placeholders.front();
    EXPECT_EQ(free.root, nullptr);
    EXPECT_EQ(free.monitorColumn, 2);
    EXPECT_EQ(CaptureLayoutEdges(free.monitorRect), CaptureLayoutEdges(RECT{1920, 0, 3840, 1040}));
    // The placeholder is in the list but does not count as used: two screens, one used.
    EXPECT_EQ(layout->CountUsedScreens(), 1);
    EXPECT_EQ(layout->monitorConfigs.size(), 1U);

    // Once, with the frame's own rectangle.
    EXPECT_EQ(m_calls, (std::vector<CapturedFrameCall>{{CaptureLayoutEdges(RECT{100, 50, 1060, 590}), 0}}));
}

TEST_F(CaptureLayoutScene, AMaximisedMainFrameCoversItsWholeMonitor)
{
    UseTwoMonitors();
    CMainFrame* frame = LoadMainFrame(CRect(100, 50, 1060, 590));
    ASSERT_NE(frame, nullptr);
    frame->ShowWindow(SW_SHOWMAXIMIZED);
    qvtest::DrainQueue();

    const auto layout = Capture(L"Whole");
    ASSERT_NE(layout, nullptr);
    const auto mains = ScreensOfKind(*layout, Layouts::SCREEN::kMainFrameKind);
    ASSERT_EQ(mains.size(), 1U);
    // The rectangle the frame was loaded with would give 100/1920 here, so a zero shows that the
    // maximised state decided the result.
    EXPECT_DOUBLE_EQ(mains.front()->left, 0.0);
    EXPECT_DOUBLE_EQ(mains.front()->top, 0.0);
    EXPECT_DOUBLE_EQ(mains.front()->width, 1.0);
    EXPECT_DOUBLE_EQ(mains.front()->height, 1.0);
}

TEST_F(CaptureLayoutScene, AFullScreenExtraFrameIsCapturedWhereItStoodBefore)
{
    UseTwoMonitors();
    ASSERT_NE(LoadMainFrame(CRect(100, 50, 1060, 590)), nullptr);
    // Starts 100 to the right of the second monitor's left edge at 1920, so its fractions equal
    // those of the main frame although its desktop coordinates differ.
    CWorkingAreaFrameWnd* extra = MakeExtraFrame(RECT{2020, 50, 2980, 590});
    ASSERT_NE(extra, nullptr);
    extra->GetFullScreenState().SetFullScreen(true);
    qvtest::DrainQueue();
    // Without this check the test could pass with a frame that never left its normal place, since
    // the expected values are those of the normal rectangle.
    ASSERT_TRUE(extra->GetFullScreenState().IsFullScreen());

    const auto layout = Capture(L"Two");
    ASSERT_NE(layout, nullptr);
    ASSERT_EQ(layout->screens.size(), 2U);
    // Sorted by monitor: the main frame's left monitor first.
    EXPECT_EQ(layout->screens[0]->kind, Layouts::SCREEN::kMainFrameKind);
    const Layouts::SCREEN& screen = *layout->screens[1];
    EXPECT_EQ(screen.kind, Layouts::SCREEN::kExtraFrameKind);
    EXPECT_EQ(CaptureLayoutEdges(screen.monitorRect), CaptureLayoutEdges(RECT{1920, 0, 3840, 1040}));
    // Measured from the frame's own monitor: (2020 - 1920) / 1920.
    EXPECT_DOUBLE_EQ(screen.left, 100.0 / 1920.0);
    EXPECT_DOUBLE_EQ(screen.top, 50.0 / 1040.0);
    EXPECT_DOUBLE_EQ(screen.width, 960.0 / 1920.0);
    EXPECT_DOUBLE_EQ(screen.height, 540.0 / 1040.0);
    EXPECT_EQ(screen.monitorColumn, 2);
    EXPECT_EQ(layout->CountUsedScreens(), 2);
    EXPECT_EQ(m_calls, (std::vector<CapturedFrameCall>{{CaptureLayoutEdges(RECT{100, 50, 1060, 590}), 0},
                                                       {CaptureLayoutEdges(RECT{2020, 50, 2980, 590}), 1}}));
}

TEST_F(CaptureLayoutScene, AFrameMaximisedBeforeFullScreenIsCapturedWholeWithItsMaximisedRectangle)
{
    UseTwoMonitors();
    ASSERT_NE(LoadMainFrame(CRect(100, 50, 1060, 590)), nullptr);
    CWorkingAreaFrameWnd* extra = MakeExtraFrame(RECT{2020, 50, 2980, 590});
    ASSERT_NE(extra, nullptr);
    // The order matters: maximising first makes the maximised rectangle the one the frame has when
    // it enters full screen.
    extra->ShowWindow(SW_MAXIMIZE);
    qvtest::DrainQueue();
    RECT maximised{};
    // Read before full screen is switched on, as it is the expected value for the callback at the
    // end.
    extra->GetWindowRect(&maximised);
    // If the two rectangles were equal, the last check could not tell the maximised one from the
    // normal one.
    ASSERT_NE(CaptureLayoutEdges(maximised), CaptureLayoutEdges(RECT{2020, 50, 2980, 590}));
    extra->GetFullScreenState().SetFullScreen(true);
    qvtest::DrainQueue();
    ASSERT_TRUE(extra->GetFullScreenState().IsFullScreen());

    const auto layout = Capture(L"Maximised");
    ASSERT_NE(layout, nullptr);
    const auto extras = ScreensOfKind(*layout, Layouts::SCREEN::kExtraFrameKind);
    ASSERT_EQ(extras.size(), 1U);
    EXPECT_EQ(CaptureLayoutEdges(extras.front()->monitorRect), CaptureLayoutEdges(RECT{1920, 0, 3840, 1040}));
    EXPECT_DOUBLE_EQ(extras.front()->left, 0.0);
    EXPECT_DOUBLE_EQ(extras.front()->top, 0.0);
    EXPECT_DOUBLE_EQ(extras.front()->width, 1.0);
    EXPECT_DOUBLE_EQ(extras.front()->height, 1.0);
    // The callback sees the rectangle the frame had, not the normal one it would be restored to.
    ASSERT_EQ(m_calls.size(), 2U);
    EXPECT_EQ(m_calls[1], (CapturedFrameCall{CaptureLayoutEdges(maximised), 1}));
}

TEST_F(CaptureLayoutScene, ScreensAreOrderedByTheirMonitorsNotByCapture)
{
    UseTwoMonitors();
    // The main frame stands on the right monitor and the extra frame on the left, so capture order
    // and monitor order disagree and the test can tell them apart.
    ASSERT_NE(LoadMainFrame(CRect(2020, 50, 2980, 590)), nullptr);
    ASSERT_NE(MakeExtraFrame(RECT{100, 50, 1060, 590}), nullptr);

    const auto layout = Capture(L"Swapped");
    ASSERT_NE(layout, nullptr);
    ASSERT_EQ(layout->screens.size(), 2U);
    EXPECT_EQ(layout->screens[0]->kind, Layouts::SCREEN::kExtraFrameKind);
    EXPECT_EQ(layout->screens[0]->monitorRect.left, 0);
    EXPECT_EQ(layout->screens[1]->kind, Layouts::SCREEN::kMainFrameKind);
    EXPECT_EQ(layout->screens[1]->monitorRect.left, 1920);
    // The callback counts in capture order: the main frame first.
    ASSERT_EQ(m_calls.size(), 2U);
    EXPECT_EQ(m_calls[0].index, 0);
    EXPECT_EQ(m_calls[0].rect, CaptureLayoutEdges(RECT{2020, 50, 2980, 590}));
    EXPECT_EQ(m_calls[1].index, 1);
}

TEST_F(CaptureLayoutScene, TheStartingLayoutIsNamedSoWhateverNameIsGiven)
{
    UseTwoMonitors();
    ASSERT_NE(LoadMainFrame(CRect(100, 50, 1060, 590)), nullptr);

    const auto layout = Capture(L"Reading room", true);
    ASSERT_NE(layout, nullptr);
    EXPECT_EQ(layout->name, L"Starting_layout");
    // "Starting_layout" has 15 characters plus the terminator.
    EXPECT_EQ(layout->nameLength, 16U);
}

TEST_F(CaptureLayoutScene, AFollowersLeafNamesItsLeadersLeaf)
{
    UseTwoMonitors();
    CMainFrame* frame = LoadMainFrame(CRect(100, 50, 1060, 590));
    ASSERT_NE(frame, nullptr);
    CWorkingAreaWnd* area = MainWorkingArea();
    ASSERT_NE(area, nullptr);

    // Two columns of one cell each, each pane with a segment of its own.
    Layouts::SCREEN screen;
    screen.kind = Layouts::SCREEN::kMainFrameKind;
    screen.root = std::make_unique<Layouts::SEGMENT>();
    screen.root->columns = 2;
    // splitX is the right boundary of a cell as a fraction of its parent: the first leaf ends at
    // 0.5, the second runs from there to 1.0.
    for (const double right : {0.5, 1.0}) {
        auto leaf = std::make_unique<Layouts::SEGMENT>();
        leaf->splitX = right;
        // Each leaf gets exactly one view, making it a pane of a single cell.
        leaf->views.push_back(std::make_unique<Layouts::VIEW>());
        screen.root->children.push_back(std::move(leaf));
    }
    Layouts::PaneGroupTable table;
    ASSERT_TRUE(area->ApplyScreen(&screen, table, nullptr));
    std::vector<CMultipleViewPane*> panes;
    area->GetPanesInLayoutOrder(panes);
    // Must hold before panes[0] and panes[1] are used below.
    ASSERT_EQ(panes.size(), 2U);
    CSegmentManager* segments = AsSegmentManager(frame->GetSegmentManager());
    ASSERT_NE(segments, nullptr);
    // The right pane follows the left one.
    ASSERT_TRUE(segments->SynchronisePanes(SyncLink::kAutomatic, panes[0], panes[1], false));

    const auto layout = Capture(L"Linked");
    ASSERT_NE(layout, nullptr);
    const auto mains = ScreensOfKind(*layout, Layouts::SCREEN::kMainFrameKind);
    ASSERT_EQ(mains.size(), 1U);
    const Layouts::SEGMENT* root = mains.front()->root.get();
    ASSERT_NE(root, nullptr);
    ASSERT_EQ(root->children.size(), 2U);
    const Layouts::SEGMENT& leader = *root->children[0];
    const Layouts::SEGMENT& follower = *root->children[1];
    // Rules out equal ids, with which the next check would also hold for a leaf that named itself.
    EXPECT_NE(leader.id, follower.id);
    EXPECT_EQ(follower.groupExtra, leader.id);
    // The link is stored on the follower's side only; the leader keeps -1, naming no other leaf.
    EXPECT_EQ(leader.groupExtra, -1);
}

}

// The full-screen modes of the generic frame over a fake top auto-hide area: which of the menu
// bar and the toolbars hide there, the full-screen state, the size grip and the mode answered.
#include "frames/generic/CGenericFrameWnd.h"
#include "platform/mfc/bars/CMFCToolBar.h"
#include "platform/mfc/docking/CDockSite.h"
#include "platform/mfc/docking/CDockingManager.h"
#include "tests/frames/FrameTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

using Calls = std::vector<std::string>;

// The tests share one pattern: load a frame, empty the call log, switch modes, then compare the
// exact list of calls the fakes recorded. The frame's own mode logic decides which calls are made
// and in what order. The comparison is of whole vectors, so an extra, missing or reordered call
// fails.
class FrameFullScreenMode : public framestest::FrameTest {
protected:
    framestest::TestFrame* LoadFrameWithTopArea()
    {
        framestest::TestFrame* frame = LoadTestFrame();
        // The log keeps a bare pointer to a fixture member, which outlives the test body. Setting
        // it to null is how a test gets a frame without the area.
        m_fakes.log.topAutoHideArea = &m_topArea;
        return frame;
    }
    framestest::FakeFullScreenState& StateOf(framestest::TestFrame& frame)
    {
        // The frame hands its state out as const, while tests need the fake's own record of
        // switches. The cast to a reference throws std::bad_cast if the frame holds another kind
        // of state, so a wrong setup cannot be misread.
        return const_cast<framestest::FakeFullScreenState&>(
            dynamic_cast<const framestest::FakeFullScreenState&>(frame.GetFullScreenState()));
    }
    static bool HasGrip(framestest::TestFrame& frame)
    {
        return (frame.GetStatusBar().GetControlStyle() & SBARS_SIZEGRIP) != 0;
    }

    CWnd m_topArea; // stands for the pane frame; the fakes only hand it round
};

TEST_F(FrameFullScreenMode, EachModeHidesItsPartAndModeZeroBringsEverythingBack)
{
    struct Case {
        int mode;
        Calls entering;
    };
    // Only mode 1 keeps the menu bar docked. Modes 1 to 3 also give back the toolbars held at the
    // top; mode 4 has no such call.
    const Case cases[] = {
        {1, {"menu bar docked, buttons", "give back"}},
        {2, {"menu bar floats, buttons", "give back"}},
        {3, {"menu bar floats, buttons", "give back"}},
        {4, {"menu bar floats, buttons"}}, // toolbars already hidden stay there
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        framestest::TestFrame* frame = LoadFrameWithTopArea();
        ASSERT_NE(frame, nullptr);
        ASSERT_TRUE(HasGrip(*frame));
        m_fakes.log.fullScreenCalls.clear();

        EXPECT_TRUE(frame->SetFullScreenMode(c.mode));
        EXPECT_EQ(m_fakes.log.fullScreenCalls, c.entering);
        EXPECT_EQ(frame->GetFullScreenMode(), c.mode);
        EXPECT_TRUE(frame->GetFullScreenState().IsFullScreen());
        EXPECT_FALSE(HasGrip(*frame)) << "a full-screen frame cannot be sized";

        m_fakes.log.fullScreenCalls.clear();
        EXPECT_TRUE(frame->SetFullScreenMode(0));
        // Leaving undoes both parts in a fixed order: toolbars first, then the menu bar.
        EXPECT_EQ(m_fakes.log.fullScreenCalls, (Calls{"give back", "menu bar docked"}));
        EXPECT_EQ(frame->GetFullScreenMode(), 0);
        // Exactly one switch on and one off. Each case loads its own frame, so the record starts
        // empty every time.
        EXPECT_EQ(StateOf(*frame).switches, (std::vector<bool>{true, false}));
        EXPECT_TRUE(HasGrip(*frame));
    }
}

TEST_F(FrameFullScreenMode, TheSameModeAgainOnlyTidiesTheTopArea)
{
    struct Case {
        const char* name;
        int mode;
        int toolbarsHeld;
        bool menuBarHidden;
        Calls expected;
    };
    // The two middle values are what the fake area reports when the mode is set a second time.
    // With mode 2 and one toolbar held, the repeat gives it back; with mode 3 and two held, they
    // belong there and nothing is called.
    const Case cases[] = {
        {"mode 2 with a toolbar at the top", 2, 1, true, {"give back"}},
        {"mode 3 keeps its toolbars", 3, 2, true, {}},
        {"mode 2 with an empty area", 2, 0, true, {}},
        {"mode 1 docks a hidden menu bar", 1, 0, true, {"menu bar docked"}},
        {"mode 0 gives back and docks", 0, 1, true, {"give back", "menu bar docked"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        framestest::TestFrame* frame = LoadFrameWithTopArea();
        ASSERT_NE(frame, nullptr);
        ASSERT_TRUE(frame->SetFullScreenMode(c.mode));
        // Taken as a copy: a reference would follow the fake's vector and always compare equal to
        // it below.
        const std::vector<bool> switches = StateOf(*frame).switches;
        m_fakes.log.toolbarsInTopArea = c.toolbarsHeld;
        m_fakes.log.menuBarInTopArea = c.menuBarHidden;
        // Drops the calls of the first switch, which also ran with whatever the previous case left
        // in the log's area values.
        m_fakes.log.fullScreenCalls.clear();

        EXPECT_TRUE(frame->SetFullScreenMode(c.mode));
        EXPECT_EQ(m_fakes.log.fullScreenCalls, c.expected);
        EXPECT_EQ(StateOf(*frame).switches, switches) << "the full-screen state is left alone";
        EXPECT_EQ(frame->GetFullScreenMode(), c.mode);
        frame->SetFullScreenMode(0);
    }
}

// 5 and -1 lie just outside the accepted range 0 to 4. Starting from mode 2 shows that a refused
// mode keeps the current one instead of falling back to 0.
TEST_F(FrameFullScreenMode, AnUnknownModeChangesNothing)
{
    framestest::TestFrame* frame = LoadFrameWithTopArea();
    ASSERT_NE(frame, nullptr);
    ASSERT_TRUE(frame->SetFullScreenMode(2));
    m_fakes.log.fullScreenCalls.clear();
    for (const int mode : {5, -1}) {
        EXPECT_FALSE(frame->SetFullScreenMode(mode));
        EXPECT_TRUE(m_fakes.log.fullScreenCalls.empty());
        EXPECT_EQ(frame->GetFullScreenMode(), 2);
        EXPECT_EQ(StateOf(*frame).switches, (std::vector<bool>{true}));
    }
    frame->SetFullScreenMode(0);
}

TEST_F(FrameFullScreenMode, ModeThreeMovesTheDockedToolbarsIntoTheTopArea)
{
    framestest::TestFrame* frame = LoadFrameWithTopArea();
    ASSERT_NE(frame, nullptr);
    // The test owns this toolbar and the frame merely docks it, hence the explicit teardown order
    // at the end.
    auto toolbar = std::make_unique<CMFCToolBar>();
    ASSERT_TRUE(toolbar->Create(frame));
    // The window text is the name that shows up in the logged "take" call.
    toolbar->SetWindowText(L"ProbeToolBar");
    toolbar->EnableDocking(CBRS_ALIGN_ANY);
    ASSERT_TRUE(frame->DockPane(toolbar.get(), AFX_IDW_DOCKBAR_TOP));
    CDockSite* top = frame->GetDockingManager()->FindDockSite(CBRS_ALIGN_TOP, TRUE);
    ASSERT_NE(top, nullptr);
    ASSERT_TRUE(top->FindPane(toolbar.get()));
    m_fakes.log.fullScreenCalls.clear();

    ASSERT_TRUE(frame->SetFullScreenMode(3));
    EXPECT_EQ(m_fakes.log.fullScreenCalls, (Calls{"menu bar floats, buttons", "give back", "take ProbeToolBar"}));
    // The fake area keeps nothing: the bar it did not take stays docked in its row.
    EXPECT_TRUE(top->FindPane(toolbar.get())) << "a bar left in no row is out of reach";
    EXPECT_TRUE(top->FindPane(&frame->GetMenuBar())) << "the menu bar has its own full-screen form";

    // Without the area nothing moves.
    m_fakes.log.topAutoHideArea = nullptr;
    ASSERT_TRUE(frame->SetFullScreenMode(0));
    // Docked again by hand, so that the second half starts with a toolbar in the top row just as
    // the first half did.
    ASSERT_TRUE(frame->DockPane(toolbar.get(), AFX_IDW_DOCKBAR_TOP));
    m_fakes.log.fullScreenCalls.clear();
    ASSERT_TRUE(frame->SetFullScreenMode(3));
    // Without an area both "give back" and "take" drop out, and the menu bar call is all that
    // remains.
    EXPECT_EQ(m_fakes.log.fullScreenCalls, (Calls{"menu bar floats, buttons"}));
    EXPECT_TRUE(top->FindPane(toolbar.get()));
    frame->SetFullScreenMode(0);
    // The frame goes before the toolbar it docks.
    m_frames.erase(std::find(m_frames.begin(), m_frames.end(), frame));
    frame->DestroyWindow();
}

}

// The main frame's shared pane operations: the markers of the pick modes, repainting, the
// selection kept when an extra-screen frame goes, the tools pane, the tool buttons' update rule,
// window/level copied between fusion views and the replaced studies.
#include "frames/generic/CTCmdUI.h"
#include "frames/generic/ViewModes.h"
#include "frames/main/CMainFrame.h"
#include "frames/neighbours/ToolsPanel.h"
#include "platform/mfc/docking/CDockablePane.h"
#include "tests/frames/MainFrameTestSupport.h"
#include "tests/frames/fakes/FakeScreenSegments.h"
#include "tests/frames/main/PaneFakes.h"
#include "tests/studies/StudyTestSupport.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

// Named, so that the fakes brought in here stay out of the other tests of a unity batch.
namespace mainframepanes_tests {

using namespace panefakes;

// A main frame without a window over three panes of its working area; the first pane's view is
// the active view unless a test changes the selection.
class MainFramePanes : public ::testing::Test {
protected:
    MainFramePanes()
    {
        Hold(first, {&firstView});
        Hold(second, {&secondView});
        Hold(third, {&thirdView, &fourthView});
        first.selected = 0;
        TheWorld().framePanes = {&first, &second, &third};
        frame.emplace();
    }

    std::vector<std::string> Paints() const
    {
        std::vector<std::string> paints;
        for (const FakePane* pane : {&first, &second, &third}) {
            for (const std::string& paint : pane->paints)
                paints.push_back(pane->name + ": " + paint);
        }
        return paints;
    }
    void ForgetPaints()
    {
        for (FakePane* pane : {&first, &second, &third})
            pane->paints.clear();
    }

    PaneFakes fakes;
    View firstView{"v1"}, secondView{"v2"}, thirdView{"v3"}, fourthView{"v4"};
    FakePane first{"first"}, second{"second"}, third{"third"};
    std::optional<CMainFrame> frame;
};

TEST_F(MainFramePanes, EachPickModeAsksForItsMarkersAndMarksTheListedPanesRepaintingTheOthers)
{
    TheWorld().segmentManager.markers = {{&second, 3, L"A"}, {&second, 5, L"B"}, {&third, 4, L"C"}};
    struct Case {
        int mode;
        bool activeView;
        IFramePane* underMouse;
        const char* request; // none: nothing is asked or painted
    };
    const Case cases[] = {
        {frames::VM_IDENTIFY_SEQUENCE, true, &second, "identify markers"},
        {frames::VM_LINK_SEQUENCE, true, &second, "link markers first second"},
        {frames::VM_LINK_SEQUENCE, false, &second, "link markers - second"}, // no active view: no active pane
        {frames::VM_REMOVE_SEQUENCE, true, &third, "remove markers third"},
        {frames::VM_SPLIT_SEQUENCE, true, nullptr, "split markers -"},
        {frames::VM_CREATE_AUTO_SYNC, true, &second, "synchronise 1 markers first second"},
        {frames::VM_CREATE_MANUAL_SYNC, false, nullptr, "synchronise 2 markers - -"},
        {frames::VM_DELETE_SYNC, true, &first, "unsynchronise markers first"},
        {frames::VM_UNKNOWN, true, &second, nullptr},
        {frames::VM_IDENTIFY_SEQUENCE + 1, true, &second, nullptr}, // the odd code above a mode
        {frames::VM_DELETE_SYNC + 2, true, &second, nullptr},
    };
    // The frame has its segment manager; marking never makes one.
    ASSERT_NE(frame->GetSegmentManager(), nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << (c.activeView ? "" : " without active view"));
        first.selected = c.activeView ? 0 : -1;
        frame->SetFrameViewMode(c.mode);
        TheWorld().segmentManager.paneCalls.clear();
        ForgetPaints();
        frame->MarkPickablePanes(c.underMouse);
        if (c.request == nullptr) {
            EXPECT_TRUE(MarkerRequests().empty());
            EXPECT_TRUE(Paints().empty());
            continue;
        }
        EXPECT_EQ(MarkerRequests(), (std::vector<std::string>{c.request}));
        // The first marker of a pane counts; a pane without one is repainted plainly.
        EXPECT_EQ(Paints(), (std::vector<std::string>{"first: plain", "second: marker 3 A", "third: marker 4 C"}));
    }
}

TEST_F(MainFramePanes, APaneThatLeavesTheMarkerListIsRepaintedWithoutItsMarker)
{
    ASSERT_NE(frame->GetSegmentManager(), nullptr);
    frame->SetFrameViewMode(frames::VM_LINK_SEQUENCE);
    TheWorld().segmentManager.markers = {{&first, 1, L"1"}, {&second, 1, L"2"}};
    frame->MarkPickablePanes(&second);
    ForgetPaints();
    TheWorld().segmentManager.markers = {{&second, 2, L"2"}};
    frame->MarkPickablePanes(&third);
    EXPECT_EQ(Paints(), (std::vector<std::string>{"first: plain", "second: marker 2 2", "third: plain"}));

    // Repainting every pane takes all markers off.
    ForgetPaints();
    frame->RefreshAllPanes();
    EXPECT_EQ(Paints(), (std::vector<std::string>{"first: plain", "second: plain", "third: plain"}));
}

TEST(MainFramePanesWithoutSegments, WithoutASegmentManagerNoPaneIsMarkedOrRepainted)
{
    PaneFakes fakes;
    SetScreenSegmentServices(std::make_unique<framefakes::FakeScreenSegments>());
    FakePane pane{"only"};
    TheWorld().framePanes = {&pane};
    CMainFrame frame;
    frame.SetFrameViewMode(frames::VM_IDENTIFY_SEQUENCE);
    frame.MarkPickablePanes(&pane);
    EXPECT_TRUE(MarkerRequests().empty());
    EXPECT_TRUE(pane.paints.empty());
}

TEST_F(MainFramePanes, AGoneExtraScreenFrameLeavesASelectedViewInTheMainFrameOrItsEmbeddedArea)
{
    CWorkingAreaFrameWnd kept, gone;
    FakeWorkingArea inner(2, 0);
    FakePane innerFirst{"inner first"}, innerSecond{"inner second"};
    inner.panes = {&innerFirst, &innerSecond};
    int embeddedArea = 0;
    TheWorld().innerAreas[AsEmbeddedArea(embeddedArea)] = &inner;
    struct Case {
        const char* what;
        int selectedThird; // the selection left in the frame's panes (-1: none)
        bool embeddedOpen;
        const FakePane* selectedAfter; // the pane whose cell 0 is selected afterwards; null: unchanged
    };
    const Case cases[] = {
        {"a view of the frame stays selected", 1, false, nullptr},
        {"no selection left: the frame's first pane", -1, false, &first},
        {"no selection left, an embedded area open: its first pane", -1, true, &innerFirst},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (FakePane* pane : {&first, &second, &third, &innerFirst, &innerSecond})
            pane->selected = -1;
        third.selected = c.selectedThird;
        frame->SetEmbeddedWorkingArea(c.embeddedOpen ? AsEmbeddedArea(embeddedArea) : nullptr);
        frame->AddExtraScreenFrame(&kept);
        frame->AddExtraScreenFrame(&gone);
        frame->AddExtraScreenFrame(&gone);
        frame->RemoveExtraScreenFrame(&gone);
        EXPECT_EQ(frame->GetExtraScreenFrames(), (std::list<CWorkingAreaFrameWnd*>{&kept, &gone}))
            << "only the first entry goes";
        for (const FakePane* pane : {&first, &second, &innerFirst, &innerSecond})
            EXPECT_EQ(pane->selected, pane == c.selectedAfter ? 0 : -1) << pane->name;
        EXPECT_EQ(third.selected, c.selectedThird);
        frame->RemoveExtraScreenFrame(&gone);
        frame->RemoveExtraScreenFrame(&kept);
        EXPECT_TRUE(frame->GetExtraScreenFrames().empty());
    }
    frame->SetEmbeddedWorkingArea(nullptr);
}

TEST_F(MainFramePanes, AToolButtonFollowsWhatTheActiveViewOffersAndItsMode)
{
    firstView.actions = {frames::VM_ZOOM};
    struct Case {
        const char* what;
        bool activeView;
        int viewMode;
        int buttonMode;
        bool withVariant;
        bool enabled;
        int check;
    };
    const Case cases[] = {
        {"offered and on", true, frames::VM_ZOOM, frames::VM_ZOOM, false, true, 1},
        {"its drag in progress, variant counted", true, frames::VM_ZOOM + 1, frames::VM_ZOOM, true, true, 1},
        {"its drag in progress, variant not counted", true, frames::VM_ZOOM + 1, frames::VM_ZOOM, false, true, 0},
        {"offered, another mode on", true, frames::VM_UNKNOWN, frames::VM_ZOOM, true, true, 0},
        {"not offered but on", true, frames::VM_MOVE, frames::VM_MOVE, true, false, 1},
        {"no active view", false, frames::VM_ZOOM, frames::VM_ZOOM, true, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        first.selected = c.activeView ? 0 : -1;
        firstView.viewMode = c.viewMode;
        CTCmdUI probe;
        probe.SetCheck(1);
        frame->UpdateToolMode(&probe, c.buttonMode, c.withVariant);
        EXPECT_EQ(probe.IsEnabled(), c.enabled);
        EXPECT_EQ(probe.GetCheck(), c.check);
    }
}

TEST_F(MainFramePanes, AFusionWindowLevelGoesToTheSameLayerOfEveryOtherViewShowingAFusion)
{
    // v1 is the changed fusion view; v2 and v4 show fusions, v3 is a fusion view showing none.
    for (View* view : {&firstView, &secondView, &thirdView, &fourthView})
        view->fusion = true;
    firstView.showsFusion = secondView.showsFusion = fourthView.showsFusion = true;
    firstView.windowLevels[1] = WindowLevel(40, 400);
    firstView.windowLevels[0] = WindowLevel(2, 5);
    View plain{"plain"};
    plain.showsFusion = true; // no fusion view: never given one
    Hold(second, {&plain});

    frame->CopyFusionWindowLevel(&firstView, true);
    frame->CopyFusionWindowLevel(&firstView, false);
    frame->CopyFusionWindowLevel(nullptr, true);
    // A view without a readable window/level gives none.
    frame->CopyFusionWindowLevel(&secondView, true);
    EXPECT_TRUE(firstView.windowLevelsSet.empty()) << "the changed view is left alone";
    for (const View* view : {&secondView, &fourthView})
        EXPECT_EQ(view->windowLevelsSet, (std::vector<std::string>{"base 40/400", "fused 2/5"})) << view->name;
    EXPECT_TRUE(thirdView.windowLevelsSet.empty());
    EXPECT_TRUE(plain.windowLevelsSet.empty());
}

TEST(MainFrameReplacedStudies, ForgettingTakesTheStudyOfTheUidOrEveryStudyAndNothingElse)
{
    studytest::GlobalStateGuard state;
    studytest::StudyCloser closer;
    PaneFakes fakes;
    CMainFrame frame;
    const std::string root = studytest::kRoot + "127.";
    const auto study = [&](const char* suffix) {
        return closer.Keep(Study_C::Create(studytest::MakeRecord(root + suffix), false));
    };
    const auto one = study("1"), two = study("2"), three = study("3");
    frame.ForgetReplacedStudy(root + "1"); // an empty set stays empty
    for (const auto& replaced : {one, two, three})
        frame.AddReplacedStudy(replaced);
    frame.ForgetReplacedStudy(root + "4");
    EXPECT_EQ(frame.GetReplacedStudies().size(), 3u) << "a UID not in the set changes nothing";
    frame.ForgetReplacedStudy(root + "2");
    EXPECT_EQ(frame.GetReplacedStudies(), (std::set<CMainFrame::StudyPtr>{one, three}));
    EXPECT_EQ(two->use_count(), 2) << "the set let its reference go";
    frame.ForgetReplacedStudy("");
    EXPECT_TRUE(frame.GetReplacedStudies().empty());
}

// --- The tools pane of a frame with its window ---------------------------------------------------

class LayoutCountingMainFrame final : public CMainFrame {
public:
    void RecalcLayout(BOOL notify = TRUE) override
    {
        ++layouts;
        CMainFrame::RecalcLayout(notify);
    }
    int layouts = 0;
};

class MainFrameToolsPane : public framestest::MainFrameTest {
protected:
    PaneFakes m_paneFakes;
};

TEST_F(MainFrameToolsPane, ShowingOrHidingLaysTheFrameOutOnlyWhenThePaneChanges)
{
    auto* frame = LoadFrameFrom<LayoutCountingMainFrame>(128);
    ASSERT_NE(frame, nullptr);
    ASSERT_NE(frame->GetToolsPane(), nullptr);
    CDockablePane* pane = GetToolsPanelServices().GetPaneOf(*frame->GetToolsPane());
    ASSERT_NE(pane, nullptr);
    const bool shown = pane->IsVisible() != FALSE;
    struct Step {
        bool show;
        bool changes;
    };
    const Step steps[] = {{shown, false}, {!shown, true}, {!shown, false}, {shown, true}, {shown, false}};
    for (const Step& step : steps) {
        SCOPED_TRACE(testing::Message() << (step.show ? "show" : "hide") << " with the pane "
                                        << (pane->IsVisible() ? "shown" : "hidden"));
        frame->layouts = 0;
        frame->ShowToolsPane(step.show);
        EXPECT_EQ(pane->IsVisible() != FALSE, step.show);
        // The docking framework lays the frame out as the pane changes, and the frame once more.
        EXPECT_EQ(frame->layouts > 0, step.changes) << frame->layouts << " layouts";
    }
}

}

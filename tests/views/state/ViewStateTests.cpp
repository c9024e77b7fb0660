// The state operations of a view on the headless screen: the thread's current view, the action
// code the frame keeps with the tools an action change switches, the alignment code, redraw
// requests, drawer visibility and the cut-line sources.
#include "frames/generic/ViewModes.h"
#include "platform/resources/ImageResources.h"
#include "platform/resources/ResourceModule.h"
#include "platform/window/InputFunctions.h"
#include "platform/window/PaintFunctions.h"
#include "settings/CachedGetters.h"
#include "tests/views/AddNewDrawer.h"
#include "tests/views/ClassDrawer.h"
#include "tests/views/state/StateViewScene.h"
#include "tests/workspace/WindowCellViews.h"
#include "workspace/panes/CMultipleViewPane.h"
#include "tests/workspace/WorkspaceNeighbourFakes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <thread>
#include <vector>

namespace viewstatetest {
namespace {

using Calls = std::vector<std::string>;

using viewstest::AddNewDrawer;
using viewstest::ClassDrawer;

// GetUpdateRect tells whether the window still has a region waiting to be painted. With FALSE as
// its last argument the question erases no background, and the region stays as it was, so a test
// can ask at several points without disturbing what it measures.
bool HasUpdateRegion(const CWnd& window)
{
    RECT update{};
    return ::GetUpdateRect(window.GetSafeHwnd(), &update, FALSE) != FALSE;
}

class ViewState : public ::testing::Test {
protected:
    // A fatal failure in SetUp keeps GoogleTest from running the test body, so each test can count
    // on a view that has its window and its frame.
    void SetUp() override { ASSERT_TRUE(scene.MakeView()); }

    StateViewScene scene;
    // Declared after the scene because it refers to one of its members.
    StateTestView& view = scene.view;
};

// The high hex digit holds one axis and the low digit the other, and a zero digit in the new bits
// leaves its axis alone. From 0x44, the bits 0x10 replace the high 4 with 1 and keep the low 4,
// which gives 0x14.
TEST_F(ViewState, OrientationBitsReplaceOnlyTheAxesTheyName)
{
    struct Case {
        std::uint32_t start;
        std::uint32_t bits;
        std::uint32_t expected;
    };
    const Case cases[] = {
        {0x44, 0x10, 0x14}, // horizontal only
        {0x44, 0x02, 0x42}, // vertical only
        {0x44, 0x12, 0x12}, // both
        {0x21, 0x00, 0x21}, // neither
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bits);
        view.SetOrientationBits(0x77, false); // every bit of both axes: the next call replaces them
        // Both digits of each start value are nonzero, so this call replaces the 0x77 whole. A
        // start value with a zero digit would let a 7 through, and the assertion below would stop
        // the test.
        view.SetOrientationBits(c.start, false);
        ASSERT_EQ(view.GetAlignmentCode(), c.start);
        view.SetOrientationBits(c.bits, false);
        EXPECT_EQ(view.GetAlignmentCode(), c.expected);
    }
}

TEST_F(ViewState, ToolActionsAreTheButtonToolsAndTheirDrags)
{
    std::vector<int> tools = {0, 66, 68, 70, 72, 74, 76, 78, 79, 80, 81, 86, 87};
    for (int code = 50; code <= 64; ++code)
        tools.push_back(code);
    // The range runs past 87, the last listed code, so the codes that must be refused are checked
    // along with the 28 that must be accepted.
    for (int code = 0; code < 130; ++code) {
        SCOPED_TRACE(code);
        const bool expected = std::find(tools.begin(), tools.end(), code) != tools.end();
        EXPECT_EQ(view.IsToolAction(code), expected);
    }
    // The loop covers these as well. They spell out the edges: 65 and 67 lie between accepted
    // codes, and 82 is the first refused code after 81.
    EXPECT_FALSE(view.IsToolAction(65));
    EXPECT_FALSE(view.IsToolAction(67));
    EXPECT_FALSE(view.IsToolAction(82));
}

// The action passed in becomes the frame's view mode, while the code found at the point becomes
// the pending code, unless it is a press-and-move or its drag. With 12 pending, a zoom at the
// point overwrites the 12, and so does a 0.
TEST_F(ViewState, RecomputeActionKeepsThePendingCodeOfAPressAndMove)
{
    struct Case {
        int codeAtPoint;
        int expectedPending;
    };
    const Case cases[] = {
        {frames::VM_BUTTON, 12},        // press-and-move: the pending tool stays
        {frames::VM_ACTIVE_BUTTON, 12}, // its drag likewise
        {frames::VM_ZOOM, frames::VM_ZOOM},
        {0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.codeAtPoint);
        scene.frame->SetLastViewMode(12);
        // StateTestView gives this code at the probe point alone. A 0 counts as an answer there;
        // the initial -1 would pass the question on to CBaseView.
        view.codeAtProbe = c.codeAtPoint;
        view.probePoint = POINT{5, 6};
        view.RecomputeAction(frames::VM_MOVE, POINT{5, 6});
        EXPECT_EQ(scene.frame->GetLastViewMode(), c.expectedPending);
        EXPECT_EQ(scene.frame->GetViewMode(), frames::VM_MOVE);
        // The same frame serves all the cases, so the mode this one set is taken back before the
        // next.
        scene.frame->SetFrameViewMode(0);
    }
}

// When the frame is measuring, hiding the measurements clears the pending code along with the
// current one, although the pending code here is a zoom. A frame that is zooming keeps both.
TEST_F(ViewState, HidingMeasurementsEndsTheMeasuringAction)
{
    for (const int code : {frames::VM_MEASURE, frames::VM_ACTIVE_MEASURE, frames::VM_ZOOM}) {
        SCOPED_TRACE(code);
        scene.frame->SetFrameViewMode(code);
        scene.frame->SetLastViewMode(frames::VM_ZOOM);
        view.ShowMeasurements(false);
        const bool measuring = code != frames::VM_ZOOM;
        EXPECT_EQ(scene.frame->GetViewMode(), measuring ? 0 : code);
        EXPECT_EQ(scene.frame->GetLastViewMode(), measuring ? 0 : frames::VM_ZOOM);
        // Showing the measurements again does not revive the ended action: the mode stays 0 after
        // the two measuring codes.
        view.ShowMeasurements(true);
        EXPECT_EQ(scene.frame->GetViewMode(), measuring ? 0 : code);
        scene.frame->SetFrameViewMode(0);
    }
}

TEST_F(ViewState, ActionChangesSwitchTheRoiBrushAndEndDrags)
{
    struct Case {
        int from;
        int to;
        bool inProgressAfter;
        Calls calls;
    };
    // The brush is activated on entering its action and deactivated on leaving it for another
    // tool; going between the brush and its own drag does neither. Leaving a drag cancels the
    // tools, after any deactivation, and ends the action in progress unless the next code is a
    // drag too, as from VM_ACTIVE_ZOOM to VM_ACTIVE_MOVE.
    const Case cases[] = {
        {frames::VM_ZOOM, frames::VM_ROI_BRUSH, true, {"activate brush"}},
        {frames::VM_ROI_BRUSH, frames::VM_ACTIVE_ROI_BRUSH, true, {}},
        {frames::VM_ACTIVE_ROI_BRUSH, frames::VM_ROI_BRUSH, false, {"cancel tools"}},
        {frames::VM_ACTIVE_ROI_BRUSH, frames::VM_ZOOM, false, {"deactivate brush", "cancel tools"}},
        {frames::VM_ROI_BRUSH, 0, true, {"deactivate brush"}},
        {frames::VM_ACTIVE_ZOOM, frames::VM_ZOOM, false, {"cancel tools"}},
        {frames::VM_ACTIVE_ZOOM, frames::VM_ACTIVE_MOVE, true, {"cancel tools"}},
        {frames::VM_ZOOM, frames::VM_MOVE, true, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.from) + " to " + std::to_string(c.to));
        scene.frame->SetFrameViewMode(c.from);
        // A recognisable pending code: with false as the second argument of SetCurrentAction it
        // must still be there afterwards.
        scene.frame->SetLastViewMode(7);
        // Set beforehand, so that a false after the call can only come from the action change.
        view.SetActionInProgress(true);
        scene.journal.calls.clear();
        view.SetCurrentAction(c.to, false);
        EXPECT_EQ(view.IsActionInProgress(), c.inProgressAfter);
        EXPECT_EQ(scene.journal.calls, c.calls);
        EXPECT_EQ(scene.frame->GetViewMode(), c.to);
        EXPECT_EQ(scene.frame->GetLastViewMode(), 7);
    }
    // With true the pending code goes as well: the 7 left by the last case becomes 0.
    view.SetCurrentAction(frames::VM_MOVE, true);
    EXPECT_EQ(scene.frame->GetLastViewMode(), 0);
}

TEST_F(ViewState, LeavingDragsOfTheProbeAndTheMagnifierEndsThem)
{
    // Going from the probe's drag back to the probe is a drag's end, so the tools are cancelled
    // first and the probe is released after that. The journal keeps the order, and the comparison
    // checks it.
    scene.frame->SetFrameViewMode(frames::VM_ACTIVE_PROBE);
    scene.journal.calls.clear();
    view.SetCurrentAction(frames::VM_PROBE, false);
    EXPECT_EQ(scene.journal.calls, (Calls{"cancel tools", "release probe"}));
}

TEST_F(ViewState, RedrawRequestsPaintAtOnceOnlyWhenAsked)
{
    // Painting here empties the update region and makes the last paint recent, which the first
    // request below depends on.
    view.UpdateWindow();
    ASSERT_FALSE(HasUpdateRegion(view));

    // Right after a paint an ordinary request waits for the next paint.
    view.RequestRedraw(1);
    EXPECT_TRUE(HasUpdateRegion(view));
    view.UpdateWindow();

    // A request of 2 paints straight away, however recent the last paint is.
    view.RequestRedraw(2);
    EXPECT_FALSE(HasUpdateRegion(view));

    // Moves the last paint back by twice the redraw interval, so the same request of 1 that had to
    // wait above now paints at once.
    view.AgeLastPaint();
    view.RequestRedraw(1);
    EXPECT_FALSE(HasUpdateRegion(view));

    // A request of 0 only marks the window and leaves the painting for later.
    view.RequestRedraw(0);
    EXPECT_TRUE(HasUpdateRegion(view));
}

TEST_F(ViewState, TheThreadsCurrentViewIsPerThreadAndGoesWithTheWindow)
{
    view.SetCurrentView();
    EXPECT_EQ(CBaseView::GetCurrentView(), &view);
    CBaseView::SetMouseMoveCoalescing(true);

    // Both start with the values the other thread must not see, so the checks pass only if that
    // thread has really written its own answers.
    CBaseView* seenOnOtherThread = &view;
    bool coalescingOnOtherThread = true;
    std::thread other([&] {
        seenOnOtherThread = CBaseView::GetCurrentView();
        coalescingOnOtherThread = CBaseView::IsMouseMoveCoalescing();
    });
    // The thread writes to these locals by reference, so they may be read only after the join.
    other.join();
    EXPECT_EQ(seenOnOtherThread, nullptr);
    EXPECT_FALSE(coalescingOnOtherThread);
    EXPECT_TRUE(CBaseView::IsMouseMoveCoalescing());
    // The switch belongs to the thread and not to the view, so it is put back for the tests that
    // run later on this thread.
    CBaseView::SetMouseMoveCoalescing(false);

    // Ending the window is enough to clear the current view; the view object itself is still alive
    // here.
    ASSERT_TRUE(view.DestroyWindow());
    EXPECT_EQ(CBaseView::GetCurrentView(), nullptr);
}

TEST_F(ViewState, AnotherViewBecomingCurrentTakesOverFromTheFirst)
{
    StateTestView second;
    ASSERT_TRUE(second.Create(nullptr, L"Second", WS_CHILD | WS_VISIBLE, RECT{300, 10, 400, 110}, &scene.host, 2));
    view.SetCurrentView();
    second.SetCurrentView();
    EXPECT_EQ(CBaseView::GetCurrentView(), &second);
    view.SetCurrentView();
    EXPECT_EQ(CBaseView::GetCurrentView(), &view);
    second.SetCurrentView();
    // Leaving does not return to the view that was current before: nothing is remembered, and the
    // thread ends up with no current view.
    second.LeaveCurrentView();
    EXPECT_EQ(CBaseView::GetCurrentView(), nullptr);
    ASSERT_TRUE(second.DestroyWindow());
}

TEST_F(ViewState, AViewThatIsNotCurrentLeavesTheCurrentViewAsItIs)
{
    {
        StateTestView second;
        ASSERT_TRUE(second.Create(nullptr, L"Second", WS_CHILD | WS_VISIBLE, RECT{300, 10, 400, 110}, &scene.host, 2));
        view.SetCurrentView();
        second.LeaveCurrentView();
        EXPECT_EQ(CBaseView::GetCurrentView(), &view);
        // Neither leaving nor losing its window lets a view that is not current clear another
        // view's place.
        ASSERT_TRUE(second.DestroyWindow());
        EXPECT_EQ(CBaseView::GetCurrentView(), &view);
    }
    // The second view's object is gone as well.
    EXPECT_EQ(CBaseView::GetCurrentView(), &view);
}

TEST_F(ViewState, SelectingAViewSelectsItsCellAndMakesItCurrent)
{
    workspacetest::CellViewJournal journal;
    workspacetest::UseWorkspaceNeighbours(std::make_shared<workspacetest::CellViewServices>(journal));
    {
        // The inner block ends the pane while the workspace services are still in place; they are
        // taken out only after it.
        CMultipleViewPane pane(0, 0);
        ASSERT_TRUE(pane.Create(nullptr, L"", WS_CHILD | WS_VISIBLE, RECT{0, 120, 400, 420}, &scene.host, 5));
        ASSERT_TRUE(pane.SetGrid(2, 1));
        // The view takes the second cell; no generic frame owns the pane, so the view has no
        // frame from then on.
        ASSERT_TRUE(pane.ReplaceView(1, &view, true, false));
        EXPECT_EQ(view.GetPane(), &pane);
        EXPECT_EQ(view.GetFrame(), nullptr);

        // Select works through the view's pane: the cell at index 1, where the view was put,
        // becomes the selected one.
        view.Select();
        EXPECT_EQ(pane.GetSelectedCell(), 1);
        EXPECT_EQ(CBaseView::GetCurrentView(), &view);
        // The pane ends the windows of its cells' views as it goes.
        pane.DestroyWindow();
        // The view outlives this local pane and must not keep its address.
        view.SetPane(nullptr);
    }
    workspacetest::UseWorkspaceNeighbours(nullptr);
}

TEST_F(ViewState, DrawerVisibilityGoesByClass)
{
    auto* rulers = AddNewDrawer<ClassDrawer>(view, views::DrawerClass::Rulers);
    auto* texts = AddNewDrawer<ClassDrawer>(view, views::DrawerClass::Texts);
    auto* secondTexts = AddNewDrawer<ClassDrawer>(view, views::DrawerClass::Texts);
    auto* measurements = AddNewDrawer<ClassDrawer>(view, views::DrawerClass::Measurements);
    for (const views::CDrawer* drawer : std::vector<views::CDrawer*>{rulers, texts, secondTexts, measurements})
        ASSERT_NE(drawer, nullptr);

    view.ShowRulers(false);
    view.ShowTexts(false);
    EXPECT_FALSE(rulers->IsVisible());
    EXPECT_FALSE(texts->IsVisible());
    EXPECT_TRUE(secondTexts->IsVisible()); // the view has one text drawer: the first
    EXPECT_TRUE(measurements->IsVisible());
    view.ShowMeasurements(false);
    EXPECT_FALSE(measurements->IsVisible());
    EXPECT_TRUE(HasUpdateRegion(view));
}

TEST_F(ViewState, SectionLinesSwitchOnlyForTheirKindOfView)
{
    auto* lines = AddNewDrawer<ClassDrawer>(view, views::DrawerClass::SectionLines);
    auto* moreLines = AddNewDrawer<ClassDrawer>(view, views::DrawerClass::SectionLines);
    ASSERT_NE(lines, nullptr);
    ASSERT_NE(moreLines, nullptr);
    view.viewType = 0x3;

    view.ShowSectionLines(false, true); // a curved-reformation switch: not this view
    EXPECT_TRUE(lines->IsVisible());
    EXPECT_TRUE(scene.journal.calls.empty());

    // One call switches one drawer, the first whose visibility differs from the wanted one. Here
    // that is the first drawer; in the later call it is already hidden, so the second one's turn
    // comes.
    view.ShowSectionLines(false, false);
    EXPECT_FALSE(lines->IsVisible());
    EXPECT_TRUE(moreLines->IsVisible()); // only the first that differs
    EXPECT_EQ(scene.journal.calls, (Calls{"clear section highlight"}));

    // With this view type the same switch that was ignored above takes effect.
    view.viewType = 0x803;
    view.ShowSectionLines(false, true);
    EXPECT_FALSE(moreLines->IsVisible());
}

TEST_F(ViewState, ActivationGivesTheToolsTheView)
{
    view.OnActivate();
    EXPECT_EQ(scene.journal.calls, (Calls{"view for all tools"}));

    // Without a window the view tells nobody.
    StateTestView windowless;
    // The view gets a frame so that the lack of a window is the one thing that keeps it silent.
    windowless.UseFrame(scene.frame.get());
    scene.journal.calls.clear();
    windowless.OnActivate();
    EXPECT_TRUE(scene.journal.calls.empty());
}

TEST_F(ViewState, EnablingTheDrawingRepaintsAtOnce)
{
    view.UpdateWindow();
    view.SetDrawingEnabled(false);
    // While the drawing is off the region stays pending; switching it on paints without a further
    // request.
    view.Invalidate();
    EXPECT_FALSE(view.IsDrawingEnabled());
    EXPECT_TRUE(HasUpdateRegion(view));
    view.SetDrawingEnabled(true);
    EXPECT_FALSE(HasUpdateRegion(view));
}

TEST_F(ViewState, RebuiltDrawersTakeTheSectionLineSettingOfTheirKindOfView)
{
    // Both settings outlive the test, so their values are read first and put back at the end.
    const bool plain = Settings::GetIsSectionLineVisible();
    const bool cpr = Settings::GetIsSectionLineInCPRVisible();
    auto* lines = AddNewDrawer<ClassDrawer>(view, views::DrawerClass::SectionLines);
    ASSERT_NE(lines, nullptr);
    // The two settings get opposite values, so the drawer's visibility shows which of them the
    // view has read: the plain one for the initial type 0x3, the other for 0x803.
    Settings::SetIsSectionLineVisible(false);
    Settings::SetIsSectionLineInCPRVisible(true);

    view.RefreshDrawerSettings();
    EXPECT_FALSE(lines->IsVisible());
    view.viewType = 0x803;
    view.RefreshDrawerSettings();
    EXPECT_TRUE(lines->IsVisible());

    Settings::SetIsSectionLineVisible(plain);
    Settings::SetIsSectionLineInCPRVisible(cpr);
}

TEST_F(ViewState, AutomaticCutLinesReplaceTheChosenSources)
{
    view.AddCutLineSource(odm::SeriesBase_C::Create(nullptr));
    view.AddCutLineSource(odm::SeriesBase_C::Create(nullptr));
    view.SetAutoCutLines(false);
    EXPECT_EQ(view.GetCutLineSourceCount(), 2u);
    // Index 2 is one past the last source and gives an empty pointer; removing at index 5 below is
    // ignored in the same way.
    EXPECT_FALSE(view.GetCutLineSource(2));
    view.RemoveCutLineSourceAt(5);
    EXPECT_EQ(view.GetCutLineSourceCount(), 2u);
    view.SetAutoCutLines(true);
    EXPECT_TRUE(view.GetAutoCutLines());
    EXPECT_EQ(view.GetCutLineSourceCount(), 0u);
}

TEST_F(ViewState, ACursorIsSetOnlyOverTheView)
{
    // A null cursor is refused even with true as the second argument.
    EXPECT_EQ(view.SetViewCursor(nullptr, true), E_FAIL);
    const HCURSOR cursor = ::LoadCursorW(nullptr, MAKEINTRESOURCEW(32512));
    ASSERT_NE(cursor, nullptr);
    ::SetCursorPos(500, 400); // over the host, away from the view
    // The host starts at the screen's origin and the view covers 200 x 100 pixels from (10, 10),
    // so (500, 400) misses it and (50, 50) hits it.
    EXPECT_EQ(view.SetViewCursor(cursor, false), E_FAIL);
    ::SetCursorPos(50, 50);
    EXPECT_EQ(view.SetViewCursor(cursor, false), S_OK);
    EXPECT_EQ(::GetCursor(), cursor);
    EXPECT_EQ(view.SetViewCursor(cursor, true), S_OK);
}

TEST_F(ViewState, NormalisedPointsRoundToWindowPixels)
{
    // The fraction is scaled by the 200 x 100 window, one half is added and the rest is cut off:
    // 0.5 x 200 + 0.5 is 100.5, which gives 100.
    const POINT middle = view.NormalizedToWindow(0.5, 0.5);
    EXPECT_EQ(middle.x, 100);
    EXPECT_EQ(middle.y, 50);
    const POINT rounded = view.NormalizedToWindow(0.0026, 0.994);
    EXPECT_EQ(rounded.x, 1);  // 0.52 + 0.5
    EXPECT_EQ(rounded.y, 99); // 99.4 + 0.5
}

}
}

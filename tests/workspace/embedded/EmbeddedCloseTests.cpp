// Closing embedded working areas: the main working area comes back with its remembered pane and
// cell selected, the area waits hidden for its next use unless it is a registration area or is
// destroyed, a reopening reuses it, and areas that refuse keep a layout or a frame from closing.
#include "tests/workspace/embedded/EmbeddedAreaScene.h"

#include "tests/MessageQueue.h"
#include "workspace/panes/CMultipleViewPane.h"
#include "workspace/areas/CWorkingAreaFrameWnd.h"
#include "workspace/areas/CWorkingAreaWnd.h"
#include "workspace/segments/ISegmentView.h"
#include "workspace/embedded/CEmbeddedWorkingAreaWnd.h"
#include "workspace/embedded/EmbeddedWorkingAreaOwner.h"
#include "workspace/layouts/CLayoutInfoManager.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using embeddedscene::EmbeddedAreaScene;
using embeddedscene::SceneAreaChanges;
using embeddedscene::SceneFactory;

class EmbeddedCloseTest : public EmbeddedAreaScene {};

TEST_F(EmbeddedCloseTest, ACloseKeepsTheAreaHiddenAndAReopeningReusesItsWindowAndInitialLayout)
{
    SceneFactory factory;
    // Layout 2 gives the inner working area three panes and layout 1 gives it two, so the pane
    // count tells which one is in force.
    factory.initialLayout = 2;
    CEmbeddedWorkingAreaWnd* area = OpenScene(MainFrame(), factory);
    ASSERT_NE(area, nullptr);
    const HWND window = area->GetSafeHwnd();
    // Another layout meanwhile.
    ASSERT_TRUE(area->ApplyLayout(1, LayoutContent()));
    ASSERT_EQ(PanesOf(area->GetInnerWorkingArea()).size(), 2U);

    // Constructed after the opening, so its count starts with the close.
    SceneAreaChanges changes;
    CloseEmbeddedWorkingAreaView(MainFrame(), false);
    qvtest::DrainQueue();
    EXPECT_EQ(changes.count, 1);
    EXPECT_EQ(MainFrame().GetEmbeddedWorkingArea(), area);
    EXPECT_FALSE(Shown(area));
    EXPECT_TRUE(Shown(MainWorkingArea()));
    EXPECT_EQ(factory.last->closes, std::vector<bool>{false});
    // The close uses up the remembered selection: -1 stands for none, and a later close finds no
    // stale position to go back to.
    EXPECT_EQ(area->GetRememberedSelection().pane, -1);
    EXPECT_EQ(area->GetRememberedSelection().cell, -1);
    // A second close of the hidden area announces nothing.
    CloseEmbeddedWorkingAreaView(MainFrame(), false);
    EXPECT_EQ(changes.count, 1);

    CEmbeddedWorkingAreaWnd* again = OpenScene(MainFrame(), factory);
    EXPECT_EQ(again, area);
    // The factory was not asked for a second area. Together with the equal pointer and window
    // handle this shows that the hidden area itself was shown again.
    EXPECT_EQ(factory.made, 1);
    EXPECT_EQ(again->GetSafeHwnd(), window);
    EXPECT_TRUE(Shown(again));
    // The layouts in order: 2 at the opening, 1 from the explicit ApplyLayout, 2 at the reopening.
    // The layout chosen in between does not survive the close.
    EXPECT_EQ(factory.last->applied, (std::vector<int>{2, 1, 2}));
    EXPECT_EQ(PanesOf(again->GetInnerWorkingArea()).size(), 3U) << "the initial layout again";
    // One change for the first close, none for the second, one for the reopening.
    EXPECT_EQ(changes.count, 2);
}

TEST_F(EmbeddedCloseTest, TheRememberedPaneAndCellAreSelectedAgainWhateverTheInnerAreaSelected)
{
    // The third pane of the main working area is selected when the area opens.
    ASSERT_TRUE(PanesOf(MainWorkingArea())[2]->SelectView(0));
    // SelectView(-1) clears a pane's selection. With the first pane cleared, the third is the one
    // to be remembered, as pane 2, cell 0.
    ASSERT_TRUE(PanesOf(MainWorkingArea())[0]->SelectView(-1));
    ISegmentView* remembered = PanesOf(MainWorkingArea())[2]->GetView(0);
    SceneFactory factory;
    factory.initialLayout = 2;
    CEmbeddedWorkingAreaWnd* area = OpenScene(MainFrame(), factory);
    ASSERT_NE(area, nullptr);
    EXPECT_EQ(area->GetRememberedSelection().pane, 2);
    EXPECT_EQ(area->GetRememberedSelection().cell, 0);
    // Another view of the inner working area is selected meanwhile.
    const std::vector<CMultipleViewPane*> inner = PanesOf(area->GetInnerWorkingArea());
    ASSERT_EQ(inner.size(), 3U);
    // The inner selection moves from pane 0 to pane 1. Neither matches the remembered position 2,
    // so a close that took its position from the inner area would fail below.
    ASSERT_TRUE(inner[0]->SelectView(-1));
    ASSERT_TRUE(inner[1]->SelectView(0));

    // The close returns the view it selected again, which has to be the very view noted before the
    // opening and not merely one at the same position.
    EXPECT_EQ(CloseEmbeddedWorkingAreaView(MainFrame(), false), remembered);
    EXPECT_EQ(SelectedPanePosition(MainWorkingArea()), 2);
    EXPECT_EQ(SelectedViewAt(MainWorkingArea(), 2), remembered);
    EXPECT_EQ(MainFrame().GetActivePane(), PanesOf(MainWorkingArea())[2]);
}

TEST_F(EmbeddedCloseTest, WithoutASelectedInnerViewNothingIsSelectedAgain)
{
    SceneFactory factory;
    CEmbeddedWorkingAreaWnd* area = OpenScene(MainFrame(), factory);
    ASSERT_NE(area, nullptr);
    // Every inner pane is cleared, because a single selected inner view is enough for the close to
    // select a main view again.
    for (CMultipleViewPane* pane : PanesOf(area->GetInnerWorkingArea()))
        ASSERT_TRUE(pane->SelectView(-1));
    EXPECT_EQ(CloseEmbeddedWorkingAreaView(MainFrame(), false), nullptr);
    // -1 means that no pane of the main working area has a selected view, although the area itself
    // is shown again.
    EXPECT_EQ(SelectedPanePosition(MainWorkingArea()), -1);
    EXPECT_TRUE(Shown(MainWorkingArea()));
}

TEST_F(EmbeddedCloseTest, AViewSelectedAgainAlreadyInItsPaneStillTakesTheFrameSelectionFromTheArea)
{
    SceneFactory factory;
    CEmbeddedWorkingAreaWnd* area = OpenScene(MainFrame(), factory);
    ASSERT_NE(area, nullptr);
    // Something selects the remembered main view while the area is shown.
    ISegmentView* remembered = PanesOf(MainWorkingArea())[0]->GetView(0);
    ASSERT_TRUE(PanesOf(MainWorkingArea())[0]->SelectView(0));
    // Selecting the main view directly leaves the inner selection in place, so both working areas
    // have a selected view at this point. The close therefore finds its target already selected
    // and must still clear the inner one.
    ASSERT_EQ(SelectedPanePosition(area->GetInnerWorkingArea()), 0);

    EXPECT_EQ(CloseEmbeddedWorkingAreaView(MainFrame(), false), remembered);
    EXPECT_EQ(SelectedPanePosition(area->GetInnerWorkingArea()), -1) << "the hidden area keeps no selection";
    // Shown again, the area's first view is the only selected one: the hidden main working area
    // would otherwise stay the frame's selection.
    ASSERT_EQ(OpenScene(MainFrame(), factory), area);
    EXPECT_EQ(SelectedPanePosition(MainWorkingArea()), -1);
    EXPECT_EQ(SelectedPanePosition(area->GetInnerWorkingArea()), 0);
    EXPECT_EQ(MainFrame().GetActivePane(), PanesOf(area->GetInnerWorkingArea()).front());
}

TEST_F(EmbeddedCloseTest, RegistrationAreasAndDestroyingClosesNeverLeaveAnArea)
{
    struct CloseKindCase {
        int kind;
        bool destroy;
        bool kept;
    };
    const CloseKindCase cases[] = {
        {CEmbeddedWorkingAreaWnd::kKindOrthogonalMPR, false, true},
        {CEmbeddedWorkingAreaWnd::kKindOrthogonalMPR, true, false},
        {CEmbeddedWorkingAreaWnd::kKindManualRegistration, false, false},
        {CEmbeddedWorkingAreaWnd::kKindMIR, false, false},
        {CEmbeddedWorkingAreaWnd::kKindWaveform, false, true},
    };
    // Each case opens, closes and cleans up on its own. Orthogonal MPR closed with destroy false
    // is kept, with destroy true it goes; manual registration goes even with destroy false.
    for (const CloseKindCase& entry : cases) {
        SceneFactory factory(entry.kind);
        ASSERT_NE(OpenScene(MainFrame(), factory), nullptr) << entry.kind;
        bool destroyed = false;
        // The flag is set through this pointer when the object behind factory.last is destroyed,
        // so the test can learn of it without touching that object afterwards.
        factory.last->destroyed = &destroyed;
        SceneAreaChanges changes;
        CloseEmbeddedWorkingAreaView(MainFrame(), entry.destroy);
        qvtest::DrainQueue();
        EXPECT_EQ(changes.count, 1) << entry.kind;
        EXPECT_EQ(MainFrame().GetEmbeddedWorkingArea() != nullptr, entry.kept) << entry.kind;
        EXPECT_EQ(destroyed, !entry.kept) << entry.kind;
        EXPECT_TRUE(Shown(MainWorkingArea())) << entry.kind;
        // Only a kept area still has a live object behind factory.last. Its pointer is cleared so
        // that the cleanup below no longer reports into this case's flag.
        if (entry.kept)
            factory.last->destroyed = nullptr;
        // A kept area would be reused by the next opening, and the next case's new factory would
        // then not make its own.
        DestroyEmbeddedWorkingArea(MainFrame());
    }
}

TEST_F(EmbeddedCloseTest, ALayoutOverTheScreensWaitsForEveryAreaToAgreeToClose)
{
    SceneFactory factory(CEmbeddedWorkingAreaWnd::kKindManualRegistration);
    CEmbeddedWorkingAreaWnd* area = OpenScene(MainFrame(), factory);
    ASSERT_NE(area, nullptr);
    // The refusal has to come before anything is closed: the call returns false, the area stays
    // shown and no close is recorded.
    factory.last->mayClose = false;
    EXPECT_FALSE(CLayoutInfoManager::CloseAllEmbeddedWorkingAreas(MainFrame()));
    EXPECT_TRUE(Shown(area));
    EXPECT_TRUE(factory.last->closes.empty());

    factory.last->mayClose = true;
    // Declared before the close and read after it, since factory.last can't be asked once its
    // object is gone.
    bool destroyed = false;
    factory.last->destroyed = &destroyed;
    EXPECT_TRUE(CLayoutInfoManager::CloseAllEmbeddedWorkingAreas(MainFrame()));
    EXPECT_TRUE(destroyed) << "a registration area goes with its close";
    EXPECT_EQ(MainFrame().GetEmbeddedWorkingArea(), nullptr);
    EXPECT_TRUE(Shown(MainWorkingArea()));
}

TEST_F(EmbeddedCloseTest, AnExtraFrameStaysOpenWhileItsAreaRefusesToClose)
{
    CWorkingAreaFrameWnd* extra = MakeExtraFrame(RECT{100, 100, 600, 500});
    ASSERT_NE(extra, nullptr);
    ASSERT_TRUE(GiveMainPanes(extra->GetWorkingArea(), 1));
    SceneFactory factory(CEmbeddedWorkingAreaWnd::kKindManualRegistration);
    CEmbeddedWorkingAreaWnd* area = OpenScene(*extra, factory);
    ASSERT_NE(area, nullptr);
    EXPECT_EQ(area->GetParent(), extra->GetHostWindow());
    // The handle is saved because the frame object is not to be relied on after its window closes;
    // IsWindow on the handle answers for both attempts.
    const HWND frameWindow = extra->GetSafeHwnd();
    factory.last->mayClose = false;
    ::SendMessageW(frameWindow, WM_CLOSE, 0, 0);
    // Messages posted by the close are handled first, so a delayed destruction would show up in
    // the check that follows.
    qvtest::DrainQueue();
    ASSERT_NE(::IsWindow(frameWindow), FALSE);
    EXPECT_EQ(extra->GetEmbeddedWorkingArea(), area);

    factory.last->mayClose = true;
    bool destroyed = false;
    // Set only for the second attempt, in which the frame's close takes the registration area with
    // it.
    factory.last->destroyed = &destroyed;
    ::SendMessageW(frameWindow, WM_CLOSE, 0, 0);
    qvtest::DrainQueue();
    EXPECT_EQ(::IsWindow(frameWindow), FALSE);
    EXPECT_TRUE(destroyed);
}

}

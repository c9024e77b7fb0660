// Moving an embedded area to another frame: onto a frame whose own area is shown the two swap,
// onto a frame whose area is hidden the moved one replaces it; the panes take their new frame and
// the window its new host.
#include "tests/workspace/embedded/EmbeddedAreaScene.h"

#include "tests/MessageQueue.h"
#include "workspace/panes/CMultipleViewPane.h"
#include "workspace/areas/CWorkingAreaFrameWnd.h"
#include "workspace/areas/CWorkingAreaWnd.h"
#include "workspace/embedded/CEmbeddedWorkingAreaWnd.h"
#include "workspace/embedded/EmbeddedWorkingAreaOwner.h"

#include <gtest/gtest.h>

namespace {

using embeddedscene::EmbeddedAreaScene;
using embeddedscene::SceneAreaChanges;
using embeddedscene::SceneFactory;

// Each case opens an area with OpenScene, calls MoveEmbeddedWorkingAreaTo with the source frame
// and then the target, and drains the queue before it looks at the outcome. The outcome is read
// from both sides: which area each frame holds, what is shown, the window's parent and the frame
// its panes hold. A SceneAreaChanges made just before a move counts the changes told from then on.
// The extra frame comes from SetUp, and its area is destroyed before the base scene is torn down.
class EmbeddedMoveTest : public EmbeddedAreaScene {
protected:
    void SetUp() override
    {
        EmbeddedAreaScene::SetUp();
        m_extra = MakeExtraFrame(RECT{100, 100, 700, 560});
        ASSERT_NE(m_extra, nullptr);
        // Two panes are needed because the swap case selects the second one, index 1, to tell its
        // remembered selection from a default of 0.
        ASSERT_TRUE(GiveMainPanes(m_extra->GetWorkingArea(), 2));
    }

    void TearDown() override
    {
        // SetUp may have stopped before the frame was made, and a case may have left the frame
        // without a window, so both are checked before its area is destroyed.
        if (m_extra != nullptr && GetWorkingAreaServices().GetExtraScreenFrameWindow(*m_extra) != nullptr)
            DestroyEmbeddedWorkingArea(*m_extra);
        EmbeddedAreaScene::TearDown();
    }

    // Every pane of the area's inner working area holds the frame.
    static bool PanesHoldFrame(const CEmbeddedWorkingAreaWnd& area, const CFrameWnd* frame)
    {
        for (CMultipleViewPane* pane : PanesOf(area.GetInnerWorkingArea()))
            if (pane->GetOwnerFrame() != frame)
                return false;
        // An area without panes passes through the loop untouched. Answering false for it keeps a
        // check from succeeding on nothing.
        return !PanesOf(area.GetInnerWorkingArea()).empty();
    }

    CWorkingAreaFrameWnd* m_extra = nullptr;
};

TEST_F(EmbeddedMoveTest, AMoveOntoAFrameWithoutAnAreaGivesTheMainWorkingAreaBack)
{
    SceneFactory factory;
    CEmbeddedWorkingAreaWnd* area = OpenScene(MainFrame(), factory);
    ASSERT_NE(area, nullptr);
    // The panes start with the main frame, so finding the extra frame in them later is the work of
    // the move.
    ASSERT_TRUE(PanesHoldFrame(*area, &MainFrame()));

    // Made after the opening, so the changes told while the area opened are not part of the count
    // of 2.
    SceneAreaChanges changes;
    MoveEmbeddedWorkingAreaTo(MainFrame(), *m_extra);
    qvtest::DrainQueue();
    EXPECT_EQ(MainFrame().GetEmbeddedWorkingArea(), nullptr);
    EXPECT_EQ(m_extra->GetEmbeddedWorkingArea(), area);
    EXPECT_TRUE(Shown(MainWorkingArea()));
    EXPECT_FALSE(Shown(m_extra->GetWorkingArea()));
    EXPECT_TRUE(Shown(area));
    EXPECT_EQ(area->GetParent(), m_extra->GetHostWindow());
    EXPECT_TRUE(PanesHoldFrame(*area, m_extra)) << "the panes hold the extra frame itself";
    RECT host{};
    m_extra->GetHostWindow()->GetClientRect(&host);
    RECT covered{};
    area->GetClientRect(&covered);
    RECT window{};
    area->GetWindowRect(&window);
    // Only the sizes are compared: the host's client rectangle starts at 0, 0 while the window
    // rectangle is in screen coordinates, so their edges differ even when the area covers the
    // host.
    EXPECT_EQ(window.right - window.left, host.right - host.left);
    EXPECT_EQ(window.bottom - window.top, host.bottom - host.top);
    EXPECT_EQ(changes.count, 2) << "the owner's main working area back, then the target's show";
}

TEST_F(EmbeddedMoveTest, AMoveOntoAFrameWithAShownAreaSwapsTheTwo)
{
    SceneFactory mainKind;
    CEmbeddedWorkingAreaWnd* moved = OpenScene(MainFrame(), mainKind);
    ASSERT_NE(moved, nullptr);
    // The extra frame's second pane is selected when its own area opens.
    ASSERT_TRUE(PanesOf(m_extra->GetWorkingArea())[1]->SelectView(0));
    SceneFactory extraKind(CEmbeddedWorkingAreaWnd::kKindWaveform);
    CEmbeddedWorkingAreaWnd* other = OpenScene(*m_extra, extraKind);
    ASSERT_NE(other, nullptr);
    ASSERT_EQ(other->GetRememberedSelection().pane, 1) << "the first selected pane of the frame's area";
    // Pane 2 for the main frame differs from pane 1 remembered for the extra frame, so an exchange
    // of the two can be seen.
    moved->SetRememberedSelection({2, 0});

    SceneAreaChanges changes;
    MoveEmbeddedWorkingAreaTo(MainFrame(), *m_extra);
    qvtest::DrainQueue();
    EXPECT_EQ(MainFrame().GetEmbeddedWorkingArea(), other);
    EXPECT_EQ(m_extra->GetEmbeddedWorkingArea(), moved);
    EXPECT_TRUE(Shown(moved));
    EXPECT_TRUE(Shown(other));
    EXPECT_FALSE(Shown(MainWorkingArea()));
    EXPECT_FALSE(Shown(m_extra->GetWorkingArea()));
    EXPECT_EQ(moved->GetParent(), m_extra->GetHostWindow());
    EXPECT_EQ(other->GetParent(), MainFrame().GetHostWindow());
    EXPECT_TRUE(PanesHoldFrame(*moved, m_extra));
    EXPECT_TRUE(PanesHoldFrame(*other, &MainFrame()));
    // The remembered selections stay with the frames.
    EXPECT_EQ(moved->GetRememberedSelection().pane, 1);
    // The values have crossed over: the area that came to the extra frame now has 1, and the one
    // that came to the main frame has the 2 set above.
    EXPECT_EQ(other->GetRememberedSelection().pane, 2);
    // One change fewer than in a move onto a frame without an area, because the main working area
    // stays hidden under the area that came in exchange.
    EXPECT_EQ(changes.count, 1) << "the target's show";

    // Closed where it is now with one of its views selected, the area gives the main frame's
    // own selection back.
    ASSERT_TRUE(PanesOf(other->GetInnerWorkingArea()).front()->SelectView(0));
    // With false the area is only hidden. The remembered {2, 0} travelled to this area in the
    // swap, so the close selects view 0 of pane 2 in the main working area.
    CloseEmbeddedWorkingAreaView(MainFrame(), false);
    EXPECT_EQ(SelectedViewAt(MainWorkingArea(), 2), PanesOf(MainWorkingArea())[2]->GetView(0));
}

TEST_F(EmbeddedMoveTest, AMoveOntoAFrameWithAHiddenAreaReplacesThatArea)
{
    SceneFactory extraKind(CEmbeddedWorkingAreaWnd::kKindWaveform);
    ASSERT_NE(OpenScene(*m_extra, extraKind), nullptr);
    bool hiddenDestroyed = false;
    // The flag belongs to the case and outlives the area, so it can still be read once the move
    // has destroyed the area that sets it.
    extraKind.last->destroyed = &hiddenDestroyed;
    CloseEmbeddedWorkingAreaView(*m_extra, false);
    // These two checks make sure that the area is hidden but still held, which is the state this
    // case is about.
    ASSERT_NE(m_extra->GetEmbeddedWorkingArea(), nullptr);
    ASSERT_FALSE(hiddenDestroyed);

    SceneFactory mainKind;
    CEmbeddedWorkingAreaWnd* moved = OpenScene(MainFrame(), mainKind);
    ASSERT_NE(moved, nullptr);
    MoveEmbeddedWorkingAreaTo(MainFrame(), *m_extra);
    qvtest::DrainQueue();
    EXPECT_TRUE(hiddenDestroyed);
    EXPECT_EQ(m_extra->GetEmbeddedWorkingArea(), moved);
    EXPECT_EQ(MainFrame().GetEmbeddedWorkingArea(), nullptr);
    EXPECT_TRUE(Shown(moved));
    EXPECT_TRUE(Shown(MainWorkingArea()));
    EXPECT_FALSE(Shown(m_extra->GetWorkingArea()));
}

TEST_F(EmbeddedMoveTest, NothingMovesWithoutAnAreaOrOntoItsOwnFrame)
{
    SceneAreaChanges changes;
    // The main frame has no area yet, so there is nothing to hand over and the target stays empty.
    MoveEmbeddedWorkingAreaTo(MainFrame(), *m_extra);
    EXPECT_EQ(m_extra->GetEmbeddedWorkingArea(), nullptr);
    SceneFactory factory;
    CEmbeddedWorkingAreaWnd* area = OpenScene(MainFrame(), factory);
    ASSERT_NE(area, nullptr);
    // The count is noted after the opening, so whatever the opening told does not disturb the
    // comparison after the move.
    const int shown = changes.count;
    MoveEmbeddedWorkingAreaTo(MainFrame(), MainFrame());
    EXPECT_EQ(MainFrame().GetEmbeddedWorkingArea(), area);
    EXPECT_TRUE(Shown(area));
    EXPECT_EQ(changes.count, shown);
}

}

// Putting another view into a cell of a pane: what the new view takes over, what happens to the
// old one, when the selected view's change is announced, and the stand-alone view kind.
#include "app/notify/NotificationCode.h"
#include "frames/neighbours/ViewTypes.h"
#include "tests/frames/NotificationRecorder.h"
#include "tests/workspace/AddressBridge.h"
#include "tests/workspace/PaneSelectionScene.h"
#include "tests/workspace/WindowCellViews.h"
#include "workspace/panes/CMultipleViewPane.h"
#include "workspace/segments/ISegmentView.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

using paneselectiontest::PaneSelectionScene;
using ActiveViewChanges = framestest::NotificationRecorder<NotificationCode::ActiveViewChanged>;

// Compares whole journal entries, so "copy 1 2" stands for view 1 to view 2 and no other pair.
bool Logged(const PaneSelectionScene& scene, const std::string& call)
{
    return std::find(scene.journal.calls.begin(), scene.journal.calls.end(), call) != scene.journal.calls.end();
}

struct ReplaceCase {
    const char* name;
    std::int32_t selected; // -1: none
    std::int32_t cell;
    bool destroyOld;
    // The complete journal in order; a copy names the old view first and the new one second.
    std::vector<std::string> calls; // of the new view 5 and the old view 2
    // 1 when the replaced cell is the selected one, otherwise 0.
    std::size_t announcements;
};

class PaneReplace : public ::testing::TestWithParam<ReplaceCase> {};

// In the selected cell the new view is activated before the old one is deactivated, and a
// destruction comes last. In another cell, or with nothing selected, only the copy and the
// requested destruction are logged.
TEST_P(PaneReplace, TheNewViewTakesOverTheCell)
{
    const ReplaceCase& c = GetParam();
    PaneSelectionScene scene;
    if (!scene.Build(2, 2))
        FAIL() << "the pane built no grid of views";
    workspacetest::WindowCellView* old = scene.ViewAt(c.cell);
    // 7 and 2 are set on the old view alone, so finding them on the new view shows that they were
    // carried over.
    old->SetLayoutSegment(7, 2);
    old->SetFocus();
    if (c.selected != -1) {
        ASSERT_TRUE(scene.pane->SelectView(c.selected));
    }
    workspacetest::WindowCellView* view = scene.NewView();
    // Drops what building and selecting logged, so that the journal compared below holds the
    // replacement alone.
    scene.Forget();
    // Created after the selection above, so that only changes made by the replacement are counted.
    const ActiveViewChanges changes;

    EXPECT_TRUE(scene.pane->ReplaceView(c.cell, view, c.destroyOld, true));

    EXPECT_EQ(scene.pane->GetView(c.cell), view);
    EXPECT_EQ(scene.journal.calls, c.calls);
    EXPECT_EQ(changes.received.size(), c.announcements);
    EXPECT_EQ(view->GetLayoutSegmentId(), 7);
    EXPECT_EQ(view->GetLayoutSegmentGroup(), 2);
    EXPECT_EQ(view->GetParent(), scene.pane);
    EXPECT_TRUE(view->IsVisible());
    EXPECT_EQ(CWnd::GetFocus(), view);
    // After a destroying replacement the old pointer serves only as a key to look up; its members
    // are read just in the branch where the view was kept.
    EXPECT_EQ(scene.journal.alive.count(old) == 0, c.destroyOld);
    if (!c.destroyOld) {
        EXPECT_FALSE(old->IsVisible());
    }
}

// Cell 1 holds view 2; the new view is view 5.
INSTANTIATE_TEST_SUITE_P(
    Cases, PaneReplace,
    ::testing::Values(
        ReplaceCase{"TheSelectedViewKept", 1, 1, false, {"copy 2 5", "activate 5", "deactivate 2"}, 1},
        ReplaceCase{
            "TheSelectedViewDestroyed", 1, 1, true, {"copy 2 5", "activate 5", "deactivate 2", "destroyed 2"}, 1},
        ReplaceCase{"AnotherCellThanTheSelected", 0, 1, true, {"copy 2 5", "destroyed 2"}, 0},
        ReplaceCase{"NothingSelected", -1, 1, false, {"copy 2 5"}, 0}),
    [](const ::testing::TestParamInfo<ReplaceCase>& param) { return std::string(param.param.name); });

// The refused calls together have to leave the cells, the journal, the announcements and the live
// views as they were.
TEST(PaneReplaceRefused, AViewAlreadyInTheCellAnIndexOutsideAndAViewWithoutWindow)
{
    PaneSelectionScene scene;
    if (!scene.Build(2, 1))
        FAIL() << "the pane built no grid of views";
    ASSERT_TRUE(scene.pane->SelectView(0));
    workspacetest::WindowCellView* spare = scene.NewView();
    // Constructed directly instead of through NewView, which makes a child of the pane. It is
    // declared after the scene because it is handed the scene's journal, and so it goes first.
    workspacetest::WindowCellView windowless(scene.journal, frames::ToKind(frames::ViewType::Image));
    scene.Forget();
    const ActiveViewChanges changes;

    // destroyOld is true here, so accepting this call would destroy the very view being put in.
    EXPECT_FALSE(scene.pane->ReplaceView(0, scene.ViewAt(0), true, true));
    // A grid of 2 x 1 has cells 0 and 1, so 2 is the first index past the end.
    EXPECT_FALSE(scene.pane->ReplaceView(2, spare, true, true));
    EXPECT_FALSE(scene.pane->ReplaceView(-1, spare, true, true));
    EXPECT_FALSE(scene.pane->ReplaceView(1, nullptr, true, true));
    EXPECT_FALSE(scene.pane->ReplaceView(1, &windowless, true, true));

    EXPECT_EQ(scene.CellViews(), (std::vector<int>{1, 2}));
    EXPECT_TRUE(scene.journal.calls.empty());
    EXPECT_TRUE(changes.received.empty());
    // Views 1 and 2 and the spare, view 3; the windowless view is not counted among them.
    EXPECT_EQ(scene.journal.alive.size(), 3u);
    EXPECT_TRUE(scene.ViewAt(0)->IsVisible());
}

TEST(PaneReplaceStandAlone, AStandAloneViewKeepsTheGridAtOneCellUntilItIsReplaced)
{
    PaneSelectionScene scene;
    if (!scene.Build(1, 1))
        FAIL() << "the pane built no grid of views";
    ASSERT_TRUE(scene.pane->ReplaceView(0, scene.NewView(CMultipleViewPane::kStandAloneViewMode), true, true));
    ASSERT_FALSE(scene.pane->IsMultiCellAllowed());
    // SetGrid still reports success, yet asking for 3 x 2 leaves one cell while the stand-alone
    // view is in place.
    ASSERT_TRUE(scene.pane->SetGrid(3, 2));
    EXPECT_EQ(scene.pane->GetColumns() * scene.pane->GetRows(), 1);

    // An ordinary image view lifts the limit, so the same pane then takes a grid of 2 x 2.
    ASSERT_TRUE(scene.pane->ReplaceView(0, scene.NewView(), true, true));

    EXPECT_TRUE(scene.pane->IsMultiCellAllowed());
    ASSERT_TRUE(scene.pane->SetGrid(2, 2));
    EXPECT_EQ(scene.pane->GetColumns(), 2);
    EXPECT_EQ(scene.pane->GetRows(), 2);
}

TEST(PaneReplaceDestroyed, TheOldViewIsLetGoBeforeItsWindowGoes)
{
    PaneSelectionScene scene;
    if (!scene.Build(1, 1))
        FAIL() << "the pane built no grid of views";
    workspacetest::WindowCellView* view = scene.NewView();
    scene.Forget();

    // The old view answers the value ratio and the measurements after it left the cell; the
    // sanitizer build sees any use of it after its window went.
    ASSERT_TRUE(scene.pane->ReplaceView(0, view, true, true));

    // Calling back() on an empty vector is undefined, so this check has to end the test when it
    // fails.
    ASSERT_FALSE(scene.journal.calls.empty());
    // As the last entry it also shows that nothing was logged once the old view was destroyed.
    EXPECT_EQ(scene.journal.calls.back(), "destroyed 1");
    EXPECT_TRUE(Logged(scene, "copy 1 2"));
}

TEST(PaneReplaceCapture, TheNewViewTakesTheMouseCaptureOfTheOldOne)
{
    PaneSelectionScene scene;
    if (!scene.Build(1, 1))
        FAIL() << "the pane built no grid of views";
    workspacetest::WindowCellView* old = scene.ViewAt(0);
    old->SetCapture();
    ASSERT_EQ(CWnd::GetCapture(), old);
    workspacetest::WindowCellView* view = scene.NewView();
    scene.Forget();

    // The old view is kept, so the capture moves because of the replacement and not because its
    // holder's window went.
    ASSERT_TRUE(scene.pane->ReplaceView(0, view, false, true));

    EXPECT_EQ(CWnd::GetCapture(), view);
    // The capture is state outside the scene, so it is given back before the scene is torn down
    // and the next test starts.
    ReleaseCapture();
}
// The measurements' active view: which view they were moved from and to.
class ActiveViewMeasurements : public workspacetest::RecordingMeasurements {
public:
    void ReplaceActiveView(CBaseView* old, CBaseView* replacement) override { moves.emplace_back(old, replacement); }
    // Static because the recorder is made by a factory and handed over, which leaves the test no
    // instance to ask. It lasts from test to test and is therefore cleared before use.
    static inline std::vector<std::pair<const CBaseView*, const CBaseView*>> moves;
};

// The recording views, bridged to the frames' side by their own address.
class MeasuredCellViewServices : public workspacetest::CellViewServices {
public:
    using CellViewServices::CellViewServices;
    // The cast converts nothing, so the result is good for comparing addresses only and no call
    // may go through it.
    CBaseView* AsBaseView(ISegmentView& view) override { return reinterpret_cast<CBaseView*>(&view); }
};

// The measurements must not keep a view the replacement destroys: the selected view's active
// measurements move to the new view, and the old one is dropped from every linked measurement.
TEST(PaneReplaceMeasurements, TheSelectedViewsMeasurementsMoveToTheNewViewAndTheOldIsDropped)
{
    PaneSelectionScene scene;
    ASSERT_TRUE(scene.Build(2, 1));
    ASSERT_TRUE(scene.pane->SelectView(0));
    ActiveViewMeasurements::moves.clear();
    const workspacetest::BridgedMeasurements bridged([] { return std::make_unique<ActiveViewMeasurements>(); });
    // Takes the place of the scene's own services but logs to the same journal; the grid is
    // already built and cell 0 selected by then.
    workspacetest::UseWorkspaceNeighbours(std::make_shared<MeasuredCellViewServices>(scene.journal));
    workspacetest::RecordingMeasurements::told.clear();
    ISegmentView* const selectedOld = scene.ViewAt(0);
    ISegmentView* const otherOld = scene.ViewAt(1);
    workspacetest::WindowCellView* const selectedNew = scene.NewView();
    workspacetest::WindowCellView* const otherNew = scene.NewView();
    // Both addresses are taken while the old views live, because AsBridgedView needs the object
    // and the replacements below destroy it.
    const CBaseView* const selectedOldAddress = workspacetest::AsBridgedView(*selectedOld);
    const CBaseView* const otherOldAddress = workspacetest::AsBridgedView(*otherOld);

    // The unselected cell goes first, so that the still empty list of moves proves that its
    // replacement moved nothing.
    ASSERT_TRUE(scene.pane->ReplaceView(1, otherNew, true, true));
    EXPECT_TRUE(ActiveViewMeasurements::moves.empty());
    ASSERT_TRUE(scene.pane->ReplaceView(0, selectedNew, true, true));

    // Exactly one move, from view 1 to view 3, the first of the two new views.
    EXPECT_EQ(ActiveViewMeasurements::moves, (std::vector<std::pair<const CBaseView*, const CBaseView*>>{
                                                 {selectedOldAddress, workspacetest::AsBridgedView(*selectedNew)}}));
    const std::vector<const CBaseView*>& told = workspacetest::RecordingMeasurements::told;
    // Searched instead of compared as a whole: both old views have to be in it, selected or not,
    // and further entries do not matter.
    EXPECT_NE(std::find(told.begin(), told.end(), otherOldAddress), told.end());
    EXPECT_NE(std::find(told.begin(), told.end(), selectedOldAddress), told.end());
    // The selection stays on cell 0 and so names the view that now fills it.
    EXPECT_EQ(scene.pane->GetSelectedView(), selectedNew);
}

}

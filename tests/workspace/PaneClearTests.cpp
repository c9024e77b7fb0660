// Clearing the cells of a pane: without a segment manager each cleared cell gets a new view and
// the old one goes, with one the segments are cleared; a linked pair's pane is left alone.
#include "frames/generic/CGenericFrameWnd.h"
#include "frames/neighbours/ScreenSegments.h"
#include "frames/neighbours/ViewTypes.h"
#include "objectmodel/SeriesBase_C.h"
#include "tests/workspace/PaneSelectionScene.h"
#include "tests/workspace/SegmentStandIns.h"
#include "tests/workspace/ThreadFrame.h"
#include "tests/workspace/WindowCellViews.h"
#include "tests/workspace/WorkspaceTestImages.h"
#include "workspace/segments/CImageSet.h"
#include "workspace/panes/CMultipleViewPane.h"
#include "workspace/segments/CSegmentManager.h"
#include "workspace/segments/ISegmentView.h"
#include "workspace/segments/IViewContext.h"
#include "workspace/segments/SegmentManagerCast.h"
#include "workspace/services/WorkspaceScreenSegmentServices.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

using paneselectiontest::PaneSelectionScene;

// The destroyed views in the order they went.
std::vector<std::string> DestroyedViews(const PaneSelectionScene& scene)
{
    // Filters the journal for entries that begin with "destroyed "; rfind with position 0 matches
    // at the start alone, so it serves as a prefix test. The journal's order is kept because
    // several tests check which view goes first.
    std::vector<std::string> destroyed;
    for (const std::string& call : scene.journal.calls) {
        if (call.rfind("destroyed ", 0) == 0)
            destroyed.push_back(call);
    }
    return destroyed;
}

// A recording view whose own context shows a series.
class SeriesContextCellView : public workspacetest::WindowCellView, public IViewContext {
public:
    using WindowCellView::WindowCellView;
    // The context offers no image, so a match in these tests can come from the series alone.
    utility::intrusive_ptr<odm::Image> GetCurrentImage() const override { return nullptr; }
    utility::intrusive_ptr<odm::SeriesBase_C> GetSeriesObject() const override { return series; }

    // Left null by the constructor and filled in by the test once the window exists. It must be
    // set before ClearViewsForUID runs, as that is what the pane compares.
    utility::intrusive_ptr<odm::SeriesBase_C> series;
};

utility::intrusive_ptr<odm::SeriesBase_C> SeriesWithUid(const std::string& uid)
{
    auto series = odm::SeriesBase_C::Create(nullptr);
    series->SetSeriesUID(uid);
    return series;
}

// Build(2, 2) numbers the views 1 to 4 in cell order. Clearing runs from cell 3 down to cell 0, so
// view 4 goes first and the replacements are numbered in that same backward order.
TEST(PaneClearForUid, WithoutAUidEveryCellIsClearedLastCellFirst)
{
    PaneSelectionScene scene;
    if (!scene.Build(2, 2))
        FAIL() << "the pane built no grid of views";
    ASSERT_TRUE(scene.pane->SelectView(0));
    scene.Forget();

    scene.pane->ClearViewsForUID(std::nullopt);

    EXPECT_EQ(DestroyedViews(scene),
              (std::vector<std::string>{"destroyed 4", "destroyed 3", "destroyed 2", "destroyed 1"}));
    // Cell 3 is cleared first and gets view 5, cell 2 gets 6, cell 1 gets 7 and cell 0 gets 8.
    // Read in cell order that is 8, 7, 6, 5.
    EXPECT_EQ(scene.CellViews(), (std::vector<int>{8, 7, 6, 5}));
    EXPECT_EQ(scene.pane->GetSelectedCell(), 0);
    // One view made for each one destroyed: four stay alive, so no old view lingers beside its
    // replacement.
    EXPECT_EQ(scene.journal.alive.size(), 4u);
}

TEST(PaneClearForUid, OnlyTheViewsThatShowTheSeriesAreCleared)
{
    PaneSelectionScene scene;
    if (!scene.Build(3, 1))
        FAIL() << "the pane built no grid of views";
    const auto closed = SeriesWithUid("1.2.826.0.1.3680043.2.1125.7.1");
    // This UID begins with the whole of the closed one and adds a digit. A comparison by prefix or
    // substring would clear cell 2 as well, so the pair shows that the match is on the full
    // string.
    const auto kept = SeriesWithUid("1.2.826.0.1.3680043.2.1125.7.10");
    for (std::int32_t cell : {0, 2}) {
        auto* view = new SeriesContextCellView(scene.journal, frames::ToKind(frames::ViewType::Image));
        ASSERT_TRUE(view->Create(nullptr, L"", WS_CHILD, RECT{}, scene.pane, CMultipleViewPane::kViewControlId));
        // The view is constructed here and not through the scene's services, so the test enters it
        // in the set of living views itself.
        scene.journal.alive.insert(view);
        view->series = cell == 0 ? closed : kept;
        ASSERT_TRUE(scene.pane->ReplaceView(cell, view, true, true));
    }
    // Cells 0 and 2 hold views 4 and 5 now, cell 1 view 2 without a context.
    scene.Forget();

    scene.pane->ClearViewsForUID(std::string("1.2.826.0.1.3680043.2.1125.7.1"));

    EXPECT_EQ(DestroyedViews(scene), (std::vector<std::string>{"destroyed 4"}));
    // Build made views 1 to 3 and the loop added 4 and 5. Clearing cell 0 destroys view 4 and
    // makes view 6, while cell 1, whose view has no context to ask, keeps view 2.
    EXPECT_EQ(scene.CellViews(), (std::vector<int>{6, 2, 5}));
}

// The frame lets go of a study by its Study Instance UID: the views of its series go.
TEST(PaneClearForUid, TheViewsOfTheClosedStudysSeriesAreCleared)
{
    PaneSelectionScene scene;
    ASSERT_TRUE(scene.Build(3, 1));
    for (std::int32_t cell : {0, 2}) {
        auto* view = new SeriesContextCellView(scene.journal, frames::ToKind(frames::ViewType::Image));
        ASSERT_TRUE(view->Create(nullptr, L"", WS_CHILD, RECT{}, scene.pane, CMultipleViewPane::kViewControlId));
        scene.journal.alive.insert(view);
        // The series UIDs end in 8.11 and 8.13, so neither equals the UID passed below although
        // both begin with it. Cell 0 can therefore match by its study alone, and cell 2 must stay
        // in spite of the shared beginning.
        view->series = SeriesWithUid("1.2.826.0.1.3680043.2.1125.8.1" + std::to_string(cell + 1));
        view->series->SetStudyInstanceUID(cell == 0 ? "1.2.826.0.1.3680043.2.1125.8.1"
                                                    : "1.2.826.0.1.3680043.2.1125.8.2");
        ASSERT_TRUE(scene.pane->ReplaceView(cell, view, true, true));
    }
    scene.Forget();

    // The same method takes a series UID in the test before and a study UID here; the caller does
    // not say which of the two it passes.
    scene.pane->ClearViewsForUID(std::string("1.2.826.0.1.3680043.2.1125.8.1"));

    EXPECT_EQ(DestroyedViews(scene), (std::vector<std::string>{"destroyed 4"}));
    EXPECT_EQ(scene.CellViews(), (std::vector<int>{6, 2, 5}));
}

// The order is that of clearing without a UID: cell 1 gives up view 2 for view 3, then cell 0
// gives up view 1 for view 4. The selected index 1 survives although the view behind it is new.
TEST(PaneClearAll, WithoutASegmentManagerEveryCellGetsANewView)
{
    PaneSelectionScene scene;
    if (!scene.Build(2, 1))
        FAIL() << "the pane built no grid of views";
    ASSERT_TRUE(scene.pane->SelectView(1));
    scene.Forget();

    scene.pane->ClearAllViews();

    EXPECT_EQ(DestroyedViews(scene), (std::vector<std::string>{"destroyed 2", "destroyed 1"}));
    EXPECT_EQ(scene.CellViews(), (std::vector<int>{4, 3}));
    EXPECT_EQ(scene.pane->GetSelectedCell(), 1);
}

TEST(PaneClearAll, APaneOfALinkedPairIsLeftAlone)
{
    PaneSelectionScene scene;
    if (!scene.Build(2, 1))
        FAIL() << "the pane built no grid of views";
    workspacetest::TestSegment segment;
    segment.SetLinkFlags(0x3);
    scene.pane->SetSegment(&segment);
    scene.Forget();

    scene.pane->ClearAllViews();

    // The segment is a local declared after the scene, so it is destroyed first. Detaching it here
    // keeps the pane from holding a pointer to a dead segment while the scene is torn down.
    scene.pane->SetSegment(nullptr);
    EXPECT_TRUE(scene.journal.calls.empty());
    EXPECT_EQ(scene.CellViews(), (std::vector<int>{1, 2}));
}

TEST(PaneClearAll, WithASegmentManagerThePanesSegmentIsClearedAndTheViewsStay)
{
    workspacetest::SeriesKeeper keeper;
    const workspacetest::SeriesPtr series = keeper.SeriesOf(workspacetest::AxialStack("pane clear", 2, 1.0));
    PaneSelectionScene scene;
    if (!scene.Build(2, 1))
        FAIL() << "the pane built no grid of views";
    scene.Forget();
    RegisterScreenSegmentServices();
    {
        // The frame lives in an inner block so that it and its segment manager are gone before the
        // services are unregistered below.
        workspacetest::KindFrame frame(frames::kMainFrameKind);
        const workspacetest::ThreadFrame threadFrame(&frame);
        auto made = std::make_unique<workspacetest::TestSegment>();
        made->Show(std::make_unique<CImageSet>(workspacetest::ImagesOf(series)), series);
        // Ownership moves into the manager; the raw pointer returned is what the pane and the
        // checks use, and it is good for as long as the manager keeps the segment.
        CSegment* segment = AsSegmentManager(frame.GetSegmentManager())->AddSegment(std::move(made));
        scene.pane->SetSegment(segment);
        // Checks the precondition of the case: if the pane did not find the frame's manager,
        // ClearAllViews would replace the views cell by cell and the test would exercise the other
        // path.
        ASSERT_EQ(scene.pane->GetSegmentManager(), frame.GetSegmentManager());

        scene.pane->ClearAllViews();

        EXPECT_EQ(segment->GetImageCount(), 0);
        // The pane outlives this block but the frame does not, so the pane lets go of the segment
        // first.
        scene.pane->SetSegment(nullptr);
    }
    // The registration is global to the process; resetting it keeps later tests from running with
    // these services.
    SetScreenSegmentServices(nullptr);
    EXPECT_EQ(scene.CellViews(), (std::vector<int>{1, 2}));
    EXPECT_TRUE(DestroyedViews(scene).empty());
}

TEST(PaneClearView, AnIndexOutsideTheCellsAndAFailedReplacementLeaveTheCellsAsTheyWere)
{
    PaneSelectionScene scene;
    if (!scene.Build(2, 1))
        FAIL() << "the pane built no grid of views";
    scene.Forget();
    // Makes the very next view creation fail. The first three calls below must return before they
    // try to create a view, so that the failure is still pending when ClearView(1) asks for its
    // replacement.
    scene.services->failAt = scene.services->attempts + 1;

    EXPECT_FALSE(scene.pane->ClearView(2));
    EXPECT_FALSE(scene.pane->ClearView(-1));
    // No cell was selected in this test, so there is no view for this call to clear.
    EXPECT_FALSE(scene.pane->ClearSelectedView());
    EXPECT_FALSE(scene.pane->ClearView(1));

    EXPECT_EQ(scene.CellViews(), (std::vector<int>{1, 2}));
    // A replacement has to exist before the old view is given up; with the creation failing, view
    // 2 stays in cell 1 and nothing is destroyed.
    EXPECT_TRUE(DestroyedViews(scene).empty());
}

}

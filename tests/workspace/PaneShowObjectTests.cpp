// Showing an object in a view of a pane without a segment manager: the view itself, or a new
// image view in its cell, shows it, with the cine held back while it does.
#include "objectmodel/FusionSettings.h"
#include "frames/neighbours/ViewTypes.h"
#include "tests/workspace/PaneSelectionScene.h"
#include "tests/workspace/WindowCellViews.h"
#include "tests/workspace/WorkspaceTestImages.h"
#include "workspace/panes/CMultipleViewPane.h"
#include "workspace/segments/IFusionView.h"
#include "workspace/segments/ISegmentView.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using paneselectiontest::PaneSelectionScene;

// A recording view that also logs what it is asked to show.
class ShowingCellView : public workspacetest::WindowCellView {
public:
    // The call list is the journal's own, held by reference, so what this view is asked to show
    // falls in order between the entries for the cine. The journal has to outlive the view.
    ShowingCellView(workspacetest::CellViewJournal& journal, std::int32_t kind)
        : WindowCellView(journal, kind), m_calls(journal.calls)
    {
    }
    void ShowObjectAtFrame(const utility::intrusive_ptr<odm::Image>&, std::int32_t frame, bool keep,
                           bool passThrough) override
    {
        // The flags add a word only when set: frame 4 with keep false and passThrough true gives
        // "show frame 4 passed", frame 0 with keep true and passThrough false gives "show frame 0
        // kept".
        m_calls.push_back("show frame " + std::to_string(frame) + (keep ? " kept" : "") +
                          (passThrough ? " passed" : ""));
    }
    void ShowObject(const utility::intrusive_ptr<odm::Image>&, PackedPosition, std::uint32_t) override
    {
        m_calls.push_back("show object");
    }
    // The mask is written in decimal, so a mask of 0xFFFF reads "refresh 65535".
    void Refresh(std::uint32_t mask) override { m_calls.push_back("refresh " + std::to_string(mask)); }

private:
    std::vector<std::string>& m_calls;
};

// A fusion view that relates to no other series.
class UnrelatedFusionCellView : public ShowingCellView, public IFusionView {
public:
    using ShowingCellView::ShowingCellView;
    const FusionSettings& GetFusionSettings() const override { return m_settings; }
    utility::intrusive_ptr<odm::Image> GetFusedImage() const override { return nullptr; }
    bool HasCorrelationWithSeriesOf(const utility::intrusive_ptr<odm::Image>&) const override { return false; }

private:
    FusionSettings m_settings;
};

// Replaces the view the grid gave a cell with one of the class the test names. The result is null
// when either the window or the replacement fails, so callers assert on it before they use the
// view.
template <class View>
View* PutIntoCell(PaneSelectionScene& scene, std::int32_t cell)
{
    auto* view = new View(scene.journal, frames::ToKind(frames::ViewType::Image));
    if (!view->Create(nullptr, L"", WS_CHILD, RECT{}, scene.pane, CMultipleViewPane::kViewControlId)) {
        delete view;
        return nullptr;
    }
    // The tests later look the view up in this set to learn whether it was destroyed. Without the
    // entry a count of 0 would prove nothing.
    scene.journal.alive.insert(view);
    return scene.pane->ReplaceView(cell, view, true, true) ? view : nullptr;
}

// Services whose new image views log what they are asked to show.
class ShowingViewServices : public workspacetest::CellViewServices {
public:
    explicit ShowingViewServices(workspacetest::CellViewJournal& journal)
        : CellViewServices(journal), m_journal(journal)
    {
    }
    ISegmentView* CreateImageViewInPane(ISegmentPane& segmentPane, const ImageData::ViewSettings*) override
    {
        auto* pane = dynamic_cast<CMultipleViewPane*>(&segmentPane);
        auto* view = new ShowingCellView(m_journal, frames::ToKind(frames::ViewType::Image));
        // A pane of another class gives a null pointer from the cast. The test for null comes
        // first, so Create is never called with it as the parent.
        if (pane == nullptr || !view->Create(nullptr, L"", WS_CHILD, RECT{}, pane, CMultipleViewPane::kViewControlId)) {
            delete view;
            return nullptr;
        }
        m_journal.alive.insert(view);
        return view;
    }

private:
    workspacetest::CellViewJournal& m_journal;
};

class PaneShowObject : public ::testing::Test {
protected:
    // Has to stay above the image, whose initialiser uses it: members are initialised in the order
    // of their declaration.
    workspacetest::SeriesKeeper keeper;
    const workspacetest::ImagePtr image =
        workspacetest::ImagesOf(keeper.SeriesOf(workspacetest::AxialStack("pane show", 1, 1.0))).front();
};

TEST_F(PaneShowObject, AnImageViewShowsTheObjectItselfWithItsCineHeldBack)
{
    PaneSelectionScene scene;
    if (!scene.Build(2, 1))
        FAIL() << "the pane built no grid of views";
    // The grid of two cells made views 1 and 2, so this one is number 3 in the journal.
    ShowingCellView* view = PutIntoCell<ShowingCellView>(scene, 1);
    ASSERT_NE(view, nullptr);
    view->cinePlaying = true;
    view->cineRunning = true;
    // Drops what building the grid and replacing the view recorded, so that the list below holds
    // the showing alone.
    scene.Forget();

    EXPECT_TRUE(scene.pane->ShowObjectInView(view, image, 4, false, true));

    // The order is the point: the cine is suspended before the first showing and resumed after the
    // last, with the refresh between the two showings.
    EXPECT_EQ(scene.journal.calls, (std::vector<std::string>{"suspend cine 3", "show frame 4 passed", "refresh 65535",
                                                             "show object", "resume cine 3"}));
    EXPECT_EQ(scene.pane->GetView(1), view);
}

TEST_F(PaneShowObject, AFusionViewWithoutARelationToTheObjectGivesWayToANewImageView)
{
    PaneSelectionScene scene;
    if (!scene.Build(1, 1))
        FAIL() << "the pane built no grid of views";
    UnrelatedFusionCellView* fusion = PutIntoCell<UnrelatedFusionCellView>(scene, 0);
    ASSERT_NE(fusion, nullptr);
    // The services are exchanged only now, after the grid is built, so it is the replacement for
    // the fusion view that comes from them and logs what it shows.
    workspacetest::UseWorkspaceNeighbours(std::make_shared<ShowingViewServices>(scene.journal));
    scene.Forget();

    EXPECT_TRUE(scene.pane->ShowObjectInView(fusion, image, 0, true, false));

    // The grid's own view was 1 and the fusion view 2, so 3 can only be a view made during the
    // call.
    EXPECT_EQ(scene.CellViews(), (std::vector<int>{3}));
    EXPECT_EQ(scene.journal.alive.count(fusion), 0u);
    // The new view, not the fusion view that went, shows the object.
    EXPECT_EQ(scene.journal.calls.back(), "show frame 0 kept");
}

TEST_F(PaneShowObject, WhenNoNewImageViewCanBeMadeTheFusionViewStaysAndNothingIsShown)
{
    PaneSelectionScene scene;
    if (!scene.Build(1, 1))
        FAIL() << "the pane built no grid of views";
    UnrelatedFusionCellView* fusion = PutIntoCell<UnrelatedFusionCellView>(scene, 0);
    ASSERT_NE(fusion, nullptr);
    scene.Forget();
    // Counts on from the attempts made so far, so the very next view asked of the services fails.
    // The fusion view was made by the test itself and is not affected.
    scene.services->failAt = scene.services->attempts + 1;

    EXPECT_FALSE(scene.pane->ShowObjectInView(fusion, image, 0, true, false));

    EXPECT_EQ(scene.pane->GetView(0), fusion);
    EXPECT_EQ(scene.journal.alive.count(fusion), 1u);
    // Not even a cine entry is allowed: the failure must leave the old view as if it had not been
    // asked.
    EXPECT_TRUE(scene.journal.calls.empty());
}

TEST_F(PaneShowObject, NothingForAViewOutsideThePaneOrNoObject)
{
    PaneSelectionScene scene;
    if (!scene.Build(1, 1))
        FAIL() << "the pane built no grid of views";
    workspacetest::WindowCellView* outside = scene.NewView();
    scene.Forget();

    // Each of the three calls spoils one argument and keeps the other good, so a wrong answer
    // points to the check concerned.
    EXPECT_FALSE(scene.pane->ShowObjectInView(outside, image, 0, true, false));
    EXPECT_FALSE(scene.pane->ShowObjectInView(scene.ViewAt(0), nullptr, 0, true, false));
    EXPECT_FALSE(scene.pane->ShowObjectInView(nullptr, image, 0, true, false));

    EXPECT_TRUE(scene.journal.calls.empty());
}

}

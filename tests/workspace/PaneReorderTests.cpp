// Moving the views of a pane between its cells after the segment shifted its images: a view
// that shows the image a cell is now given moves there, the others fill the rest.
#include "tests/workspace/PaneSelectionScene.h"
#include "tests/workspace/SegmentStandIns.h"
#include "tests/workspace/WindowCellViews.h"
#include "tests/workspace/WorkspaceTestImages.h"
#include "workspace/segments/CImageSet.h"
#include "workspace/panes/CMultipleViewPane.h"
#include "workspace/segments/CSegment.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using paneselectiontest::PaneSelectionScene;

// Both lists run by cell but hold different numbers: shownImages counts images from 0, cellViews
// counts views from 1.
struct ReorderCase {
    const char* name;
    std::vector<int> shownImages; // by the views of cells 0, 1, 2 (views 1, 2, 3)
    std::vector<int> cellViews;   // afterwards
};

class PaneReorder : public ::testing::TestWithParam<ReorderCase> {};

// In EveryImageShownOnce views 1, 2 and 3 show images 2, 0 and 1 while the cells are given 0, 1
// and 2, so view 2 goes to cell 0, view 3 to cell 1 and view 1 to cell 2.
TEST_P(PaneReorder, EachViewGoesWhereItsImageIsShown)
{
    const ReorderCase& c = GetParam();
    workspacetest::SeriesKeeper keeper;
    const workspacetest::SeriesPtr series = keeper.SeriesOf(workspacetest::AxialStack("reorder", 3, 1.0));
    const std::vector<workspacetest::ImagePtr> images = workspacetest::ImagesOf(series);
    workspacetest::TestSegment segment;
    segment.Show(std::make_unique<CImageSet>(images), series);
    segment.SetMode(SegmentDisplayMode::Stack);
    segment.RebuildPositionTable(-1, false);
    segment.SetGrid({1, 3});
    PaneSelectionScene scene;
    if (!scene.Build(1, 3))
        FAIL() << "the pane built no grid of views";
    for (std::int32_t cell = 0; cell < 3; ++cell) {
        // The image is set directly, so a view can show something other than what the segment
        // gives its cell; that mismatch is what the reordering has to resolve.
        scene.ViewAt(cell)->shown = images[static_cast<std::size_t>(c.shownImages[static_cast<std::size_t>(cell)])];
        segment.Place(*scene.ViewAt(cell), {0, cell});
    }
    // Guards the premise of the cases: the segment gives the last cell image 2.
    ASSERT_EQ(segment.GetImageAtPosition(segment.GetViewPosition(scene.ViewAt(2))), images[2]);
    ASSERT_TRUE(scene.pane->SelectView(0));
    // The focus starts on view 1, which leaves cell 0 in the first two cases.
    scene.ViewAt(0)->SetFocus();
    scene.pane->SetSegment(&segment);

    scene.pane->ReorderViewsBySegment();

    scene.pane->SetSegment(nullptr);
    EXPECT_EQ(scene.CellViews(), c.cellViews);
    // ViewAt(0) is looked up again after the move, so in the first case this is view 2: focus and
    // selection stay with the cell, not with the view that held them.
    EXPECT_EQ(CWnd::GetFocus(), scene.ViewAt(0));
    EXPECT_EQ(scene.pane->GetSelectedCell(), 0);
}

// The segment gives cells 0, 1 and 2 the images 0, 1 and 2.
INSTANTIATE_TEST_SUITE_P(Cases, PaneReorder,
                         ::testing::Values(ReorderCase{"EveryImageShownOnce", {2, 0, 1}, {2, 3, 1}},
                                           // Views 1 and 2 both show image 1: the first filed goes to cell 1, the
                                           // other fills cell 2, whose image nobody shows.
                                           ReorderCase{"TwoViewsOfOneImage", {1, 1, 0}, {3, 1, 2}},
                                           ReorderCase{"AlreadyInPlace", {0, 1, 2}, {1, 2, 3}}),
                         [](const ::testing::TestParamInfo<ReorderCase>& param) {
                             // GoogleTest builds the test's name from this, so the case names have
                             // to be unique and made of letters, digits or underscores.
                             return std::string(param.param.name);
                         });

TEST(PaneReorderLeftAlone, ViewsWithCinePlayingStayWhereTheyAre)
{
    workspacetest::SeriesKeeper keeper;
    const workspacetest::SeriesPtr series = keeper.SeriesOf(workspacetest::AxialStack("reorder cine", 2, 1.0));
    const std::vector<workspacetest::ImagePtr> images = workspacetest::ImagesOf(series);
    workspacetest::TestSegment segment;
    segment.Show(std::make_unique<CImageSet>(images), series);
    segment.SetMode(SegmentDisplayMode::Stack);
    segment.RebuildPositionTable(-1, false);
    segment.SetGrid({1, 2});
    PaneSelectionScene scene;
    if (!scene.Build(1, 2))
        FAIL() << "the pane built no grid of views";
    for (std::int32_t cell = 0; cell < 2; ++cell) {
        // The images are crossed: view 1 shows image 1 and view 2 shows image 0, so ordering by
        // image would give {2, 1}.
        scene.ViewAt(cell)->shown = images[static_cast<std::size_t>(1 - cell)];
        segment.Place(*scene.ViewAt(cell), {0, cell});
    }
    // Cine plays in one view only, and that is enough to keep both in their cells.
    scene.ViewAt(1)->cinePlaying = true;
    scene.pane->SetSegment(&segment);

    scene.pane->ReorderViewsBySegment();

    scene.pane->SetSegment(nullptr);
    EXPECT_EQ(scene.CellViews(), (std::vector<int>{1, 2}));
}

}

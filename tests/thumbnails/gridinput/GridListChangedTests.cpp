// A press held while the grid's list is rebuilt (a loading study's refresh, a new image order):
// the release neither opens nor selects the item that now stands at the pressed place, and drops
// what the press put in the drag payload.
#include "tests/thumbnails/gridinput/GridInputScene.h"

#include "thumbnails/neighbours/PrintExport.h"
#include "views/image/DPView.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace gridinputtest {
namespace {

using GridListChanged = GridInputScene;

// The grid shows `items` in reverse order, laid out again as its block would.
void ShowReversed(CThumbGrid& grid, CThumbGrid::ItemList items)
{
    std::reverse(items.begin(), items.end());
    CThumbGrid::GroupEnds ends{static_cast<int>(items.size()) - 1};
    grid.SetItems(items, ends);
    (void)grid.BuildCellOrder();
}

TEST_F(GridListChanged, AClickWhoseListChangedOpensNothing)
{
    ASSERT_NE(view, nullptr);
    frame.active = view;
    MakeGrid(ImageItems());
    Press(CellCentre(0));
    ASSERT_EQ(grid->GetPressedItem(), 0);
    ShowReversed(*grid, ImageItems());
    EXPECT_EQ(grid->GetPressedItem(), -1);
    Release(CellCentre(0));
    // Item 0 is now the last image: the click must not open it.
    EXPECT_TRUE(drops.calls.empty());
    EXPECT_EQ(Global_C::Instance().GetDragThumbItem(), nullptr);
}

TEST_F(GridListChanged, ADropWhoseListChangedShowsWhatWasPressed)
{
    ASSERT_NE(view, nullptr);
    MakeGrid(ImageItems());
    Press(CellCentre(0));
    ShowReversed(*grid, ImageItems());
    MoveTo(ViewCentre());
    Release(ViewCentre());
    EXPECT_EQ(drops.calls, std::vector<std::string>{"show image 0 true"});
    EXPECT_EQ(drops.shownImage, images[0]);
}

class CountingComposer final : public print::PrintComposerStandIn {
public:
    void AddSelectedThumbnails(CGenericFrameWnd&) override { ++added; }
    int added = 0;
};

class PrintFrameListChanged : public GridInputScene {
protected:
    PrintFrameListChanged() : GridInputScene(frames::kDicomPrintFrameKind) {}
    CountingComposer composer;
    app::ServiceOverride<print::PrintComposer> composerInUse = print::OverridePrintComposer(composer);
};

TEST_F(PrintFrameListChanged, AFilmDropWhoseListChangedSelectsNoOtherItem)
{
    ASSERT_NE(view, nullptr);
    pane->ShowWindow(SW_HIDE);
    CMultipleViewPane* films = host->MakePane(0, 1, kPaneRect.right, kPaneRect.bottom);
    ASSERT_NE(films, nullptr);
    films->SetOwnerFrame(&frame);
    ASSERT_NE(dynamic_cast<DPView*>(FindViewAtPoint(ViewCentre())), nullptr);
    MakeGrid(ImageItems());

    Press(CellCentre(0));
    ShowReversed(*grid, ImageItems());
    MoveTo(ViewCentre());
    Release(ViewCentre());
    EXPECT_EQ(composer.added, 1);
    EXPECT_EQ(grid->GetSelectedCount(), 0);
}

}
}

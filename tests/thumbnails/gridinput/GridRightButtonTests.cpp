// The right button over a grid: a click that stays put goes to the palette for its context menu,
// a drag selects the cells its band meets, and a grid without cells has no band to sample.
#include "tests/thumbnails/gridinput/GridInputScene.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace gridinputtest {
namespace {

using ::testing::ElementsAre;

using GridRightButton = GridInputScene;

TEST_F(GridRightButton, AStillRightClickIsPostedToThePaletteAtItsPoint)
{
    MakeGrid(ImageItems());
    const POINT cell = CellCentre(1);
    Press(cell, platform::MouseButton::Right);
    // Within five pixels the click is still a click.
    MoveTo(POINT{cell.x + 5, cell.y - 5});
    Release(POINT{cell.x + 5, cell.y - 5}, platform::MouseButton::Right);

    ASSERT_EQ(ReceivedMessages(), std::vector<UINT>{WM_RBUTTONUP});
    POINT inPalette{cell.x + 5, cell.y - 5};
    ::ScreenToClient(palette.m_hWnd, &inPalette);
    const LPARAM point = palette.received[0].lParam;
    EXPECT_EQ(static_cast<int>(point & 0xFFFF), inPalette.x);
    EXPECT_EQ(static_cast<int>((point >> 16) & 0xFFFF), inPalette.y);
    EXPECT_TRUE(Selected().empty());
}

TEST_F(GridRightButton, ARightDragSelectsByBandAndForwardsNothing)
{
    MakeGrid(ImageItems());
    ASSERT_EQ(grid->GetColumns(), 4);
    Press(CellCentre(0), platform::MouseButton::Right);
    // Six pixels: no click any more.
    MoveTo(POINT{CellCentre(0).x + 6, CellCentre(0).y});
    EXPECT_FALSE(grid->IsRightClickPending());
    // A band of some height across the first row.
    const POINT end{CellCentre(2).x, CellCentre(2).y + 10};
    MoveTo(end);
    EXPECT_THAT(grid->GetBandItems(), ElementsAre(0, 1, 2));
    Release(end, platform::MouseButton::Right);

    EXPECT_TRUE(ReceivedMessages().empty());
    EXPECT_THAT(Selected(), ElementsAre(0, 1, 2));
    EXPECT_TRUE(grid->GetBandItems().empty());
}

TEST_F(GridRightButton, ABandOverAGridWithoutCellsEnds)
{
    grid = gridtest::MakeGrid(CThumbGrid::kImageModeAll);
    ASSERT_TRUE(
        grid->Create(nullptr, L"", WS_CHILD | WS_VISIBLE, RECT{0, 0, 300, 300}, &palette, CThumbGrid::kControlId));
    gridtest::Fill(*grid, gridtest::CountedItems(4), gridtest::GroupsOf({4}));
    ASSERT_EQ(grid->GetCellSize(), 0);
    const POINT start = OnScreen(POINT{20, 20});
    Press(start, platform::MouseButton::Right);
    MoveTo(POINT{start.x + 40, start.y + 30});
    MoveTo(POINT{start.x + 80, start.y + 60});
    EXPECT_TRUE(grid->GetBandItems().empty());
    Release(POINT{start.x + 80, start.y + 60}, platform::MouseButton::Right);
    EXPECT_TRUE(Selected().empty());
}

}
}

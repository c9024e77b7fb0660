// Left clicks on grid cells: a plain click opens the item in the active view and leaves nothing
// selected, Ctrl toggles, Shift selects the range from the anchor by item index, and in the
// print composer frame a double click hands the item to the palette.
#include "tests/thumbnails/gridinput/GridInputScene.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace gridinputtest {
namespace {

using ::testing::ElementsAre;

using GridClick = GridInputScene;

TEST_F(GridClick, AClickOpensTheItemInTheActiveViewAndClearsTheSelection)
{
    ASSERT_NE(view, nullptr);
    frame.active = view;
    MakeGrid(ImageItems());
    grid->ApplySelection(false, true);
    ASSERT_EQ(grid->GetSelectedCount(), 4);

    Click(CellCentre(1));

    EXPECT_EQ(drops.calls, std::vector<std::string>{"show image 0 true"});
    EXPECT_EQ(drops.shownIn, view);
    EXPECT_EQ(drops.shownImage, images[1]);
    EXPECT_TRUE(Selected().empty());
    EXPECT_EQ(grid->GetAnchor(), 0);
    EXPECT_EQ(Global_C::Instance().GetDragThumbItem(), nullptr);
}

TEST_F(GridClick, WithoutAnActiveViewAClickOpensNothing)
{
    MakeGrid(ImageItems());
    Click(CellCentre(1));
    EXPECT_TRUE(drops.calls.empty());
    EXPECT_TRUE(Selected().empty());
}

TEST_F(GridClick, CtrlClicksToggleTheItemAndOpenNothing)
{
    frame.active = view;
    MakeGrid(ImageItems());
    {
        const HeldKey control(VK_CONTROL);
        Click(CellCentre(1));
        EXPECT_THAT(Selected(), ElementsAre(1));
        EXPECT_EQ(grid->GetAnchor(), 1);
        Click(CellCentre(3));
        EXPECT_THAT(Selected(), ElementsAre(1, 3));
        Click(CellCentre(1));
        EXPECT_THAT(Selected(), ElementsAre(3));
    }
    EXPECT_TRUE(drops.calls.empty());
}

TEST_F(GridClick, ShiftClickSelectsTheRangeByItemIndexCellLessItemsIncluded)
{
    // First, middle and last of one group of seven: items 0, 3 and 6 have cells.
    MakeGrid(gridtest::CountedItems(7), CThumbGrid::kImageModeFirstMiddleLast);
    ASSERT_EQ(gridtest::CellItems(*grid), (std::vector<int>{0, 3, 6}));
    {
        const HeldKey control(VK_CONTROL);
        Click(CellCentre(0));
    }
    ASSERT_THAT(Selected(), ElementsAre(0));
    {
        const HeldKey shift(VK_SHIFT);
        Click(CellCentre(2));
    }
    EXPECT_THAT(Selected(), ElementsAre(0, 1, 2, 3, 4, 5, 6));
    EXPECT_EQ(grid->GetAnchor(), 6);
    // Shift from the new anchor back to the middle cell keeps what was selected.
    {
        const HeldKey shift(VK_SHIFT);
        Click(CellCentre(1));
    }
    EXPECT_THAT(Selected(), ElementsAre(0, 1, 2, 3, 4, 5, 6));
    EXPECT_EQ(grid->GetAnchor(), 3);
}

TEST_F(GridClick, AShiftRangeAfterNewItemsStaysInsideThem)
{
    MakeGrid(gridtest::CountedItems(7));
    {
        const HeldKey control(VK_CONTROL);
        Click(CellCentre(6));
    }
    ASSERT_EQ(grid->GetAnchor(), 6);
    // Fewer, other items arrive.
    CThumbGrid::ItemList fewer = gridtest::CountedItems(3, 100);
    CThumbGrid::GroupEnds ends{2};
    grid->SetItems(fewer, ends);
    RECT strip{0, 0, 300, 0};
    grid->Layout(strip, true);
    struct Case {
        const char* what;
        int anchor;
        int clicked;
        std::vector<int> selected;
    };
    // Item 0 is selected before each Shift click, so that the anchor stays as set. A range that
    // ignored an anchor outside the items, or began it anywhere but at the nearest end, selects
    // other items than these; one that wrote past the items is caught by the address sanitizer
    // the tests are built with.
    const Case cases[] = {
        {"an anchor of the items", 0, 1, {0, 1}},
        {"an anchor just past the items", 6, 0, {0, 1, 2}},
        {"an anchor far past the items", 5000, 1, {0, 1, 2}},
        {"a negative anchor", -4, 2, {0, 1, 2}},
    };
    // The two clicks on cell 0 lie apart: they make no double click.
    const auto inCell = [this](int cell, int dx) {
        const POINT centre = CellCentre(cell);
        return POINT{centre.x + dx, centre.y};
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        grid->ApplySelection(false, false);
        {
            const HeldKey control(VK_CONTROL);
            Click(inCell(0, -15));
        }
        ASSERT_EQ(Selected(), std::vector<int>{0});
        grid->SetAnchor(c.anchor);
        {
            const HeldKey shift(VK_SHIFT);
            Click(inCell(c.clicked, 15));
        }
        EXPECT_EQ(Selected(), c.selected);
        EXPECT_EQ(grid->GetAnchor(), c.clicked);
    }
}

class PrintFrameClick : public GridInputScene {
protected:
    PrintFrameClick() : GridInputScene(frames::kDicomPrintFrameKind) {}
};

TEST_F(PrintFrameClick, ADoubleClickSelectsTheItemAndTellsThePalette)
{
    frame.active = view;
    MakeGrid(ImageItems());
    ASSERT_TRUE(grid->IsInPrintFrame());
    const POINT cell = CellCentre(2);
    Click(cell);
    // In the print composer frame every click toggles and opens nothing.
    EXPECT_THAT(Selected(), ElementsAre(2));
    EXPECT_TRUE(drops.calls.empty());
    Click(cell);

    ASSERT_EQ(ReceivedMessages(), std::vector<UINT>{CThumbnailPaletteWnd::kGridDoubleClickMessage});
    EXPECT_EQ(palette.received[0].wParam, reinterpret_cast<WPARAM>(grid->m_hWnd));
    EXPECT_EQ(palette.received[0].lParam, 0);
    EXPECT_TRUE(grid->IsSelected(2));
    EXPECT_EQ(grid->GetAnchor(), 2);
    EXPECT_TRUE(drops.calls.empty());
}

}
}

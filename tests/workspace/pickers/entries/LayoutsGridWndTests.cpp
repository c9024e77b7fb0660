// The layout grid window over real layout buttons: rows built on first need, items without a
// layout taking no place, the shown rows keeping their places while scrolling moves rows in.
#include "workspace/pickers/CLayoutsGridWnd.h"

#include "frames/neighbours/LayoutPickerParts.h"
#include "platform/mfc/core/CRect.h"
#include "tests/ui/menus/MenuTestFrame.h"
#include "tests/workspace/pickers/entries/PreviewEntrySamples.h"
#include "workspace/services/WorkspaceWorkingAreaServices.h"
#include "workspace/pickers/CLayoutButton.h"
#include "workspace/pickers/CLayoutPreview.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace layouts_grid_wnd_tests {

// Exercises the layout grid at two levels: the window class directly, over layouts the fixture
// owns, and the grid interface the working-area services hand out, over shared layouts. A test
// adds items, creates the window and sets a width limit, which builds the rows; the number of
// shown rows and the position follow, and scrolling comes last. Expected widths derive from a
// probe button measured during set-up, so no button width is written down as a number.
constexpr const wchar_t* kCaption = L"Layout";

class LayoutsGridWindow : public menutest::MenuFrameTest<> {
protected:
    void SetUp() override
    {
        MenuFrameTest::SetUp();
        for (int i = 0; i < 5; ++i)
            layouts.push_back(entrytest::SampleLayout(L"L" + std::to_wstring(i)));
        // The buttons' width depends on their caption: every item has the same one.
        CLayoutButton probe(layouts.front().get(), {});
        ASSERT_TRUE(probe.Create(nullptr, kCaption, WS_CHILD, CRect(0, 0, 10, 10), frame, 3));
        buttonWidth = probe.GetWidth(0);
    }
    void Fill(CLayoutsGridWnd& grid)
    {
        // The item without a layout goes in after the second layout, in the middle of the
        // sequence, so a grid that gave it a place would show it in the row sizes: six items, but
        // five buttons.
        for (std::size_t i = 0; i < layouts.size(); ++i) {
            grid.AddItem(kCaption, layouts[i].get(), {});
            if (i == 1)
                grid.AddItem(kCaption, nullptr, {});
        }
    }
    [[nodiscard]] bool Create(CLayoutsGridWnd& grid)
    {
        // The empty rectangle is enough here: the grid takes its size from its rows and the number
        // of shown rows, and its position from Place.
        return grid.Create(nullptr, L"", WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), frame, 7) != FALSE;
    }
    static std::vector<std::size_t> RowSizes(const CLayoutsGridWnd& grid)
    {
        std::vector<std::size_t> sizes;
        for (const auto& row : grid.GetRows())
            sizes.push_back(row->buttons.size());
        return sizes;
    }
    static std::vector<bool> RowsVisible(const CLayoutsGridWnd& grid)
    {
        std::vector<bool> visible;
        // The first button stands for its whole row, so a row must hold at least one.
        // IsWindowVisible also asks the parents, so the frame and the grid have to be visible for
        // any row to count.
        for (const auto& row : grid.GetRows())
            visible.push_back(row->buttons.front()->IsWindowVisible() != FALSE);
        return visible;
    }

    // The grids get raw pointers to these layouts. The fixture outlives the grids, which are local
    // to the test bodies, so the pointers stay valid while a grid uses them.
    std::vector<std::unique_ptr<Layouts::LAYOUTINFO>> layouts;
    int buttonWidth = 0;
};

TEST_F(LayoutsGridWindow, RowsOfTwoTwoAndOneWithoutTheItemThatHasNoLayout)
{
    CLayoutsGridWnd grid;
    Fill(grid);
    ASSERT_TRUE(Create(grid));
    // For a button 80 wide, each takes 82 with its spacing and the limit is 204: two buttons fill
    // 164, a third would need 246. The spare half button shows that the answer is the widest row,
    // 164, and not the limit.
    const int limit = 2 * (buttonWidth + 2) + buttonWidth / 2;
    EXPECT_EQ(grid.SetMaxRowWidth(limit), 2 * (buttonWidth + 2));
    EXPECT_EQ(RowSizes(grid), (std::vector<std::size_t>{2, 2, 1}));
    // The item without a layout is still kept among the items; it is only missing from the rows.
    EXPECT_EQ(grid.GetItems().size(), 6u);
    EXPECT_EQ(grid.GetFirstRow(), 0);
    // Built once: a later limit keeps the rows.
    EXPECT_EQ(grid.SetMaxRowWidth(10000), 2 * (buttonWidth + 2));
    EXPECT_EQ(RowSizes(grid), (std::vector<std::size_t>{2, 2, 1}));
    EXPECT_EQ(grid.GetRowHeight(), grid.GetRows().front()->height);
}

TEST_F(LayoutsGridWindow, AButtonWiderThanTheLimitStillGetsARow)
{
    CLayoutsGridWnd grid;
    Fill(grid);
    ASSERT_TRUE(Create(grid));
    // A row takes its first button whatever the limit, so the answer may exceed what was asked:
    // for a button 80 wide, a limit of 40 answers 82.
    EXPECT_EQ(grid.SetMaxRowWidth(buttonWidth / 2), buttonWidth + 2);
    EXPECT_EQ(RowSizes(grid), (std::vector<std::size_t>{1, 1, 1, 1, 1}));
}

TEST_F(LayoutsGridWindow, AnEmptyGridStepsByTheButtonSize)
{
    CLayoutsGridWnd grid;
    grid.AddItem(L"none", nullptr, {});
    // Without a window and without rows there is no row to measure, so the height falls back to
    // the scaled button size, and the shown height is a multiple of it.
    EXPECT_EQ(grid.GetRowHeight(), GetScaledLayoutButtonSize());
    EXPECT_TRUE(grid.GetRows().empty());
    grid.SetShownRows(2);
    EXPECT_EQ(grid.GetShownHeight(), 2 * GetScaledLayoutButtonSize());
    // ScrollBy answers the new first row, or -1 when nothing moved; 0 would be a valid row.
    EXPECT_EQ(grid.ScrollBy(1), -1);
}

TEST_F(LayoutsGridWindow, ScrollingMovesRowsIntoTheShownPlaces)
{
    CLayoutsGridWnd grid;
    Fill(grid);
    ASSERT_TRUE(Create(grid));
    // The limit is exactly two buttons with their spacing. A row may fill it completely, so the
    // five buttons again give three rows.
    grid.SetMaxRowWidth(2 * (buttonWidth + 2));
    grid.SetShownRows(1);
    grid.Place(POINT{5, 7});
    CRect window;
    grid.GetWindowRect(&window);
    // Place takes the parent's client coordinates while GetWindowRect answers screen coordinates,
    // hence the conversion before comparing.
    frame->ScreenToClient(&window);
    EXPECT_EQ(window.left, 5);
    EXPECT_EQ(window.top, 7);
    EXPECT_EQ(window.Width(), grid.GetWidestRow());
    EXPECT_EQ(window.Height(), grid.GetRowHeight());
    // With three rows and one shown at a time, each row can be the first: three positions, 0 to 2.
    EXPECT_EQ(grid.GetScrollPositionCount(), 3);
    const int rowHeight = grid.GetRowHeight();
    // The first row starts one pixel down and the others follow without gaps: for a row height of
    // 74 the tops are 1, 75 and 149.
    EXPECT_EQ(grid.GetRowPositions(), (std::vector<std::int32_t>{1, 1 + rowHeight, 1 + 2 * rowHeight}));

    EXPECT_EQ(grid.ScrollBy(1), 1);
    EXPECT_EQ(grid.GetRows()[1]->y, 1);
    // The row scrolled past is hidden. Row 2 counts as visible although one row is shown, since
    // IsWindowVisible looks at the visible style of the window and its parents and ignores
    // clipping.
    EXPECT_EQ(RowsVisible(grid), (std::vector<bool>{false, true, true}));
    EXPECT_EQ(grid.ScrollBy(1), 2);
    // The last position: +1 changes nothing.
    EXPECT_EQ(grid.ScrollBy(1), -1);
    EXPECT_EQ(grid.GetFirstRow(), 2);
    EXPECT_EQ(grid.GetRows()[2]->y, 1);
    CRect button;
    // The row's recorded y alone would not prove that anything moved on screen, so the position of
    // the real button window is compared as well.
    grid.GetRows()[2]->buttons.front()->GetWindowRect(&button);
    grid.ScreenToClient(&button);
    EXPECT_EQ(button.top, 1);
    // −5 from row 2 goes to row 0.
    EXPECT_EQ(grid.ScrollBy(-5), 0);
    EXPECT_EQ(grid.GetFirstRow(), 0);
    EXPECT_EQ(grid.GetRows()[0]->y, 1);

    // A scroll bar position past the rows moves nothing.
    grid.ScrollTo(9, false);
    EXPECT_EQ(grid.GetFirstRow(), 0);

    // Showing two rows puts the rows back to their first places.
    grid.ScrollBy(2);
    grid.SetShownRows(2);
    EXPECT_EQ(grid.GetFirstRow(), 0);
    EXPECT_EQ(grid.GetRows()[0]->y, 1);
    EXPECT_EQ(grid.GetRows()[1]->y, 1 + rowHeight);
    EXPECT_TRUE(grid.GetRows()[0]->buttons.front()->IsWindowVisible());
    EXPECT_FALSE(grid.GetRows()[2]->buttons.front()->IsWindowVisible());
}

TEST_F(LayoutsGridWindow, ThePickersGridComesFromTheWorkingAreaServices)
{
    WorkspaceWorkingAreaServices services;
    std::unique_ptr<frames::LayoutsGrid> grid = services.CreateLayoutsGrid();
    ASSERT_NE(grid, nullptr);
    std::shared_ptr<Layouts::LAYOUTINFO> shared = entrytest::SampleLayout(L"Shared");
    grid->AddItem(kCaption, shared, {});
    grid->AddItem(kCaption, shared, {});
    grid->AddItem(L"None", nullptr, {});
    // The grid keeps the layouts its buttons show.
    std::weak_ptr<Layouts::LAYOUTINFO> kept = shared;
    // From here on the grid holds the only references; the weak pointer watches them without
    // adding one.
    shared.reset();
    EXPECT_FALSE(kept.expired());
    ASSERT_TRUE(grid->Create(*frame, WS_CHILD | WS_VISIBLE, 9));
    // A negative width sets no limit, so both buttons share one row.
    EXPECT_EQ(grid->SetMaxWidth(-1), 2 * (buttonWidth + 2));
    EXPECT_EQ(grid->GetRowCount(), 1);
    grid->SetVisibleRows(1);
    EXPECT_EQ(grid->GetVisibleHeight(), grid->GetRowHeight());
    grid->MoveTo(POINT{3, 4});
    CRect window;
    grid->GetWindow().GetWindowRect(&window);
    frame->ScreenToClient(&window);
    EXPECT_EQ(window.TopLeft(), CPoint(3, 4));
    // The only row is already shown, so there is no further position.
    EXPECT_EQ(grid->ScrollBy(1), -1);
    grid.reset();
    EXPECT_TRUE(kept.expired());
}

// The pickers close their popup from a button's action, which destroys the grid and the button
// being clicked while the click is handled.
TEST_F(LayoutsGridWindow, AnActionMayDestroyTheGridOfTheClickedButton)
{
    WorkspaceWorkingAreaServices services;
    std::unique_ptr<frames::LayoutsGrid> grid = services.CreateLayoutsGrid();
    int runs = 0;
    // The count is raised before the reset, because the reset may destroy this lambda together
    // with the button holding it. Nothing captured may be touched afterwards.
    grid->AddItem(kCaption, entrytest::SampleLayout(L"Closing"), [&] {
        ++runs;
        grid.reset();
    });
    ASSERT_TRUE(grid->Create(*frame, WS_CHILD | WS_VISIBLE, 9));
    grid->SetMaxWidth(-1);
    grid->SetVisibleRows(1);
    grid->MoveTo(POINT{3, 4});
    // The interface does not give access to the buttons, so the test goes to the concrete window;
    // the reference cast throws if the grid is of another type.
    auto& window = dynamic_cast<CLayoutsGridWnd&>(grid->GetWindow());
    CRect button;
    window.GetRows().front()->buttons.front()->GetWindowRect(&button);
    // The click enters as pointer input in screen coordinates and is handled while messages are
    // pumped, so the grid disappears inside the button's own message handling.
    qvtest::InjectClick(POINT{button.CenterPoint().x, button.CenterPoint().y});
    qvtest::PumpWithPopups();
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(grid, nullptr);
}
}

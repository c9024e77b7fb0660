// Cells growing over their neighbours, shrinking back and returning home, worked by hand on
// regular grids; the working area's maximise growing the selected cell over its whole pane.
#include "tests/workspace/WorkingAreaWindows.h"
#include "tests/workspace/areapaint/AreaPaintScene.h"
#include "workspace/panes/CMultipleViewPane.h"
#include "workspace/areas/CWorkingAreaWnd.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

using areapainttest::PaneScene;

// Every cell as "position span covering-cell", e.g. "0,0 2x2 -1".
std::vector<std::string> SpanStates(const CMultipleViewPane& pane)
{
    // The position is the cell's current one, so a cell that has grown left or up shows the corner
    // it moved to: cell 3 of a 2 x 2 grid starts as "1,1 1x1 -1" and reads "0,0 2x2 -1" once
    // grown.
    std::vector<std::string> states;
    for (const CMultipleViewPane::Cell& cell : pane.GetCells()) {
        states.push_back(std::to_string(cell.column) + "," + std::to_string(cell.row) + " " +
                         std::to_string(cell.columnSpan) + "x" + std::to_string(cell.rowSpan) + " " +
                         std::to_string(cell.spannedBy));
    }
    return states;
}

// Which cells' views are visible, in cell order.
std::vector<bool> VisibleViews(const CMultipleViewPane& pane)
{
    // One entry per cell, so an index here matches the one in GetCells. A cell without a view
    // counts as hidden, and because IsWindowVisible also looks at the parents, the host and the
    // pane have to be visible too.
    std::vector<bool> visible;
    for (const CMultipleViewPane::Cell& cell : pane.GetCells())
        visible.push_back(cell.view != nullptr && cell.view->GetWnd()->IsWindowVisible() != FALSE);
    return visible;
}

// Cells are numbered row by row from the top left, so cell 4 of a 3 x 2 grid is column 1, row 1.
// The selection comes first, then the growth steps, then the single shrink; the expected values
// describe only the end state.
struct SpanCase {
    const char* what;
    std::int32_t columns;
    std::int32_t rows;
    std::int32_t selected;           // selected before the steps (-1 none)
    std::vector<std::int32_t> grows; // cells grown one step each, in order
    std::int32_t shrink;             // a cell shrunk one step after the growth (-1 none)
    std::vector<std::string> states; // every cell after the steps
    std::int32_t maximized;          // the maximised cell after the steps
    std::int32_t selectedAfter;      // the selected cell after the steps
};

TEST(PaneSpans, CellsGrowShrinkAndCoverTheirNeighboursAsWorkedByHand)
{
    // A step widens the block by one column and one row, right and down where there is room,
    // otherwise left and up. Cell 4 of 3 x 2 has no row below, so it first becomes "1,0 2x2", then
    // "0,0 3x2". Shrinking that gives 2 x 2 again, which would leave the grid from home row 1 and
    // therefore stays at row 0.
    const SpanCase cases[] = {
        {"1 x 1 never grows", 1, 1, 0, {0}, -1, {"0,0 1x1 -1"}, -1, 0},
        {"2 x 2 from cell 0 grows right and down",
         2,
         2,
         0,
         {0},
         -1,
         {"0,0 2x2 -1", "1,0 0x0 0", "0,1 0x0 0", "1,1 0x0 0"},
         0,
         0},
        {"2 x 2 from cell 3 grows left and up",
         2,
         2,
         3,
         {3},
         -1,
         {"0,0 0x0 3", "1,0 0x0 3", "0,1 0x0 3", "0,0 2x2 -1"},
         3,
         3},
        {"3 x 3 centre, first step right and down",
         3,
         3,
         4,
         {4},
         -1,
         {"0,0 1x1 -1", "1,0 1x1 -1", "2,0 1x1 -1", "0,1 1x1 -1", "1,1 2x2 -1", "2,1 0x0 4", "0,2 1x1 -1", "1,2 0x0 4",
          "2,2 0x0 4"},
         -1,
         4},
        {"3 x 3 centre, second step left and up covers the grid",
         3,
         3,
         4,
         {4, 4},
         -1,
         {"0,0 0x0 4", "1,0 0x0 4", "2,0 0x0 4", "0,1 0x0 4", "0,0 3x3 -1", "2,1 0x0 4", "0,2 0x0 4", "1,2 0x0 4",
          "2,2 0x0 4"},
         4,
         4},
        {"shrinking the full 3 x 3 centre goes back to its home",
         3,
         3,
         4,
         {4, 4},
         4,
         {"0,0 1x1 -1", "1,0 1x1 -1", "2,0 1x1 -1", "0,1 1x1 -1", "1,1 2x2 -1", "2,1 0x0 4", "0,2 1x1 -1", "1,2 0x0 4",
          "2,2 0x0 4"},
         -1,
         4},
        {"shrinking a full 3 x 2 from the bottom row keeps the block inside the grid",
         3,
         2,
         4,
         {4, 4},
         4,
         {"0,0 1x1 -1", "1,0 0x0 4", "2,0 0x0 4", "0,1 1x1 -1", "1,0 2x2 -1", "2,1 0x0 4"},
         -1,
         4},
        {"a cell growing over a covered neighbour first shrinks the cell that covers it",
         3,
         1,
         0,
         {0, 2},
         -1,
         {"0,0 1x1 -1", "1,0 0x0 2", "1,0 2x1 -1"},
         -1,
         0},
        {"the selection moves to the growing cell",
         2,
         2,
         1,
         {0},
         -1,
         {"0,0 2x2 -1", "1,0 0x0 0", "0,1 0x0 0", "1,1 0x0 0"},
         0,
         0},
    };
    for (const SpanCase& test : cases) {
        SCOPED_TRACE(test.what);
        // A new scene for each case keeps spans and selection from carrying over to the next.
        PaneScene scene(300, 300);
        ASSERT_TRUE(scene.created);
        CMultipleViewPane& pane = *scene.pane;
        ASSERT_TRUE(pane.BuildGrid(test.columns, test.rows, CMultipleViewPane::REGULAR));
        ASSERT_TRUE(pane.SelectView(test.selected));
        for (const std::int32_t cell : test.grows)
            pane.ExpandCell(cell, true, false);
        // The guard is needed because -1 passed to ShrinkCell stands for the selected cell, not
        // for no cell.
        if (test.shrink != -1)
            pane.ShrinkCell(test.shrink, true);

        EXPECT_EQ(SpanStates(pane), test.states);
        // Only a grown cell that covers the whole grid counts as maximised: 2 x 2 inside 3 x 3
        // gives -1, and so does the lone cell of a 1 x 1 grid.
        EXPECT_EQ(pane.GetMaximizedCell(), test.maximized);
        // The selection stays on cell 0 while cell 2 of the 3 x 1 grid grows, but ends on the
        // growing cell when the selected one gets covered, as in the last case.
        EXPECT_EQ(pane.GetSelectedCell(), test.selectedAfter);
        // The covered cells' views are hidden, every other view shows.
        const std::vector<bool> visible = VisibleViews(pane);
        for (std::size_t i = 0; i < pane.GetCells().size(); ++i)
            EXPECT_EQ(visible[i], !pane.GetCells()[i].IsCovered()) << "cell " << i;
        if (test.columns * test.rows == 1) {
            EXPECT_FALSE(pane.IsCellExpandable(0));
        }

        // The reset has to work from whatever state the case left, including partly grown blocks,
        // and must show the covered views again.
        pane.ResetCellSpans();
        for (std::size_t i = 0; i < pane.GetCells().size(); ++i) {
            const CMultipleViewPane::Cell& cell = pane.GetCells()[i];
            // The home position is kept apart from the current one, which is how a cell that moved
            // while growing finds its way back.
            EXPECT_EQ(SpanStates(pane)[i],
                      std::to_string(cell.homeColumn) + "," + std::to_string(cell.homeRow) + " 1x1 -1");
        }
        EXPECT_EQ(VisibleViews(pane), std::vector<bool>(pane.GetCells().size(), true));
        EXPECT_EQ(pane.GetMaximizedCell(), -1);
    }
}

TEST(PaneSpans, RepeatedGrowthOfASelectedCellStopsWhenItCoversTheGrid)
{
    PaneScene scene(300, 200);
    ASSERT_TRUE(scene.created);
    CMultipleViewPane& pane = *scene.pane;
    ASSERT_TRUE(pane.BuildGrid(3, 2, CMultipleViewPane::REGULAR));
    ASSERT_TRUE(pane.SelectView(0));
    // -1 is the selected cell; a 3 x 2 grid is covered after two steps.
    int steps = 0;
    // The limit of 10 ends the loop if the cell stayed expandable. From cell 0 the spans go 1 x 1,
    // 2 x 2, 3 x 2.
    while (pane.IsCellExpandable(-1) && steps < 10) {
        pane.ExpandCell(-1, true, false);
        ++steps;
    }
    EXPECT_EQ(steps, 2);
    EXPECT_EQ(pane.GetMaximizedCell(), 0);
    EXPECT_EQ(SpanStates(pane)[0], "0,0 3x2 -1");
    // Nothing is selected: nothing grows or shrinks.
    ASSERT_TRUE(pane.SelectView(-1));
    EXPECT_FALSE(pane.IsCellExpandable(-1));
    pane.ShrinkCell(-1, true);
    // Clearing the selection leaves the grown block as it was.
    EXPECT_EQ(SpanStates(pane)[0], "0,0 3x2 -1");
}

TEST(PaneSpans, MaximisingThroughTheWorkingAreaGrowsTheSelectedCellOverItsPane)
{
    // Declared before the area so that it is destroyed after it, as its destructor takes the
    // services away.
    PaneScene scene(10, 10); // for the screen and the views' services
    workspacetest::WorkingAreaWindow<> area(RECT{0, 0, 400, 300});
    ASSERT_TRUE(area.created);
    area->SetScrollBarsVisible(false);
    std::vector<CMultipleViewPane*> panes;
    area->GetPanes(panes);
    ASSERT_EQ(panes.size(), 1U);
    CMultipleViewPane& pane = *panes.front();
    ASSERT_TRUE(pane.BuildGrid(3, 2, CMultipleViewPane::REGULAR));
    ASSERT_TRUE(pane.SelectView(4));

    // One call covers the pane, where ExpandCell would take two steps from cell 4.
    area->MaximizeSelectedPane();

    EXPECT_EQ(pane.GetMaximizedCell(), 4);
    EXPECT_EQ(SpanStates(pane)[4], "0,0 3x2 -1");
    // Restoring goes straight home to 1 x 1, unlike ShrinkCell, which would stop at 2 x 2.
    area->RestoreMaximizedPane();
    EXPECT_EQ(pane.GetMaximizedCell(), -1);
    EXPECT_EQ(SpanStates(pane)[4], "1,1 1x1 -1");
}

}

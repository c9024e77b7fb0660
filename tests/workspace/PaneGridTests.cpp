// Building a pane's grid over recording views: which views a rebuild keeps, which it destroys and
// which it makes; the selection it carries; a failed view creation leaving the old grid; the
// cell queries and the scroll steps of the grid.
#include "tests/workspace/WindowCellViews.h"
#include "workspace/panes/CMultipleViewPane.h"
#include "workspace/segments/ISegmentView.h"
#include "workspace/panes/PaneGridSelection.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace panegridtest {

using workspacetest::PaneHost;
using workspacetest::WindowCellView;

// The numbers of the views in the cells, in cell order (0 for an empty cell).
std::vector<int> GridViewNumbers(const CMultipleViewPane& pane)
{
    std::vector<int> numbers;
    for (const CMultipleViewPane::Cell& cell : pane.GetCells()) {
        // The cast gives null both for an empty cell and for a view of another class, so 0 stands
        // for either of them.
        const auto* view = dynamic_cast<const WindowCellView*>(cell.view);
        numbers.push_back(view != nullptr ? view->number : 0);
    }
    return numbers;
}

// Takes a plain list of views. Tests also pass a braced single pointer, such as the selected view,
// and get back a list of one number, with 0 for a null selection.
std::vector<int> GridViewNumbers(const std::vector<ISegmentView*>& views)
{
    std::vector<int> numbers;
    for (const ISegmentView* view : views) {
        const auto* recording = dynamic_cast<const WindowCellView*>(view);
        numbers.push_back(recording != nullptr ? recording->number : 0);
    }
    return numbers;
}

// The views the journal saw destroyed, by number.
std::vector<int> GridDestroyedViews(const workspacetest::CellViewJournal& journal)
{
    std::vector<int> numbers;
    const std::string prefix = "destroyed ";
    for (const std::string& call : journal.calls) {
        // Cuts the prefix off and converts the rest, so "destroyed 12" becomes 12.
        if (call.rfind(prefix, 0) == 0)
            numbers.push_back(std::stoi(call.substr(prefix.size())));
    }
    // Sorting drops the order of destruction, so callers compare which views went and not when.
    // Tests that care about the order read the journal directly.
    std::sort(numbers.begin(), numbers.end());
    return numbers;
}

class PaneGrid : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Must come before MakePane: the pane makes its first cell's view through these services.
        // That view is creation 1, which is why the numbers and the failAt values in the tests
        // count from there.
        services = &host.UseCellViewServices();
        pane = host.MakePane(0, 0, 300, 300);
        ASSERT_NE(pane, nullptr);
    }

    PaneHost host;
    // Points at an object the host hands out by reference, and the pane below is a raw pointer
    // from the host too. The fixture deletes neither, and both are used while the host lives.
    workspacetest::CellViewServices* services = nullptr;
    CMultipleViewPane* pane = nullptr;
};

// A new cell takes the old view at the same column and row, not at the same index. Cell 2 of the 2
// x 2 grid is column 0, row 1; in three columns that was index 1 * 3 + 0 = 3, which holds view 4.
TEST_F(PaneGrid, RebuildingThreeByThreeAsTwoByTwoKeepsTheTopLeftViewsAndDestroysTheRest)
{
    ASSERT_TRUE(pane->SetGrid(3, 3));
    EXPECT_EQ(GridViewNumbers(*pane), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9}));
    ASSERT_TRUE(pane->SetGrid(2, 2));
    EXPECT_EQ(pane->GetColumns(), 2);
    EXPECT_EQ(pane->GetRows(), 2);
    EXPECT_EQ(GridViewNumbers(*pane), (std::vector<int>{1, 2, 4, 5})) << "old cells 0, 1, 3 and 4";
    EXPECT_EQ(GridDestroyedViews(host.journal), (std::vector<int>{3, 6, 7, 8, 9}));
    EXPECT_EQ(host.journal.made, 9) << "no view made for a smaller grid";
    EXPECT_EQ(host.journal.alive.size(), 4u);
}

TEST(PaneGridCarriedSelection, TheSelectedCellKeepsItsColumnAndRowAsFarAsTheNewGridHasThem)
{
    // Column and row come from the old index, are limited to the new grid and turned back into an
    // index. For 8 of 3 columns that is column 2, row 2; limited to 2 x 2 it is column 1, row 1,
    // so 1 * 2 + 1 = 3.
    struct Case {
        std::int32_t selected, oldColumns, newColumns, newRows, expected;
    };
    // Growing changes the index too: 7 of 3 columns is column 1, row 2, and in four columns 2 * 4
    // + 1 = 9. No selection, an old grid of no columns and a new grid without cells all give -1;
    // without the check for zero columns the division would have no result.
    const Case cases[] = {
        {8, 3, 2, 2, 3}, {4, 3, 2, 2, 3},   {0, 3, 2, 2, 0},  {5, 3, 1, 1, 0},  {2, 3, 5, 5, 2},
        {7, 3, 4, 4, 9}, {-1, 3, 2, 2, -1}, {3, 0, 2, 2, -1}, {3, 2, 0, 0, -1}, {5, 3, 4, 1, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.selected << " of " << c.oldColumns << " columns into " << c.newColumns
                                        << " x " << c.newRows);
        EXPECT_EQ(CarriedSelection(c.selected, c.oldColumns, c.newColumns, c.newRows), c.expected);
    }
}

TEST_F(PaneGrid, ARebuildSelectsTheCarriedCell)
{
    ASSERT_TRUE(pane->SetGrid(3, 3));
    if (!pane->SelectView(8))
        FAIL() << "the pane selected no cell";
    ASSERT_TRUE(pane->SetGrid(2, 2));
    // The selection follows the limited position: index 8 becomes index 3, where view 5, the old
    // centre view, now sits.
    EXPECT_EQ(pane->GetSelectedCell(), 3);
    EXPECT_EQ(GridViewNumbers({pane->GetSelectedView()}), (std::vector<int>{5}));
}

TEST_F(PaneGrid, TheViewsLeavingTheGridGoOnlyAfterTheNewSelectionIsActive)
{
    ASSERT_TRUE(pane->SetGrid(3, 3));
    ASSERT_TRUE(pane->SelectView(8));
    // Drops the entries of the first build and of SelectView, so that the positions looked up
    // below belong to the rebuild alone.
    host.journal.calls.clear();
    ASSERT_TRUE(pane->SetGrid(2, 2));
    // Gives the position of a call in the journal, or the journal's size when the call is missing.
    const auto at = [this](const std::string& call) {
        return std::find(host.journal.calls.begin(), host.journal.calls.end(), call) - host.journal.calls.begin();
    };
    const auto end = static_cast<std::ptrdiff_t>(host.journal.calls.size());
    // Both calls must be shown to exist before they are compared. A missing "destroyed 9" would be
    // given the end position, and the comparison below would then pass without any destruction
    // having happened.
    ASSERT_LT(at("activate 5"), end);
    ASSERT_LT(at("destroyed 9"), end);
    EXPECT_LT(at("activate 5"), at("destroyed 9")) << "the carried cell is selected before the old views go";
}

TEST(PaneGridRebuildSelection, ARebuildDeselectsOnlyTheViewThatWasSelected)
{
    struct Case {
        const char* name;
        std::int32_t fromColumns, fromRows, selected, toColumns, toRows;
        std::int32_t carried;
        std::vector<std::string> calls; // the selection calls of the rebuild
    };
    // In the second case index 2 exists in both grids but holds view 3 before and view 4 after.
    // The selection goes by position: column 2, row 0 is limited to column 1, giving index 1 and
    // view 2. In the first case view 4 moves from index 3 to 1 * 3 + 1 = 4 and stays selected, so
    // no call is due.
    const Case cases[] = {
        {"the selected view moves to another index", 2, 2, 3, 3, 3, 4, {}},
        {"the selected view leaves, its index stays", 3, 3, 2, 2, 2, 1, {"deactivate 3", "activate 2"}},
        {"the selected view leaves with its index", 3, 3, 8, 2, 2, 3, {"deactivate 9", "activate 5"}},
        {"the selected view stays where it was", 2, 2, 1, 3, 2, 1, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new host for each case starts the view numbers at 1 again, which the numbers in the
        // expected calls rely on.
        PaneHost caseHost;
        caseHost.UseCellViewServices();
        CMultipleViewPane* casePane = caseHost.MakePane(0, 0, 300, 300);
        ASSERT_NE(casePane, nullptr);
        ASSERT_TRUE(casePane->SetGrid(c.fromColumns, c.fromRows));
        ASSERT_TRUE(casePane->SelectView(c.selected));
        const ISegmentView* selected = casePane->GetSelectedView();
        caseHost.journal.calls.clear();
        ASSERT_TRUE(casePane->SetGrid(c.toColumns, c.toRows));
        EXPECT_EQ(casePane->GetSelectedCell(), c.carried);
        std::vector<std::string> selectionCalls;
        for (const std::string& call : caseHost.journal.calls) {
            // Both prefixes are tested because the match is anchored at the start: "deactivate 3"
            // does not begin with "activate ". Destructions are left out, since their order
            // against these calls has its own test.
            if (call.rfind("activate ", 0) == 0 || call.rfind("deactivate ", 0) == 0)
                selectionCalls.push_back(call);
        }
        EXPECT_EQ(selectionCalls, c.calls) << "no view is deactivated that was not selected, none activated twice";
        // With no calls expected the selected view survives the rebuild, so its pointer must be
        // the same one. In the other cases that view has been destroyed and the old pointer means
        // nothing.
        if (c.calls.empty()) {
            EXPECT_EQ(casePane->GetSelectedView(), selected);
        }
    }
}

TEST_F(PaneGrid, AFailedBuildKeepsTheSelectionAndActivatesNothing)
{
    ASSERT_TRUE(pane->SelectView(0));
    host.journal.calls.clear();
    // View 1 is kept for cell 0, creation 2 succeeds and creation 3 fails. The build then gives
    // back view 2, the one view it had made.
    services->failAt = 3;
    EXPECT_FALSE(pane->SetGrid(3, 1));
    EXPECT_EQ(pane->GetSelectedCell(), 0);
    EXPECT_EQ(GridViewNumbers({pane->GetSelectedView()}), (std::vector<int>{1}));
    EXPECT_EQ(host.journal.calls, (std::vector<std::string>{"destroyed 2"}))
        << "only the view this build made goes; the selected view is not touched";
}

TEST_F(PaneGrid, TheSameGridAgainChangesNothing)
{
    ASSERT_TRUE(pane->SetGrid(2, 2));
    const std::vector<int> before = GridViewNumbers(*pane);
    host.journal.calls.clear();
    // Asking for the current grid succeeds without touching a view: the journal stays empty and
    // the count of views made stays at 4.
    EXPECT_TRUE(pane->SetGrid(2, 2));
    EXPECT_EQ(GridViewNumbers(*pane), before);
    EXPECT_TRUE(host.journal.calls.empty());
    EXPECT_EQ(host.journal.made, 4);
}

TEST_F(PaneGrid, AViewCreationThatFailsKeepsTheOldGridAndDestroysTheViewsOfTheBuild)
{
    // The pane's first cell took creation 1; the third creation of this build is number 4.
    services->failAt = 4;
    EXPECT_FALSE(pane->SetGrid(2, 2));
    EXPECT_EQ(pane->GetColumns(), 1);
    EXPECT_EQ(pane->GetRows(), 1);
    EXPECT_EQ(GridViewNumbers(*pane), (std::vector<int>{1}));
    EXPECT_EQ(GridDestroyedViews(host.journal), (std::vector<int>{2, 3}));
    EXPECT_EQ(host.journal.alive.size(), 1u);
    // The kept view must still have its window, not merely its place in the cell.
    ASSERT_TRUE(pane->GetView(0)->GetWnd()->GetSafeHwnd() != nullptr);

    services->failAt = 0;
    // The failed build must leave 1 x 1 as the recorded grid; had it recorded 2 x 2, this call
    // would be taken for the same grid again and do nothing. The failed attempt used up no view
    // number, so the new views are 4, 5 and 6.
    ASSERT_TRUE(pane->SetGrid(2, 2)) << "the same grid builds once views can be made";
    EXPECT_EQ(GridViewNumbers(*pane), (std::vector<int>{1, 4, 5, 6}));
}

TEST_F(PaneGrid, AStandAloneViewHoldsThePaneToOneCell)
{
    auto* alone = WindowCellView::MakeIn(*pane, host.journal, CMultipleViewPane::kStandAloneViewMode);
    ASSERT_NE(alone, nullptr);
    // The pane takes over the view only when the replacement succeeds; on failure the test still
    // has to destroy the window itself.
    if (!pane->ReplaceView(0, alone, true, false)) {
        alone->DestroyWindow();
        FAIL() << "the pane took no view into the cell";
    }
    // The request counts as successful although the grid stays at one cell, so a caller has to
    // read the columns and rows to learn what it got. The strip request below is treated alike and
    // leaves the type REGULAR.
    EXPECT_TRUE(pane->SetGrid(3, 2));
    EXPECT_EQ(pane->GetColumns(), 1);
    EXPECT_EQ(pane->GetRows(), 1);
    EXPECT_EQ(pane->GetView(0), alone);
    EXPECT_TRUE(pane->SetGridWithType(4, CMultipleViewPane::LEFT_VIEWS));
    EXPECT_EQ(pane->GetGridType(), CMultipleViewPane::REGULAR);
    EXPECT_EQ(pane->GetColumns(), 1);
}

TEST_F(PaneGrid, AStripGridHasOneCellPerColumnInARow)
{
    ASSERT_TRUE(pane->SetGrid(2, 2));
    // A strip carries views over by index. Matching by column and row would keep just views 1 and
    // 2 from the 2 x 2 grid and destroy 3 and 4; here all four are reused and nothing is
    // destroyed.
    ASSERT_TRUE(pane->SetGridWithType(4, CMultipleViewPane::LEFT_VIEWS));
    EXPECT_EQ(pane->GetGridType(), CMultipleViewPane::LEFT_VIEWS);
    EXPECT_EQ(pane->GetColumns(), 4);
    EXPECT_EQ(pane->GetRows(), 1);
    ASSERT_EQ(pane->GetCells().size(), 4u);
    for (std::int32_t i = 0; i < 4; ++i) {
        EXPECT_EQ(pane->GetCells()[static_cast<std::size_t>(i)].homeColumn, i);
        EXPECT_EQ(pane->GetCells()[static_cast<std::size_t>(i)].homeRow, 0);
    }
    EXPECT_EQ(GridViewNumbers(*pane), (std::vector<int>{1, 2, 3, 4})) << "strip cell i takes old cell i";
    EXPECT_EQ(GridDestroyedViews(host.journal), std::vector<int>{});
}

TEST_F(PaneGrid, NoCountsDestroyEveryCell)
{
    ASSERT_TRUE(pane->SetGrid(2, 1));
    // An empty grid is a valid request: the call returns true, both views go, and a pane without
    // cells then counts as empty and has no selected view.
    EXPECT_TRUE(pane->SetGrid(0, 0));
    EXPECT_EQ(pane->GetColumns(), 0);
    EXPECT_EQ(pane->GetRows(), 0);
    EXPECT_TRUE(pane->GetCells().empty());
    EXPECT_EQ(pane->GetSelectedView(), nullptr);
    EXPECT_EQ(GridDestroyedViews(host.journal), (std::vector<int>{1, 2}));
    EXPECT_TRUE(pane->IsEmpty());
}

TEST_F(PaneGrid, CellQueriesAnswerNothingOutsideTheCells)
{
    // Six cells give the valid indexes 0 to 5, so -1 and 6 are the nearest ones outside on either
    // side.
    ASSERT_TRUE(pane->SetGrid(3, 2));
    EXPECT_EQ(pane->GetView(-1), nullptr);
    EXPECT_EQ(pane->GetView(6), nullptr);
    EXPECT_NE(pane->GetView(5), nullptr);
    EXPECT_EQ(pane->FindView(nullptr), -1);
    EXPECT_EQ(pane->FindView(pane->GetView(4)), 4);
    EXPECT_EQ(pane->GetCellIndex(pane->GetView(2)), 2);
    // A child window of the same pane that sits in no cell. It shows that the search goes through
    // the cells and not through the pane's windows, and as no cell holds it the test destroys it.
    auto* stranger = WindowCellView::MakeIn(*pane, host.journal);
    ASSERT_NE(stranger, nullptr);
    EXPECT_EQ(pane->FindView(stranger), -1);
    stranger->DestroyWindow();
    EXPECT_EQ(pane->GetSelectedView(), nullptr) << "nothing selected";
}

TEST_F(PaneGrid, TheViewsComeInRowOrColumnOrderWithoutThePinnedOnesWhenAsked)
{
    ASSERT_TRUE(pane->SetGrid(3, 2));
    // Pins view 2 in cell 1 and view 6 in cell 5, by two different kinds of pin; both are skipped
    // when unpinned views are asked for.
    dynamic_cast<WindowCellView*>(pane->GetView(1))->pinState = PinState::ByUser;
    dynamic_cast<WindowCellView*>(pane->GetView(5))->pinState = PinState::ByOtherView;
    struct Case {
        const char* name;
        bool columnMajor;
        bool skipPinned;
        std::vector<int> expected;
    };
    // Over three columns and two rows, column order reads 1, 4, then 2, 5, then 3, 6. Leaving out
    // the pinned 2 and 6 gives 1, 4, 5, 3, so skipping does not disturb the order.
    const Case cases[] = {
        {"row order", false, false, {1, 2, 3, 4, 5, 6}},
        {"column order", true, false, {1, 4, 2, 5, 3, 6}},
        {"row order without pinned", false, true, {1, 3, 4, 5}},
        {"column order without pinned", true, true, {1, 4, 5, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        pane->SetColumnMajor(c.columnMajor);
        EXPECT_EQ(GridViewNumbers(pane->GetViews(c.skipPinned, true)), c.expected);
        EXPECT_EQ(GridViewNumbers(pane->GetViews(c.skipPinned, false)), c.expected) << "no cell is covered";
    }
}

TEST_F(PaneGrid, ThePaneIsEmptyWhileEveryViewShowsNothing)
{
    ASSERT_TRUE(pane->SetGrid(2, 1));
    EXPECT_TRUE(pane->IsEmpty());
    // A single view that shows something is enough to make the pane count as not empty.
    dynamic_cast<WindowCellView*>(pane->GetView(1))->empty = false;
    EXPECT_FALSE(pane->IsEmpty());
}

TEST_F(PaneGrid, TheScrollStepFollowsTheStepRecordAndTheGrid)
{
    ASSERT_TRUE(pane->SetGrid(3, 2));
    struct Case {
        const char* name;
        CMultipleViewPane::ScrollStep record;
        bool columnMajor;
        std::int32_t expected;
    };
    // Each record is a mode and a multiplier. In the grid of 3 x 2, mode 0 steps 6 cells per page,
    // so two pages are 12. Mode 1 steps a row of 3, or a column of 2 in column order. Mode 2 steps
    // the multiplier itself, and an unknown mode steps one image. A multiplier of zero or less
    // gives 1, so the step never stalls or turns backwards.
    const Case cases[] = {
        {"a page", {0, 1}, false, 6},        {"two pages", {0, 2}, false, 12},
        {"a row", {1, 1}, false, 3},         {"a column", {1, 1}, true, 2},
        {"images", {2, 3}, false, 3},        {"one image", {7, 1}, false, 1},
        {"no multiplier", {0, 0}, false, 1}, {"a negative multiplier", {1, -2}, false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        pane->SetColumnMajor(c.columnMajor);
        // Both records get the same value, so this test does not tell the two flags apart; the
        // defaults test below does that.
        pane->SetScrollStepRecord(true, c.record);
        pane->SetScrollStepRecord(false, c.record);
        EXPECT_EQ(pane->GetScrollStep(true), c.expected);
        EXPECT_EQ(pane->GetScrollStep(false), c.expected);
        EXPECT_EQ(pane->GetStepSize(0), c.expected);
    }
}

TEST(PaneGridSteps, TheDefaultRecordsStepALineAndAPage)
{
    const CMultipleViewPane pane(0, 0);
    EXPECT_EQ(pane.GetScrollStepRecord(true).stepMode, 1);
    EXPECT_EQ(pane.GetScrollStepRecord(false).stepMode, 0);
    // Mode 1 would step by the number of columns, which is 0 here; the step is still at least 1.
    EXPECT_EQ(pane.GetScrollStep(true), 1) << "no grid yet";
}

}

// The layout-edit tools driven as the user drives them: the frame's mouse mode chosen, a click
// injected at a client point of the working area, and the tree, the panes and the mode after it;
// then the targets the tools match a click against, the tree operations on their own, and the
// tool's preview over its target.
#include "platform/mfc/core/CRect.h"
#include "tests/workspace/WindowCellViews.h"
#include "tests/workspace/edittools/EditToolsScene.h"
#include "workspace/panes/CMultipleViewPane.h"
#include "workspace/areas/CWorkingAreaWnd.h"
#include "workspace/segments/ISegmentView.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace {

using edittoolstest::DescribeNode;
using edittoolstest::DescribeTree;
using edittoolstest::TreePanes;
using EditTarget = CWorkingAreaWnd::EditTarget;

using EditTools = edittoolstest::EditToolsScene;

struct ToolCase {
    const char* name;
    // The area's size and, when set, the splitter width.
    int width = 404;
    int height = 300;
    std::optional<int> splitterWidth;
    std::vector<double> columns; // the root's splits before the click; none: the only pane
    std::vector<double> rows;
    std::int32_t mouseMode = 0;
    POINT click{};
    std::int32_t hostMode = 0;
    // The tree after the click, unless empty; `check` sees the panes in layout order before it.
    std::string tree;
    std::function<void(CWorkingAreaWnd&, const std::vector<CMultipleViewPane*>&)> check;
    // Whether the tool was applied: the mode is then 0, else it stays.
    bool applied = true;
};

constexpr const char* kThirds = "0.33333333333333331,0.66666666666666663";

TEST_F(EditTools, AClickWithAToolModeReshapesTheTreeAndEndsTheMode)
{
    const std::string thirds = kThirds;
    const ToolCase cases[] = {
        {.name = "tool 2 halves the only pane into two columns",
         .mouseMode = 50,
         .click = {100, 100},
         .tree = "S(0.5|)[P1x1 P1x1]",
         .check =
             [](CWorkingAreaWnd& area, const std::vector<CMultipleViewPane*>& before) {
                 const std::vector<CMultipleViewPane*> after = TreePanes(area);
                 ASSERT_EQ(after.size(), 2U);
                 // The old pane keeps its views in the left cell; the right one is new and empty.
                 EXPECT_EQ(after[0], before[0]);
                 EXPECT_EQ(after[0], area.FindPane(1));
                 EXPECT_FALSE(after[0]->GetViews(false, false).empty());
                 EXPECT_NE(after[1], before[0]);
                 EXPECT_EQ(after[1]->GetSelectedView(), nullptr);
             }},
        {.name = "tool 1 (its second mode) gives two rows",
         .mouseMode = 53,
         .click = {100, 100},
         .tree = "S(|0.5)[P1x1 P1x1]"},
        {.name = "tool 3 gives 2 x 2", .mouseMode = 54, .click = {100, 100}, .tree = "S(0.5|0.5)[P1x1 P1x1 P1x1 P1x1]"},
        {.name = "tool 4 gives three rows",
         .mouseMode = 59,
         .click = {100, 100},
         .tree = "S(|" + thirds + ")[P1x1 P1x1 P1x1]"},
        {.name = "tool 5 gives three columns",
         .mouseMode = 56,
         .click = {100, 100},
         .tree = "S(" + thirds + "|)[P1x1 P1x1 P1x1]"},
        {.name = "tool 6 gives thirds both ways and eight new panes",
         .mouseMode = 60,
         .click = {100, 100},
         .tree = "S(" + thirds + "|" + thirds + ")[P1x1 P1x1 P1x1 P1x1 P1x1 P1x1 P1x1 P1x1 P1x1]",
         .check =
             [](CWorkingAreaWnd& area, const std::vector<CMultipleViewPane*>& before) {
                 const std::vector<CMultipleViewPane*> after = TreePanes(area);
                 ASSERT_EQ(after.size(), 9U);
                 EXPECT_EQ(after[0], before[0]);
                 std::vector<CMultipleViewPane*> all;
                 area.GetPanes(all);
                 EXPECT_EQ(all.size(), 9U);
             }},
        {.name = "tool 2 on the right cell of two splits that cell only",
         .columns = {0.5},
         .mouseMode = 51,
         .click = {300, 100},
         .tree = "S(0.5|)[P1x1 S(0.5|)[P1x1 P1x1]]",
         .check =
             [](CWorkingAreaWnd& area, const std::vector<CMultipleViewPane*>& before) {
                 const std::vector<CMultipleViewPane*> after = TreePanes(area);
                 ASSERT_EQ(after.size(), 3U);
                 EXPECT_EQ(after[0], before[0]);
                 EXPECT_EQ(after[1], before[1]);
             }},
        {.name = "tool 7 on a two-column splitter collapses the node into the remaining child",
         .columns = {0.5},
         .mouseMode = 62,
         .click = {201, 100},
         .tree = "P1x1",
         .check =
             [](CWorkingAreaWnd& area, const std::vector<CMultipleViewPane*>& before) {
                 // The right pane fills the root; the left one is gone.
                 EXPECT_EQ(area.FindPane(1), nullptr);
                 const CWorkingAreaWnd::LayoutNode& root = area.GetNode(area.GetRootNodeId());
                 EXPECT_TRUE(root.cells.empty());
                 EXPECT_EQ(area.FindPane(root.paneId), before[1]);
                 std::vector<CMultipleViewPane*> all;
                 area.GetPanes(all);
                 EXPECT_EQ(all.size(), 1U);
             }},
        {.name = "removing the middle of 0.2, 0.5, 0.3 leaves one split at 0.4",
         .columns = {0.2, 0.7},
         .mouseMode = 63,
         .click = {82, 100},
         .check =
             [](CWorkingAreaWnd& area, const std::vector<CMultipleViewPane*>& before) {
                 const CWorkingAreaWnd::LayoutNode& root = area.GetNode(area.GetRootNodeId());
                 ASSERT_EQ(root.columnSplits.size(), 1U);
                 EXPECT_DOUBLE_EQ(root.columnSplits[0], 0.4);
                 EXPECT_TRUE(root.rowSplits.empty());
                 EXPECT_EQ(TreePanes(area), (std::vector<CMultipleViewPane*>{before[0], before[2]}));
             }},
        // The gap of a 4-pixel splitter is x 200 to 203; both edge lines lie at 202.
        {.name = "gap x 200: the left column's hit rectangle",
         .columns = {0.5},
         .mouseMode = 62,
         .click = {200, 100},
         .check = [](CWorkingAreaWnd& area,
                     const std::vector<CMultipleViewPane*>& before) { EXPECT_EQ(TreePanes(area)[0], before[1]); }},
        {.name = "gap x 202: both lines at distance 0, the right column (listed first)",
         .columns = {0.5},
         .mouseMode = 62,
         .click = {202, 100},
         .check = [](CWorkingAreaWnd& area,
                     const std::vector<CMultipleViewPane*>& before) { EXPECT_EQ(TreePanes(area)[0], before[0]); }},
        {.name = "gap x 203: the right column",
         .columns = {0.5},
         .mouseMode = 62,
         .click = {203, 100},
         .check = [](CWorkingAreaWnd& area,
                     const std::vector<CMultipleViewPane*>& before) { EXPECT_EQ(TreePanes(area)[0], before[0]); }},
        // A 5-pixel splitter: the left hit rectangle ends at 203 with its line, the right one
        // starts at 202 with its line; at 202 both hold the point and the right line is nearer.
        {.name = "odd splitter, x 202 in both hit rectangles: the nearer right column",
         .width = 405,
         .splitterWidth = 5,
         .columns = {0.5},
         .mouseMode = 62,
         .click = {202, 100},
         .check = [](CWorkingAreaWnd& area,
                     const std::vector<CMultipleViewPane*>& before) { EXPECT_EQ(TreePanes(area)[0], before[0]); }},
        {.name = "odd splitter, x 201: the left column",
         .width = 405,
         .splitterWidth = 5,
         .columns = {0.5},
         .mouseMode = 62,
         .click = {201, 100},
         .check = [](CWorkingAreaWnd& area,
                     const std::vector<CMultipleViewPane*>& before) { EXPECT_EQ(TreePanes(area)[0], before[1]); }},
        // In the crossing of a 2 x 2 node a row edge and a column edge are equally near: the row
        // edge, listed first, wins; one pixel lower the column edge is nearer.
        {.name = "equal distances to a row and a column edge: the row edge listed first",
         .height = 304,
         .columns = {0.5},
         .rows = {0.5},
         .mouseMode = 62,
         .click = {202, 152},
         .tree = "S(0.5|)[P1x1 P1x1]",
         .check =
             [](CWorkingAreaWnd& area, const std::vector<CMultipleViewPane*>& before) {
                 EXPECT_EQ(TreePanes(area), (std::vector<CMultipleViewPane*>{before[0], before[1]}));
             }},
        {.name = "a column edge strictly nearer than the row edge",
         .height = 304,
         .columns = {0.5},
         .rows = {0.5},
         .mouseMode = 62,
         .click = {202, 153},
         .tree = "S(|0.5)[P1x1 P1x1]",
         .check =
             [](CWorkingAreaWnd& area, const std::vector<CMultipleViewPane*>& before) {
                 EXPECT_EQ(TreePanes(area), (std::vector<CMultipleViewPane*>{before[0], before[2]}));
             }},
        // Where no target is hit nothing is applied, the area is laid out again and the mode stays.
        {.name = "a split tool in the gap hits no pane",
         .columns = {0.5},
         .mouseMode = 50,
         .click = {202, 100},
         .tree = "S(0.5|)[P1x1 P1x1]",
         .applied = false},
        {.name = "the removing tool on the only pane has no splitter",
         .mouseMode = 62,
         .click = {100, 100},
         .tree = "P1x1",
         .applied = false},
        {.name = "an inner working area of an embedded area ignores the tools",
         .mouseMode = 50,
         .click = {100, 100},
         .hostMode = 2,
         .tree = "P1x1",
         .applied = false},
    };
    for (const ToolCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::optional<workspacetest::PaneIntSettingScope> width;
        if (c.splitterWidth)
            width.emplace(L"WindowSplitterWidth", *c.splitterWidth);
        MakeArea(c.width, c.height, false, c.hostMode);
        if (!c.columns.empty() || !c.rows.empty())
            MakeGrid(c.columns, c.rows);
        const std::vector<CMultipleViewPane*> before = TreePanes(Area());
        Area().SetFrameMouseMode(c.mouseMode);
        ASSERT_EQ(Area().GetFrameMouseMode(), c.mouseMode);
        const std::int32_t passes = Area().GetLayoutPassCount();
        Press(c.click);
        Release(c.click);
        EXPECT_EQ(Frame().GetViewMode(), c.applied ? 0 : c.mouseMode);
        EXPECT_EQ(Area().GetFrameMouseMode(), c.applied ? 0 : c.mouseMode);
        if (c.hostMode != 2) {
            EXPECT_GT(Area().GetLayoutPassCount(), passes);
        }
        if (!c.tree.empty()) {
            EXPECT_EQ(DescribeTree(Area()), c.tree);
        }
        if (c.check) {
            c.check(Area(), before);
        }
        // Every pane the tree reaches is placed inside the area.
        for (CMultipleViewPane* pane : TreePanes(Area())) {
            CRect rect;
            pane->GetWindowRect(&rect);
            Area().ScreenToClient(&rect);
            EXPECT_GE(rect.left, 0);
            EXPECT_LE(rect.right, c.width);
        }
        TearDown();
    }
}

// The removing tool's targets of a root of two columns whose right cell has two rows: the root's
// edges first (of one splitter the right cell's first), then the child's, with the cells widened
// by half a splitter and the edge lines on their sides.
TEST_F(EditTools, SplitterTargetsFollowTheStackOrderWithHalfWidthsAndEdgeLines)
{
    MakeArea(404, 300);
    MakeGrid({0.5}, {});
    const std::int32_t root = Area().GetRootNodeId();
    const std::int32_t right = Area().GetNode(root).cells[0][1];
    Area().SplitPane(right, 0, 1);
    Area().RecalcLayout(false, false, true);
    ASSERT_NE(Area().HitTestEditTarget(POINT{201, 10}, 7), nullptr);
    const std::vector<EditTarget>& targets = Area().GetEditTargets();
    // Root: widths 200 and 200, the gap 200 to 204, half of 4 is 2. Right cell (204..404):
    // heights 148 and 148, the gap 148 to 152.
    struct Expected {
        std::int32_t node;
        RECT target;
        RECT hit;
        std::int32_t side;
        std::int32_t row;
        std::int32_t column;
    };
    const Expected expected[] = {
        {root, {202, 0, 202, 300}, {202, 0, 406, 300}, 1, -1, 1},
        {root, {202, 0, 202, 300}, {-2, 0, 202, 300}, 2, -1, 0},
        {right, {204, 150, 404, 150}, {204, 150, 404, 302}, 4, 1, -1},
        {right, {204, 150, 404, 150}, {204, -2, 404, 150}, 8, 0, -1},
    };
    ASSERT_EQ(targets.size(), std::size(expected));
    for (std::size_t i = 0; i < targets.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(targets[i].nodeId, expected[i].node);
        EXPECT_EQ(CRect(targets[i].targetRect), CRect(expected[i].target));
        EXPECT_EQ(CRect(targets[i].hitRect), CRect(expected[i].hit));
        EXPECT_EQ(targets[i].side, expected[i].side);
        EXPECT_EQ(targets[i].rowIndex, expected[i].row);
        EXPECT_EQ(targets[i].columnIndex, expected[i].column);
    }
    // A split tool's hit test replaces them with the three panes' cells.
    const EditTarget* cell = Area().HitTestEditTarget(POINT{300, 200}, 1);
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(Area().GetEditTargets().size(), 3U);
    EXPECT_EQ(CRect(cell->targetRect), CRect(204, 152, 404, 300));
    EXPECT_EQ(cell->side, 0);
    // Right and bottom edges are outside a cell; no tool outside 1 to 7.
    EXPECT_EQ(Area().HitTestEditTarget(POINT{200, 10}, 2), nullptr);
    EXPECT_EQ(Area().HitTestEditTarget(POINT{100, 10}, 0), nullptr);
    EXPECT_EQ(Area().HitTestEditTarget(POINT{100, 10}, 8), nullptr);
    // A resize drops the list; the next hit test builds it for the new size.
    ASSERT_TRUE(Area().SetWindowPos(nullptr, 0, 0, 304, 300, SWP_NOMOVE | SWP_NOZORDER));
    EXPECT_TRUE(Area().GetEditTargets().empty());
    cell = Area().HitTestEditTarget(POINT{300, 200}, 1);
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->targetRect.right, 304);
}

TEST(EditToolSplits, RemovingACellSharesItsWidthOutInProportion)
{
    struct Case {
        std::vector<double> splits;
        std::int32_t index;
        std::vector<double> expected;
    };
    const Case cases[] = {
        {{}, 0, {}},
        {{0.5}, 0, {}},
        {{0.5}, 1, {}},
        {{0.2, 0.7}, 1, {0.4}},
        {{0.2, 0.7}, 0, {0.625}},
        {{0.2, 0.7}, 2, {2.0 / 7.0}},
        {{0.25, 0.5, 0.75}, 3, {1.0 / 3.0, 2.0 / 3.0}},
        // A boundary at 1.0 (an empty last cell) is kept as the last boundary.
        {{0.5, 1.0}, 0, {1.0}},
        {{0.5, 1.0}, 2, {0.5}},
        // An index past the cells changes nothing.
        {{0.2, 0.7}, 5, {0.2, 0.7}},
        // A cell that took the whole node leaves the others empty, not undefined.
        {{0.0, 1.0}, 1, {0.0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.splits) + " without " + std::to_string(c.index));
        std::vector<double> splits = c.splits;
        CWorkingAreaWnd::RemoveSplitAt(splits, c.index);
        ASSERT_EQ(splits.size(), c.expected.size());
        for (std::size_t i = 0; i < splits.size(); ++i)
            EXPECT_DOUBLE_EQ(splits[i], c.expected[i]);
    }
}

// Rows go with their cells and panes; a node left with one cell takes over its child, down the
// tree.
TEST_F(EditTools, RemovingARowAndCollapsingNestedSingleCells)
{
    MakeArea(404, 300);
    MakeGrid({}, {0.5});
    const std::int32_t root = Area().GetRootNodeId();
    const std::vector<CMultipleViewPane*> before = TreePanes(Area());
    Area().RemoveColumnOrRow(root, -1, 0);
    Area().RecalcLayout(false, false, true);
    EXPECT_EQ(DescribeTree(Area()), "P1x1");
    EXPECT_EQ(Area().FindPane(Area().GetNode(root).paneId), before[1]);
    EXPECT_EQ(Area().FindPane(1), nullptr);

    // A chain of single-cell nodes folds into the leaf at its end.
    const std::int32_t outer = Area().SetSplitNode({}, {}, -1);
    const std::int32_t inner = Area().SetSplitNode({}, {}, Area().GetNode(outer).cells[0][0]);
    CMultipleViewPane* pane = nullptr;
    const std::int32_t paneId = Area().CreatePane(pane);
    Area().SetLeafNode(paneId, Area().GetNode(inner).cells[0][0]);
    Area().CollapseNode(outer);
    EXPECT_EQ(DescribeNode(Area(), outer), "P1x1");
    EXPECT_EQ(Area().GetNode(outer).paneId, paneId);
    EXPECT_FALSE(Area().HasNode(inner));

    // Ids that are not in the tree change nothing.
    const std::string tree = DescribeTree(Area());
    Area().SplitPane(987654, 1, 0);
    Area().RemoveColumnOrRow(987654, 0, -1);
    Area().CollapseNode(987654);
    EXPECT_EQ(DescribeTree(Area()), tree);
}

// The tool's preview lines over the pane under the cursor, now that the hit test exists.
TEST_F(EditTools, ThePreviewShowsTheToolOverThePaneUnderTheCursor)
{
    MakeArea(404, 300);
    Area().SetFrameMouseMode(50);
    Move(POINT{100, 100});
    const POINT o = splittertest::kFrameOrigin;
    EXPECT_EQ(CRect(Handler().GetPreviewRect(0)), CRect(o.x + 199, o.y, o.x + 205, o.y + 300));
    EXPECT_TRUE(CRect(Handler().GetPreviewRect(1)).IsRectEmpty());

    // The 3 x 3 tool over the right one of two columns (x 204 to 404): two rows and two columns
    // of lines at the thirds of that pane.
    MakeGrid({0.5}, {});
    Area().SetFrameMouseMode(60);
    Move(POINT{300, 150});
    const RECT expected[] = {{o.x + 204, o.y + 97, o.x + 404, o.y + 103},
                             {o.x + 204, o.y + 197, o.x + 404, o.y + 203},
                             {o.x + 267, o.y, o.x + 273, o.y + 300},
                             {o.x + 335, o.y, o.x + 341, o.y + 300}};
    for (std::size_t i = 0; i < std::size(expected); ++i)
        EXPECT_EQ(CRect(Handler().GetPreviewRect(i)), CRect(expected[i])) << i;
    std::string error;
    EXPECT_TRUE(Screen().SaveScreenshot(testing::TempDir() + "edit-tool-preview.png", error)) << error;
}

}

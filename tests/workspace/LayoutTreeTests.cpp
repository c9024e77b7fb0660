// The working area's layout tree: node ids, split nodes, removing subtrees, the cell sizes and
// child rectangles along the splits, and the panes in layout order.
#include "tests/workspace/WorkingAreaWindows.h"
#include "workspace/areas/CWorkingAreaWnd.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

using Node = CWorkingAreaWnd::LayoutNode;

TEST(LayoutTreeIds, FirstNodeIsOneAndIdsInUseAreSkipped)
{
    CWorkingAreaWnd area(0, 0);
    EXPECT_EQ(area.NewNodeId(), 1);
    EXPECT_EQ(area.SetEmptyNode(3), 3);
    EXPECT_EQ(area.NewNodeId(), 2);
    // 3 is a node already: the search goes on past it.
    EXPECT_EQ(area.NewNodeId(), 4);
    EXPECT_EQ(area.SetEmptyNode(-1), 5);
    EXPECT_FALSE(area.HasNode(0));
    EXPECT_FALSE(area.HasNode(-1));
}

TEST(LayoutTreeIds, LookupOfAnUnknownIdInsertsNothing)
{
    CWorkingAreaWnd area(0, 0);
    const std::int32_t root = area.SetEmptyNode(-1);
    const Node& unknown = area.GetNode(77);
    EXPECT_EQ(unknown.paneId, -1);
    EXPECT_TRUE(unknown.cells.empty());
    EXPECT_FALSE(area.HasNode(77));
    EXPECT_EQ(area.GetNodes().size(), 1U);
    EXPECT_TRUE(area.HasNode(root));
}

TEST(LayoutTreeSplits, EvenSplitOfTwoColumnsGivesThirdsAndOneRowOfThreeEmptyNodes)
{
    CWorkingAreaWnd area(0, 0);
    const std::int32_t id = area.SetEvenSplitNode(2, 0, -1);
    EXPECT_EQ(id, 1);
    const Node& node = area.GetNode(id);
    EXPECT_EQ(node.paneId, -1);
    ASSERT_EQ(node.columnSplits.size(), 2U);
    EXPECT_DOUBLE_EQ(node.columnSplits[0], 1.0 / 3.0);
    EXPECT_DOUBLE_EQ(node.columnSplits[1], 2.0 / 3.0);
    EXPECT_TRUE(node.rowSplits.empty());
    ASSERT_EQ(node.cells.size(), 1U);
    ASSERT_EQ(node.cells[0].size(), 3U);
    for (const std::int32_t child : node.cells[0]) {
        EXPECT_NE(child, id);
        ASSERT_TRUE(area.HasNode(child));
        EXPECT_EQ(area.GetNode(child).paneId, -1);
        EXPECT_TRUE(area.GetNode(child).cells.empty());
    }
    EXPECT_EQ(area.GetNodes().size(), 4U);
}

TEST(LayoutTreeSplits, SettingANodeAgainRemovesItsOldSubtree)
{
    CWorkingAreaWnd area(0, 0);
    const std::int32_t root = area.SetSplitNode({0.5}, {0.5}, -1);
    const std::vector<std::int32_t> oldChildren{area.GetNode(root).cells[0][0], area.GetNode(root).cells[1][1]};
    const std::int32_t grandChild = area.SetEvenSplitNode(1, 0, oldChildren[0]);
    const std::int32_t deeper = area.GetNode(grandChild).cells[0][1];
    EXPECT_EQ(area.SetLeafNode(7, root), root);
    EXPECT_EQ(area.GetNode(root).paneId, 7);
    EXPECT_TRUE(area.GetNode(root).cells.empty());
    for (const std::int32_t gone : {oldChildren[0], oldChildren[1], deeper})
        EXPECT_FALSE(area.HasNode(gone)) << gone;
    EXPECT_EQ(area.GetNodes().size(), 1U);
}

TEST(LayoutTreeRemoval, RootSubtreeAndUnknownIdsOnTheStack)
{
    CWorkingAreaWnd area(0, 0);
    const std::int32_t root = area.SetEvenSplitNode(1, 1, -1);
    const std::int32_t aside = area.SetEmptyNode(-1);
    area.SetRootNodeId(root);
    area.RemoveSubtree(-1, false);
    EXPECT_FALSE(area.HasNode(root));
    ASSERT_EQ(area.GetNodes().size(), 1U);
    EXPECT_TRUE(area.HasNode(aside));

    std::vector<std::int32_t> stack{404, aside, -1};
    area.RemoveNodes(stack, false);
    EXPECT_TRUE(stack.empty());
    EXPECT_TRUE(area.GetNodes().empty());
    EXPECT_EQ(area.GetMaximizedPaneId(), -1);
}

struct CellSizesCase {
    std::vector<double> splits;
    std::int32_t length;
    std::vector<std::int32_t> sizes;
};

TEST(LayoutTreeGeometry, CellSizesAlongTheSplits)
{
    CWorkingAreaWnd area(0, 0);
    ASSERT_DOUBLE_EQ(area.GetSplitterWidth(), 4.0); // the built-in width at the standard scale
    const CellSizesCase cases[] = {
        {{0.5}, 101, {48, 49}},                      // 97 left after one splitter
        {{1.0}, 101, {97}},                          // a split at the end leaves out the empty last cell
        {{1.5}, 101, {145}},                         // and one beyond it as well
        {{}, 50, {50}},                              // no split: one cell over everything
        {{0.25, 0.75}, 108, {25, 50, 25}},           // two splitters take 8
        {{0.5}, 3, {0}},                             // less than the splitter: nothing to share
        {{1.0 / 3.0, 2.0 / 3.0}, 100, {30, 31, 31}}, // 92 shared, each position truncated
    };
    for (const CellSizesCase& test : cases)
        EXPECT_EQ(area.ComputeCellSizes(test.splits, test.length), test.sizes) << test.length;
}

TEST(LayoutTreeGeometry, ChildRectanglesLeaveASplitterBetweenCellsAndSkipUnknownCells)
{
    CWorkingAreaWnd area(0, 0);
    const std::int32_t root = area.SetSplitNode({0.5}, {0.5}, -1);
    Node node = area.GetNode(root);
    const std::int32_t missing = 999;
    node.cells[1][0] = missing;
    const std::vector<CWorkingAreaWnd::ChildRect> children = area.ComputeChildRects(node, RECT{10, 20, 111, 121});
    ASSERT_EQ(children.size(), 3U);
    // 101 x 101 with a splitter of 4: 48 and 49 either way, the second cell 52 further on.
    EXPECT_EQ(children[0].id, node.cells[0][0]);
    EXPECT_EQ(children[0].rect.left, 10);
    EXPECT_EQ(children[0].rect.top, 20);
    EXPECT_EQ(children[0].rect.right, 58);
    EXPECT_EQ(children[0].rect.bottom, 68);
    EXPECT_EQ(children[1].id, node.cells[0][1]);
    EXPECT_EQ(children[1].rect.left, 62);
    EXPECT_EQ(children[1].rect.right, 111);
    // The unknown cell is skipped but keeps its place: the last cell is in the second row's
    // second column.
    EXPECT_EQ(children[2].id, node.cells[1][1]);
    EXPECT_EQ(children[2].rect.left, 62);
    EXPECT_EQ(children[2].rect.top, 72);
    EXPECT_EQ(children[2].rect.right, 111);
    EXPECT_EQ(children[2].rect.bottom, 121);

    EXPECT_TRUE(area.ComputeChildRects(Node{.paneId = 3}, RECT{0, 0, 100, 100}).empty());
}

TEST(LayoutTreeOrder, PanesInLayoutOrderFollowTheNestedTreeDepthFirst)
{
    workspacetest::WorkingAreaWindow<> area;
    ASSERT_TRUE(area.created);
    std::vector<workspacetest::WorkingAreaWindow<>::MadePane> panes;
    for (int index = 0; index < 4; ++index) {
        panes.push_back(area.AddPane());
        ASSERT_NE(panes.back().pane, nullptr);
    }
    // Root: two columns; the left column split into two rows holding panes 3 and 1, the right a
    // leaf of pane 4. Pane 2 has no leaf, and a leaf of an unknown pane adds nothing.
    const std::int32_t root = area->SetEvenSplitNode(1, 0, -1);
    area->SetRootNodeId(root);
    const std::int32_t left = area->GetNode(root).cells[0][0];
    const std::int32_t right = area->GetNode(root).cells[0][1];
    area->SetEvenSplitNode(0, 2, left);
    const Node leftNode = area->GetNode(left);
    area->SetLeafNode(panes[2].id, leftNode.cells[0][0]);
    area->SetLeafNode(panes[0].id, leftNode.cells[1][0]);
    area->SetLeafNode(12345, leftNode.cells[2][0]);
    area->SetLeafNode(panes[3].id, right);

    std::vector<CMultipleViewPane*> order{nullptr};
    area->GetPanesInLayoutOrder(order);
    const std::vector<CMultipleViewPane*> expected{nullptr, panes[2].pane, panes[0].pane, panes[3].pane};
    EXPECT_EQ(order, expected); // appended behind what the list held
}

}

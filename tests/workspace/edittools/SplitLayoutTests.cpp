// The shape of a working area stored as the value "Layout" and read back: the exact bytes of the
// writer, the reader's answer to hand-made values (good, damaged and hostile), trees that only
// the area's own operations make, and every tree of a scripted run of edits.
#include "settings/Profile.h"
#include "tests/workspace/edittools/EditToolsScene.h"
#include "workspace/panes/CMultipleViewPane.h"
#include "workspace/areas/CWorkingAreaWnd.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace {

using edittoolstest::DescribeTree;

constexpr wchar_t kSection[] = L"Settings\\Split layout test";
constexpr wchar_t kKey[] = L"Settings\\Split layout test\\WorkingArea";

// A stored value made by hand, little-endian.
struct Value {
    std::vector<BYTE> bytes;

    Value& Int(std::int32_t value)
    {
        for (int i = 0; i < 4; ++i)
            bytes.push_back(static_cast<BYTE>(static_cast<std::uint32_t>(value) >> (8 * i)));
        return *this;
    }
    Value& Double(double value)
    {
        const auto bits = std::bit_cast<std::uint64_t>(value);
        for (int i = 0; i < 8; ++i)
            bytes.push_back(static_cast<BYTE>(bits >> (8 * i)));
        return *this;
    }
    Value& Text(const char* text)
    {
        for (; *text != '\0'; ++text)
            bytes.push_back(static_cast<BYTE>(*text));
        return *this;
    }
    Value& Header() { return Int(1).Int(6).Text("LAYOUT"); }
    Value& Leaf(std::int32_t columns, std::int32_t rows) { return Int(0).Int(0).Int(1).Int(columns).Int(rows); }
    Value& Cut(std::size_t count)
    {
        bytes.resize(bytes.size() - count);
        return *this;
    }
};

// The test's key removed before and after, so that every test starts without a stored value.
class SplitLayout : public edittoolstest::EditToolsScene {
protected:
    void SetUp() override { Profile::DeleteSubKey(L"Settings", L"Split layout test"); }
    void TearDown() override
    {
        EditToolsScene::TearDown();
        Profile::DeleteSubKey(L"Settings", L"Split layout test");
    }

    static std::vector<BYTE> Stored()
    {
        std::vector<BYTE> bytes;
        EXPECT_TRUE(Profile::ReadBinary(kKey, L"Layout", bytes));
        return bytes;
    }
    static void Store(const Value& value)
    {
        ASSERT_TRUE(Profile::WriteBinary(kKey, L"Layout", value.bytes.data(), static_cast<UINT>(value.bytes.size())));
    }
    // The failure ending: one new pane of one cell at the root, nothing else.
    void ExpectOneNewPane() const
    {
        EXPECT_EQ(DescribeTree(Area()), "P1x1");
        EXPECT_EQ(PaneCount(), 1);
        EXPECT_EQ(Area().GetMaximizedPaneId(), -1);
    }
};

namespace {

// The pane ids of the tree's leaves, in the order the tree holds them.
void CollectPaneIds(const CWorkingAreaWnd& area, std::int32_t id, std::vector<std::int32_t>& ids)
{
    if (!area.HasNode(id))
        return;
    const CWorkingAreaWnd::LayoutNode& node = area.GetNode(id);
    if (node.cells.empty()) {
        if (node.paneId != -1)
            ids.push_back(node.paneId);
        return;
    }
    for (const std::vector<std::int32_t>& row : node.cells)
        for (const std::int32_t cell : row)
            CollectPaneIds(area, cell, ids);
}

std::vector<std::int32_t> TreePaneIds(const CWorkingAreaWnd& area)
{
    std::vector<std::int32_t> ids;
    CollectPaneIds(area, area.GetRootNodeId(), ids);
    return ids;
}

}

TEST_F(SplitLayout, ASinglePaneOfTwoByThreeStoresThirtyFourBytes)
{
    MakeArea(404, 300);
    ASSERT_TRUE(OwnPane()->SetGrid(2, 3));
    EXPECT_TRUE(Area().SaveSplitLayout(kKey));
    const std::vector<BYTE> stored = Stored();
    EXPECT_EQ(stored.size(), 34U);
    EXPECT_EQ(stored, Value().Header().Leaf(2, 3).bytes);
}

TEST_F(SplitLayout, TwoColumnsStoreTheRootThenTheRightCellThenTheLeft)
{
    MakeArea(404, 300);
    MakeGrid({0.5}, {});
    const std::vector<CMultipleViewPane*> panes = edittoolstest::TreePanes(Area());
    ASSERT_EQ(panes.size(), 2U);
    ASSERT_TRUE(panes[1]->SetGrid(2, 2));
    // Pane ids are never given twice while panes live, and the area counts them up: the new
    // panes are told apart by id, as a freed pane's address may be handed out again.
    const std::vector<std::int32_t> oldIds = TreePaneIds(Area());
    ASSERT_EQ(oldIds.size(), 2U);
    EXPECT_TRUE(Area().SaveSplitLayout(kKey));
    EXPECT_EQ(Stored(), Value().Header().Int(1).Double(0.5).Int(0).Leaf(2, 2).Leaf(1, 1).bytes);

    // Read back (under the key with a trailing backslash, as a frame names it): the same shape
    // with new, empty panes.
    EXPECT_TRUE(Area().LoadSplitLayout(std::wstring(kKey) + L"\\"));
    EXPECT_EQ(DescribeTree(Area()), "S(0.5|)[P1x1 P2x2]");
    EXPECT_EQ(PaneCount(), 2);
    for (const std::int32_t id : TreePaneIds(Area()))
        EXPECT_TRUE(std::find(oldIds.begin(), oldIds.end(), id) == oldIds.end()) << "pane " << id;
    for (CMultipleViewPane* pane : edittoolstest::TreePanes(Area()))
        EXPECT_EQ(pane->GetSelectedView(), nullptr);
}

TEST_F(SplitLayout, TheReaderTakesGoodValuesAndGivesOnePaneForBadOnes)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double infinity = std::numeric_limits<double>::infinity();
    const Value twoColumns = Value().Header().Int(1).Double(0.5).Int(0).Leaf(2, 2).Leaf(1, 1);
    struct Case {
        const char* name;
        std::optional<Value> value; // none: no value stored
        bool result;
        std::string tree;
    };
    const Case cases[] = {
        {"two columns", twoColumns, true, "S(0.5|)[P1x1 P2x2]"},
        {"trailing bytes after the tree", Value(twoColumns).Int(7).Int(-1), true, "S(0.5|)[P1x1 P2x2]"},
        {"splits at 0 and 1 are inside the node",
         Value().Header().Int(2).Double(0.0).Double(1.0).Int(0).Leaf(1, 1).Leaf(1, 1).Leaf(1, 1), true,
         "S(0,1|)[P1x1 P1x1 P1x1]"},
        {"the largest grid", Value().Header().Leaf(32, 1), true, "P32x1"},
        {"a second node cut inside its row splits",
         Value().Header().Int(1).Double(0.5).Int(0).Int(0).Int(1).Double(0.5).Cut(4), false, "P1x1"},
        {"no value", std::nullopt, false, "P1x1"},
        {"shorter than the header", Value().Int(1).Int(6).Text("LAY"), false, "P1x1"},
        {"version 2", Value().Int(2).Int(6).Text("LAYOUT").Leaf(1, 1), false, "P1x1"},
        {"a tag with one letter changed", Value().Int(1).Int(6).Text("LAYOUS").Leaf(1, 1), false, "P1x1"},
        {"a tag length of 5", Value().Int(1).Int(5).Text("LAYOUT").Leaf(1, 1), false, "P1x1"},
        {"header alone", Value().Header(), false, "P1x1"},
        {"a leaf mark of 2", Value().Header().Int(0).Int(0).Int(2).Int(1).Int(1), false, "P1x1"},
        {"a leaf without its rows", Value().Header().Leaf(1, 1).Cut(4), false, "P1x1"},
        {"a negative count of column splits", Value().Header().Int(-1).Int(0).Int(1).Int(1).Int(1), false, "P1x1"},
        {"a negative count of row splits", Value().Header().Int(0).Int(-2).Int(1).Int(1).Int(1), false, "P1x1"},
        {"a count beyond the value", Value().Header().Int(0x7FFFFFFF).Double(0.5), false, "P1x1"},
        {"a split that is not a number", Value().Header().Int(1).Double(nan).Int(0).Leaf(1, 1).Leaf(1, 1), false,
         "P1x1"},
        {"an infinite split", Value().Header().Int(0).Int(1).Double(infinity).Leaf(1, 1).Leaf(1, 1), false, "P1x1"},
        {"a split below 0", Value().Header().Int(1).Double(-0.25).Int(0).Leaf(1, 1).Leaf(1, 1), false, "P1x1"},
        {"a split above 1", Value().Header().Int(1).Double(1.5).Int(0).Leaf(1, 1).Leaf(1, 1), false, "P1x1"},
        {"a grid of 0 columns", Value().Header().Leaf(0, 1), false, "P1x1"},
        {"a grid of -1 rows", Value().Header().Leaf(1, -1), false, "P1x1"},
        {"a grid of 33 columns", Value().Header().Leaf(33, 1), false, "P1x1"},
        {"a grid of 33 rows", Value().Header().Leaf(1, 33), false, "P1x1"},
        {"a bad grid in the last cell of a split", Value().Header().Int(1).Double(0.5).Int(0).Leaf(2, 2).Leaf(1, 40),
         false, "P1x1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MakeArea(404, 300);
        // The area starts from a shape of its own, which the value replaces.
        MakeGrid({0.3}, {0.6});
        if (c.value)
            Store(*c.value);
        EXPECT_EQ(Area().LoadSplitLayout(kKey), c.result);
        EXPECT_EQ(DescribeTree(Area()), c.tree);
        if (!c.result)
            ExpectOneNewPane();
        // The reader leaves the stored value as it was.
        std::vector<BYTE> stored;
        EXPECT_EQ(Profile::ReadBinary(kKey, L"Layout", stored), c.value.has_value());
        if (c.value) {
            EXPECT_EQ(stored, c.value->bytes);
        }
        TearDown();
    }
}

// Splits announce their cells before the cells' records follow: a value of a few kilobytes that
// announces 101 x 101 cells and ends after the splits fails without making those cells, and a
// value that holds exactly the records it announces is still read.
TEST_F(SplitLayout, CellsTheValueCannotHoldAreNotMade)
{
    Value hostile = Value().Header().Int(100);
    for (int i = 0; i < 100; ++i)
        hostile.Double(0.01 * i);
    hostile.Int(100);
    for (int i = 0; i < 100; ++i)
        hostile.Double(0.01 * i);
    hostile.Leaf(1, 1).Leaf(1, 1);
    MakeArea(404, 300);
    Store(hostile);
    const std::int32_t before = Area().NewNodeId();
    EXPECT_FALSE(Area().LoadSplitLayout(kKey));
    ExpectOneNewPane();
    EXPECT_LT(Area().NewNodeId() - before, 10);

    // Two by two cells and their four leaves, nothing after them.
    Store(Value().Header().Int(1).Double(0.5).Int(1).Double(0.5).Leaf(1, 1).Leaf(1, 1).Leaf(1, 1).Leaf(2, 1));
    EXPECT_TRUE(Area().LoadSplitLayout(kKey));
    EXPECT_EQ(DescribeTree(Area()), "S(0.5|0.5)[P2x1 P1x1 P1x1 P1x1]");
}

// A key the registry refuses (an empty level inside it) is reported as a failed write.
TEST_F(SplitLayout, AFailedWriteIsReported)
{
    MakeArea(404, 300);
    EXPECT_FALSE(Area().SaveSplitLayout(L"Settings\\\\Split layout test"));
    EXPECT_TRUE(Area().SaveSplitLayout(kKey));
}

// Forms the writer turns into ones the reader rebuilds: a split node of one cell is stored as its
// child, a cell without a node and a leaf without a pane as leaves of one cell.
TEST_F(SplitLayout, TreesOfOneCellNodesMissingCellsAndPanelessLeavesSurvive)
{
    MakeArea(404, 300);
    const std::int32_t root = Area().SetSplitNode({0.25, 0.5}, {}, -1);
    const std::vector<std::int32_t> cells = Area().GetNode(root).cells[0];
    // Left: a node of one cell holding a node of one cell holding the area's pane.
    const std::int32_t single = Area().SetSplitNode({}, {}, cells[0]);
    const std::int32_t inner = Area().SetSplitNode({}, {}, Area().GetNode(single).cells[0][0]);
    Area().AttachLeafNode(1, Area().GetNode(inner).cells[0][0]);
    ASSERT_TRUE(OwnPane()->SetGrid(3, 2));
    // Middle: a cell whose node is gone. Right: a leaf of no pane.
    Area().RemoveSubtree(cells[1], true);
    Area().SetLeafNode(-1, cells[2]);
    Area().SetRootNodeId(root);
    Area().RecalcLayout(false, false, true);
    ASSERT_EQ(DescribeTree(Area()), "S(0.25,0.5|)[S(|)[S(|)[P3x2]] - E]");

    EXPECT_TRUE(Area().SaveSplitLayout(kKey));
    EXPECT_TRUE(Area().LoadSplitLayout(kKey));
    EXPECT_EQ(DescribeTree(Area()), "S(0.25,0.5|)[P3x2 P1x1 P1x1]");

    // An area without a tree is stored as one pane.
    Area().SetRootNodeId(-1);
    EXPECT_TRUE(Area().SaveSplitLayout(kKey));
    EXPECT_EQ(Stored(), Value().Header().Leaf(1, 1).bytes);
    EXPECT_TRUE(Area().LoadSplitLayout(kKey));
    EXPECT_EQ(DescribeTree(Area()), "P1x1");
}

// Twenty edits of the tools, as clicks on their targets, with grids changed on the way: after
// every edit the stored and reloaded tree is the tree that was stored, and the next edit works
// on the reloaded one.
TEST_F(SplitLayout, EveryTreeOfAScriptedRunOfEditsSurvivesASaveAndALoad)
{
    MakeArea(800, 600);
    const std::int32_t tools[] = {6, 2, 7, 1, 3, 7, 5, 4, 7, 7, 2, 6, 7, 1, 7, 3, 7, 5, 7, 7};
    std::size_t removals = 0;
    for (std::size_t step = 0; step < std::size(tools); ++step) {
        SCOPED_TRACE(step);
        std::int32_t tool = tools[step];
        Area().HitTestEditTarget(POINT{-1, -1}, tool);
        if (tool == 7 && Area().GetEditTargets().empty()) {
            tool = 3;
            Area().HitTestEditTarget(POINT{-1, -1}, tool);
        }
        std::vector<CWorkingAreaWnd::EditTarget> targets;
        for (const CWorkingAreaWnd::EditTarget& target : Area().GetEditTargets()) {
            if (tool == 7 ||
                (target.targetRect.right > target.targetRect.left && target.targetRect.bottom > target.targetRect.top))
                targets.push_back(target);
        }
        ASSERT_FALSE(targets.empty());
        const CWorkingAreaWnd::EditTarget& chosen = targets[(step * 7) % targets.size()];
        const RECT& line = chosen.targetRect;
        // A point on the target: a cell's middle, or the edge line inside its hit rectangle.
        POINT click{(line.left + line.right) / 2, (line.top + line.bottom) / 2};
        if (chosen.side == 2)
            click.x = line.left - 1;
        else if (chosen.side == 8)
            click.y = line.top - 1;
        const CWorkingAreaWnd::EditTarget* hit = Area().HitTestEditTarget(click, tool);
        ASSERT_NE(hit, nullptr);
        const std::int32_t node = hit->nodeId;
        removals += tool == 7 ? 1U : 0U;
        Area().ApplyEditTool(tool, hit);
        // Grids of several sizes among the panes.
        if (step % 3 == 0 && Area().HasNode(node)) {
            std::vector<CMultipleViewPane*> panes;
            Area().GetPanesInLayoutOrder(panes);
            ASSERT_FALSE(panes.empty());
            ASSERT_TRUE(panes[step % panes.size()]->SetGrid(static_cast<std::int32_t>(step % 4) + 1,
                                                            static_cast<std::int32_t>(step % 3) + 1));
        }
        const std::string tree = DescribeTree(Area());
        std::vector<CMultipleViewPane*> panes;
        Area().GetPanesInLayoutOrder(panes);
        ASSERT_TRUE(Area().SaveSplitLayout(kKey));
        ASSERT_TRUE(Area().LoadSplitLayout(kKey));
        EXPECT_EQ(DescribeTree(Area()), tree);
        EXPECT_EQ(PaneCount(), static_cast<std::int32_t>(panes.size()));
    }
    EXPECT_GE(removals, 8U);
}

}

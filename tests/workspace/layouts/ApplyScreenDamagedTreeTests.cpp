// Screens read from files and protocols whose trees are damaged: a split node with fewer
// children than cells, splits outside 0 to 1 and far beyond, grids that are empty, negative or
// too large. Each builds what it can and leaves the rest empty.
#include "tests/workspace/layouts/ApplyScreenScene.h"
#include "workspace/panes/CMultipleViewPane.h"
#include "workspace/areas/CWorkingAreaWnd.h"
#include "workspace/layouts/Layouts.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace {

using applyscreentest::ApplyScreenScene;
using applyscreentest::Children;
using applyscreentest::Leaf;
using applyscreentest::ScreenOf;
using applyscreentest::Slot;
using applyscreentest::Split;

using SegmentPtr = std::unique_ptr<Layouts::SEGMENT>;

std::vector<double> Repeated(double value, std::size_t count)
{
    return std::vector<double>(count, value);
}

// The root is a factory, not a tree, because ScreenOf takes ownership of a move-only tree and the
// cases are const. Each run builds its own nodes.
struct DamagedSplitCase {
    const char* name;
    std::function<SegmentPtr()> root;
    // Expected inner boundaries only: the outer edge at 1.0 is not listed, so n columns give n - 1
    // entries and a single column gives an empty list. The row splits follow the same rule.
    std::vector<double> columnSplits;
    std::vector<double> rowSplits;
    // Leaves that get a pane. A cell whose child is null or missing is still in the grid but does
    // not count here.
    std::size_t panes;
};

TEST(ApplyScreenDamagedTree, SplitNodesBuildTheCellsTheyHaveChildrenFor)
{
    const DamagedSplitCase cases[] = {
        {"2 x 2 with three children: the fourth cell stays empty",
         [] {
             // The children fill the cells row by row: leaf 2 is top left, leaf 3 top right, leaf
             // 4 bottom left. The 0.5 values give the single inner boundary each way, and the
             // bottom right cell has no child.
             return Split(1, 2, 2, Children(Leaf(2, 1, 1, 0.5, 0.5), Leaf(3, 1, 1, 1.0, 0.5), Leaf(4, 1, 1, 0.5, 1.0)));
         },
         {0.5},
         {0.5},
         3},
        {"3 x 1 with one child: the missing boundary is the default edge",
         [] { return Split(1, 3, 1, Children(Leaf(2, 1, 1, 0.4))); },
         {0.4, 1.0},
         {},
         1},
        {"2 x 2 without children", [] { return Split(1, 2, 2, {}); }, {1.0}, {1.0}, 0},
        {"a null child", [] { return Split(1, 2, 1, Children(SegmentPtr{}, Leaf(3, 1, 1, 1.0))); }, {1.0}, {}, 1},
        {"splits below 0 and above 1 are clamped",
         [] { return Split(1, 3, 1, Children(Leaf(2, 1, 1, -0.5), Leaf(3, 1, 1, 7.0), Leaf(4, 1, 1))); },
         {0.0, 1.0},
         {},
         3},
        {"a split far past the pixel range",
         [] { return Split(1, 1, 2, Children(Leaf(2, 1, 1, 1.0, 1e300), Leaf(3, 1, 1, 1.0, -1e300))); },
         {},
         {1.0},
         2},
        {"a column count beyond the grid limit",
         [] { return Split(1, INT_MAX, 1, Children(Leaf(2, 1, 1, 0.5))); },
         [] {
             // The grid stops at 32 columns, so 31 boundaries are expected: 0.5 from the only
             // child, then 30 at the default edge 1.0.
             std::vector<double> splits{0.5};
             const std::vector<double> rest = Repeated(1.0, 30);
             splits.insert(splits.end(), rest.begin(), rest.end());
             return splits;
         }(),
         {},
         1},
        {"a negative column count is one column",
         [] { return Split(1, -3, 2, Children(Leaf(2, 1, 1, 1.0, 0.5), Leaf(3, 1, 1))); },
         {},
         {0.5},
         2},
        {"more rows than the grid limit",
         [] { return Split(1, 1, 40, Children(Leaf(2, 1, 1, 1.0, 0.5))); },
         {},
         [] {
             // Rows have the same limit: 40 are cut to 32, which again gives one boundary from the
             // child and 30 defaults.
             std::vector<double> splits{0.5};
             const std::vector<double> rest = Repeated(1.0, 30);
             splits.insert(splits.end(), rest.begin(), rest.end());
             return splits;
         }(),
         1},
    };
    for (const DamagedSplitCase& c : cases) {
        SCOPED_TRACE(c.name);
        ApplyScreenScene scene;
        ASSERT_TRUE(scene.created);
        const auto screen = ScreenOf(c.root());
        Layouts::PaneGroupTable table;

        // Damage in the tree is no failure: the call still returns true, even when no pane at all
        // is built.
        EXPECT_TRUE(scene.area.ApplyScreen(screen.get(), table, nullptr));

        const CWorkingAreaWnd::LayoutNode& root = scene.area.GetNode(scene.area.GetRootNodeId());
        EXPECT_EQ(root.columnSplits, c.columnSplits);
        EXPECT_EQ(root.rowSplits, c.rowSplits);
        // An assertion, since the loop below walks these rows. No row splits still means one row
        // of cells.
        ASSERT_EQ(root.cells.size(), c.rowSplits.size() + 1);
        std::size_t leaves = 0;
        for (const std::vector<std::int32_t>& row : root.cells) {
            EXPECT_EQ(row.size(), c.columnSplits.size() + 1);
            for (const std::int32_t cell : row) {
                EXPECT_TRUE(scene.area.HasNode(cell)); // every cell has its node, empty or a leaf
                // A pane id of -1 marks a node that is an empty cell.
                if (scene.area.GetNode(cell).paneId != -1)
                    ++leaves;
            }
        }
        EXPECT_EQ(leaves, c.panes);
        // The leaves are counted in the tree and the panes in the area's own list. If the two
        // differed, a pane would exist without a cell under the root.
        EXPECT_EQ(scene.Panes().size(), c.panes);
        // The placement of the panes over the clamped splits stays inside the area.
        for (CMultipleViewPane* pane : scene.Panes()) {
            // The window rectangle is in screen coordinates. They match the area's own here
            // because the scene creates it at 0, 0 with a width of 800.
            CRect rect;
            pane->GetWindowRect(&rect);
            EXPECT_GE(rect.left, 0);
            EXPECT_LE(rect.right, 800);
        }
    }
}

struct DamagedLeafCase {
    const char* name;
    std::vector<std::pair<std::int32_t, std::int32_t>> slots; // (column, row)
    std::int32_t columns;
    std::int32_t rows;
};

// The grid comes from the last slot as column + 1 by row + 1: (31, 0) gives 32 x 1 and is kept,
// while (39, 0) would give 40 columns and falls back to 1 x 1. A row of -3 falls back too, and
// INT_MAX has no valid int successor.
TEST(ApplyScreenDamagedTree, ALeafWhoseLastSlotGivesNoUsableGridGetsOneCell)
{
    const DamagedLeafCase cases[] = {
        {"40 columns", {{0, 0}, {39, 0}}, 1, 1},
        {"a negative row", {{0, -3}}, 1, 1},
        {"33 rows", {{0, 32}}, 1, 1},
        {"the largest column", {{INT_MAX, 0}}, 1, 1},
        {"the largest row and column", {{INT_MAX, INT_MAX}}, 1, 1},
        {"32 columns, the largest allowed", {{31, 0}}, 32, 1},
        {"fewer slots than cells", {{1, 1}}, 2, 2},
    };
    for (const DamagedLeafCase& c : cases) {
        SCOPED_TRACE(c.name);
        ApplyScreenScene scene;
        ASSERT_TRUE(scene.created);
        auto root = std::make_unique<Layouts::SEGMENT>();
        // The id is read back from the views below to tell which cells a slot has reached.
        root->id = 5;
        for (const auto& [column, row] : c.slots)
            root->views.push_back(Slot(column, row));
        const auto screen = ScreenOf(std::move(root));
        Layouts::PaneGroupTable table;

        EXPECT_TRUE(scene.area.ApplyScreen(screen.get(), table, nullptr));

        CMultipleViewPane* pane = screen->root->pane;
        ASSERT_NE(pane, nullptr);
        EXPECT_EQ(pane->GetColumns(), c.columns);
        EXPECT_EQ(pane->GetRows(), c.rows);
        // The slots there are reach their cells; the cells beyond them keep their views as made.
        ASSERT_NE(scene.ViewOf(pane, 0), nullptr);
        // Slots reach cells by their order in the list, not by their position: the single slot (1,
        // 1) of the 2 x 2 case lands in cell 0.
        EXPECT_EQ(scene.ViewOf(pane, 0)->GetLayoutSegmentId(), 5);
        if (c.columns * c.rows > 1) {
            ASSERT_NE(scene.ViewOf(pane, 1), nullptr);
            // A view that no slot has reached reports the segment id -1.
            EXPECT_EQ(scene.ViewOf(pane, 1)->GetLayoutSegmentId(), c.slots.size() > 1 ? 5 : -1);
        }
    }
}

}

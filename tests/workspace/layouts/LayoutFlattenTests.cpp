#include "workspace/layouts/Layouts.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <vector>

namespace {

using Layouts::LAYOUTINFO;
using Layouts::RelativeRect;
using Layouts::SCREEN;
using Layouts::SEGMENT;
using Layouts::VIEW;

std::unique_ptr<SEGMENT> FlattenPane(double splitX, double splitY)
{
    auto pane = std::make_unique<SEGMENT>();
    pane->splitX = splitX;
    pane->splitY = splitY;
    pane->views.push_back(std::make_unique<VIEW>(0, 0, 0, 17, 0, 0));
    return pane;
}

std::unique_ptr<SEGMENT> FlattenSplit(std::int32_t columns, std::int32_t rows, double splitX, double splitY,
                                      std::vector<std::unique_ptr<SEGMENT>> children)
{
    auto node = std::make_unique<SEGMENT>();
    node->columns = columns;
    node->rows = rows;
    node->splitX = splitX;
    node->splitY = splitY;
    node->children = std::move(children);
    return node;
}

template <typename... Nodes>
std::vector<std::unique_ptr<SEGMENT>> FlattenChildren(Nodes... nodes)
{
    std::vector<std::unique_ptr<SEGMENT>> children;
    (children.push_back(std::move(nodes)), ...);
    return children;
}

// Ids numbered from 1 breadth first, as the stored default layouts number them.
void FlattenNumberBreadthFirst(SEGMENT& root)
{
    std::int32_t counter = 0;
    std::vector<SEGMENT*> level{&root};
    while (!level.empty()) {
        std::vector<SEGMENT*> next;
        for (SEGMENT* node : level) {
            node->id = ++counter;
            for (const auto& child : node->children)
                next.push_back(child.get());
        }
        level = std::move(next);
    }
}

// "4x2 5S H": one column of two rows split at 0.7271, a pane above and below it two columns of
// two columns of panes.
std::unique_ptr<SEGMENT> FlattenFourByTwoFiveH()
{
    auto root = FlattenSplit(
        1, 2, 1.0, 1.0,
        FlattenChildren(
            FlattenPane(1.0, 0.7271),
            FlattenSplit(
                2, 1, 1.0, 1.0,
                FlattenChildren(
                    FlattenSplit(2, 1, 0.5, 1.0, FlattenChildren(FlattenPane(0.5, 1.0), FlattenPane(1.0, 1.0))),
                    FlattenSplit(2, 1, 1.0, 1.0, FlattenChildren(FlattenPane(0.5, 1.0), FlattenPane(1.0, 1.0)))))));
    FlattenNumberBreadthFirst(*root);
    return root;
}

// "2x2 4S": two rows of two panes at the uniform boundaries.
std::unique_ptr<SEGMENT> FlattenTwoByTwo()
{
    auto root = FlattenSplit(
        2, 2, 1.0, 1.0,
        FlattenChildren(FlattenPane(0.5, 0.5), FlattenPane(1.0, 0.5), FlattenPane(0.5, 1.0), FlattenPane(1.0, 1.0)));
    FlattenNumberBreadthFirst(*root);
    return root;
}

// A pane over the full height right of a column of two panes: the rows overlap.
std::unique_ptr<SEGMENT> FlattenTallRight()
{
    auto root = FlattenSplit(
        2, 1, 1.0, 1.0,
        FlattenChildren(FlattenSplit(1, 2, 0.5, 1.0, FlattenChildren(FlattenPane(1.0, 0.5), FlattenPane(1.0, 1.0))),
                        FlattenPane(1.0, 1.0)));
    FlattenNumberBreadthFirst(*root);
    return root;
}

// The same with the full-height pane on the left.
std::unique_ptr<SEGMENT> FlattenTallLeft()
{
    auto root = FlattenSplit(
        2, 1, 1.0, 1.0,
        FlattenChildren(FlattenPane(0.5, 1.0),
                        FlattenSplit(1, 2, 1.0, 1.0, FlattenChildren(FlattenPane(1.0, 0.5), FlattenPane(1.0, 1.0)))));
    FlattenNumberBreadthFirst(*root);
    return root;
}

struct FlatLeaf {
    std::int32_t id;
    RelativeRect rect;
    std::int32_t column, row;
};

TEST(LayoutFlatten, LeavesGetTheirRectanglesAndGridPositions)
{
    struct Case {
        const char* name;
        std::unique_ptr<SEGMENT> (*tree)();
        std::vector<FlatLeaf> leaves;
    };
    // Worked by hand: each child's right edge is its parent's left plus width times splitX; a
    // child whose right edge does not pass the one before opens a row under it.
    const Case cases[] = {
        {"4x2 5S H",
         FlattenFourByTwoFiveH,
         {
             {2, {0.0, 0.0, 1.0, 0.7271}, 0, 0},
             {6, {0.0, 0.7271, 0.25, 1.0}, 0, 1},
             {7, {0.25, 0.7271, 0.5, 1.0}, 1, 1},
             {8, {0.5, 0.7271, 0.75, 1.0}, 2, 1},
             {9, {0.75, 0.7271, 1.0, 1.0}, 3, 1},
         }},
        {"2x2 4S",
         FlattenTwoByTwo,
         {
             {2, {0.0, 0.0, 0.5, 0.5}, 0, 0},
             {3, {0.5, 0.0, 1.0, 0.5}, 1, 0},
             {4, {0.0, 0.5, 0.5, 1.0}, 0, 1},
             {5, {0.5, 0.5, 1.0, 1.0}, 1, 1},
         }},
        // Leaves side by side go by their left edges, so the full-height pane comes after the
        // lower left one; the row cursor never goes back, which puts it in row 1.
        {"full height on the right",
         FlattenTallRight,
         {
             {4, {0.0, 0.0, 0.5, 0.5}, 0, 0},
             {5, {0.0, 0.5, 0.5, 1.0}, 0, 1},
             {3, {0.5, 0.0, 1.0, 1.0}, 1, 1},
         }},
        {"full height on the left",
         FlattenTallLeft,
         {
             {2, {0.0, 0.0, 0.5, 1.0}, 0, 0},
             {4, {0.5, 0.0, 1.0, 0.5}, 1, 0},
             {5, {0.5, 0.5, 1.0, 1.0}, 1, 1},
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LAYOUTINFO layout;
        layout.screens.push_back(std::make_unique<SCREEN>(SCREEN::kMainFrameKind, 1, 1, 1.0, 1.0, c.tree()));
        layout.screens.push_back(std::make_unique<SCREEN>(SCREEN::kNoWorkingAreaKind, 2, 1, 1.0, 1.0, nullptr));
        const std::unique_ptr<LAYOUTINFO> flat = layout.Flatten();
        ASSERT_NE(flat, nullptr);
        ASSERT_EQ(flat->screens.size(), 1u);
        const SEGMENT& root = *flat->screens[0]->root;
        EXPECT_EQ(root.id, 0);
        EXPECT_TRUE(root.views.empty());
        ASSERT_EQ(root.children.size(), c.leaves.size());
        for (std::size_t index = 0; index < c.leaves.size(); ++index) {
            SCOPED_TRACE(index);
            const SEGMENT& leaf = *root.children[index];
            const FlatLeaf& expected = c.leaves[index];
            EXPECT_EQ(leaf.id, expected.id);
            EXPECT_DOUBLE_EQ(leaf.rect.left, expected.rect.left);
            EXPECT_DOUBLE_EQ(leaf.rect.top, expected.rect.top);
            EXPECT_DOUBLE_EQ(leaf.rect.right, expected.rect.right);
            EXPECT_DOUBLE_EQ(leaf.rect.bottom, expected.rect.bottom);
            EXPECT_EQ(leaf.splitX, leaf.rect.right);
            EXPECT_EQ(leaf.splitY, leaf.rect.bottom);
            EXPECT_EQ(leaf.columns, expected.column);
            EXPECT_EQ(leaf.rows, expected.row);
            EXPECT_TRUE(leaf.children.empty());
            EXPECT_EQ(leaf.views.size(), 1u);
        }
    }
}

TEST(LayoutFlatten, ScreensAreSortedPlacedOverTheWorkAreaAndKindTwoLeftOut)
{
    LAYOUTINFO layout;
    layout.name = L"Two screens";
    layout.AssignNewUid();
    layout.monitorConfigs.emplace_back();
    auto right = std::make_unique<SEGMENT>();
    right->id = 4;
    right->groupIndex = 3;
    right->groupPart = 1;
    right->groupExtra = 2;
    right->orientation = 5;
    right->stepMode1 = 0;
    right->paneId = 8;
    right->views.push_back(std::make_unique<VIEW>(0, 0, 1, 3, 6, 2));
    layout.screens.push_back(std::make_unique<SCREEN>(SCREEN::kExtraFrameKind, 2, 1, 0.5625, 1.0, std::move(right)));
    layout.screens.push_back(std::make_unique<SCREEN>(SCREEN::kNoWorkingAreaKind, 1, 2, 1.0, 1.0, nullptr));
    layout.screens.push_back(std::make_unique<SCREEN>(SCREEN::kMainFrameKind, 1, 1, 1.0, 0.75, FlattenTwoByTwo()));
    layout.screens[0]->left = 0.5;
    layout.screens[0]->width = 0.5;

    const std::unique_ptr<LAYOUTINFO> flat = layout.Flatten();
    ASSERT_NE(flat, nullptr);
    EXPECT_TRUE(flat->name.empty());
    EXPECT_EQ(flat->uid, nullptr);
    EXPECT_TRUE(flat->monitorConfigs.empty());
    ASSERT_EQ(flat->screens.size(), 2u);
    EXPECT_EQ(flat->screens[0]->kind, SCREEN::kMainFrameKind);
    EXPECT_EQ(flat->screens[0]->aspectY, 0.75);
    EXPECT_EQ(flat->screens[0]->root->children.size(), 4u);
    const SCREEN& second = *flat->screens[1];
    EXPECT_EQ(second.kind, SCREEN::kExtraFrameKind);
    EXPECT_EQ(second.monitorColumn, 2);
    EXPECT_EQ(second.monitorRow, 1);
    EXPECT_EQ(second.aspectX, 0.5625);
    EXPECT_EQ(second.left, 0.0);
    EXPECT_EQ(second.width, 1.0);

    // A root that is itself a pane becomes the one leaf: id and group index kept, the other
    // pane values back at their initial values, the views copied.
    ASSERT_EQ(second.root->children.size(), 1u);
    const SEGMENT& leaf = *second.root->children[0];
    EXPECT_EQ(leaf.id, 4);
    EXPECT_EQ(leaf.groupIndex, 3);
    EXPECT_EQ(leaf.groupPart, -1);
    EXPECT_EQ(leaf.groupExtra, -1);
    EXPECT_EQ(leaf.orientation, 17);
    EXPECT_EQ(leaf.stepMode1, 1);
    EXPECT_EQ(leaf.paneId, -1);
    EXPECT_EQ(leaf.rect, RelativeRect{});
    EXPECT_EQ(leaf.columns, 0);
    EXPECT_EQ(leaf.rows, 0);
    ASSERT_EQ(leaf.views.size(), 1u);
    EXPECT_NE(leaf.views[0].get(), layout.screens[0]->root->views[0].get());
    EXPECT_EQ(leaf.views[0]->pinned, 1);
    EXPECT_EQ(leaf.views[0]->contentKind, 6);
}

TEST(LayoutFlatten, AScreenWithoutTreeGetsAnEmptyRoot)
{
    LAYOUTINFO layout;
    layout.screens.push_back(std::make_unique<SCREEN>());
    const std::unique_ptr<LAYOUTINFO> flat = layout.Flatten();
    ASSERT_NE(flat, nullptr);
    ASSERT_EQ(flat->screens.size(), 1u);
    ASSERT_NE(flat->screens[0]->root, nullptr);
    EXPECT_TRUE(flat->screens[0]->root->children.empty());
}

}

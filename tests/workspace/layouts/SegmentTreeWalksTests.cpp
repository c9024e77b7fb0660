// The walks over a screen's tree of layout segments: the leaves in order and the rectangles of
// the nodes as fractions of the screen, over a nested tree worked by hand.
#include "workspace/layouts/Layouts.h"
#include "workspace/layouts/SegmentTreeWalks.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

std::unique_ptr<Layouts::SEGMENT> WalkNode(std::int32_t id, double splitX, double splitY, std::int32_t columns = 1,
                                           std::int32_t rows = 1)
{
    auto node = std::make_unique<Layouts::SEGMENT>();
    node->id = id;
    node->splitX = splitX;
    node->splitY = splitY;
    node->columns = columns;
    node->rows = rows;
    return node;
}

// A 2 x 2 root: leaves 2 (left, top), 4 (left, bottom), 5 (right, bottom), and 3 (right, top)
// split into two rows, leaves 6 and 7.
std::unique_ptr<Layouts::SEGMENT> WalkTree()
{
    auto root = WalkNode(1, 1.0, 1.0, 2, 2);
    auto upperRight = WalkNode(3, 1.0, 0.5, 1, 2);
    upperRight->children.push_back(WalkNode(6, 1.0, 0.4));
    upperRight->children.push_back(WalkNode(7, 1.0, 1.0));
    root->children.push_back(WalkNode(2, 0.25, 0.5));
    root->children.push_back(std::move(upperRight));
    root->children.push_back(WalkNode(4, 0.25, 1.0));
    root->children.push_back(WalkNode(5, 1.0, 1.0));
    return root;
}

void ExpectRect(const Layouts::SEGMENT& node, Layouts::RelativeRect expected)
{
    SCOPED_TRACE(node.id);
    EXPECT_DOUBLE_EQ(node.rect.left, expected.left);
    EXPECT_DOUBLE_EQ(node.rect.top, expected.top);
    EXPECT_DOUBLE_EQ(node.rect.right, expected.right);
    EXPECT_DOUBLE_EQ(node.rect.bottom, expected.bottom);
}

TEST(SegmentTreeWalks, LeavesComeDepthFirstInStoredOrderAndAreAppended)
{
    auto root = WalkTree();
    auto earlier = WalkNode(99, 1.0, 1.0);
    std::vector<Layouts::SEGMENT*> leaves{earlier.get()};

    CollectLeafSegments(root.get(), leaves);

    std::vector<std::int32_t> ids;
    for (const Layouts::SEGMENT* leaf : leaves)
        ids.push_back(leaf->id);
    EXPECT_EQ(ids, (std::vector<std::int32_t>{99, 2, 6, 7, 4, 5}));

    std::vector<Layouts::SEGMENT*> alone;
    CollectLeafSegments(earlier.get(), alone);
    EXPECT_EQ(alone, (std::vector<Layouts::SEGMENT*>{earlier.get()}));
    CollectLeafSegments(nullptr, alone);
    EXPECT_EQ(alone.size(), 1U);
}

TEST(SegmentTreeWalks, RectanglesOfANestedTree)
{
    auto root = WalkTree();

    ComputeSegmentRects(root.get());

    ExpectRect(*root, {0.0, 0.0, 1.0, 1.0});
    ExpectRect(*root->children[0], {0.0, 0.0, 0.25, 0.5});
    ExpectRect(*root->children[1], {0.25, 0.0, 1.0, 0.5});
    ExpectRect(*root->children[2], {0.0, 0.5, 0.25, 1.0});
    ExpectRect(*root->children[3], {0.25, 0.5, 1.0, 1.0});
    // Inside (0.25, 0, 1, 0.5): the lower boundary of the first row at 0.4 of 0.5.
    ExpectRect(*root->children[1]->children[0], {0.25, 0.0, 1.0, 0.2});
    ExpectRect(*root->children[1]->children[1], {0.25, 0.2, 1.0, 0.5});
}

TEST(SegmentTreeWalks, RectanglesStartFromTheNodesOwnAndStayInsideIt)
{
    // A subtree whose own rectangle is the right half; one split beyond the node is clamped.
    auto node = WalkNode(1, 1.0, 1.0, 3, 1);
    node->rect = {0.5, 0.0, 1.0, 1.0};
    node->children.push_back(WalkNode(2, -0.2, 1.0));
    node->children.push_back(WalkNode(3, 0.5, 1.0));
    node->children.push_back(WalkNode(4, 1.5, 1.0));

    ComputeSegmentRects(node.get());

    ExpectRect(*node->children[0], {0.5, 0.0, 0.5, 1.0});
    ExpectRect(*node->children[1], {0.5, 0.0, 0.75, 1.0});
    ExpectRect(*node->children[2], {0.75, 0.0, 1.0, 1.0});
}

TEST(SegmentTreeWalks, AOneByOneNodeLeavesItsChildrenAlone)
{
    auto node = WalkNode(1, 1.0, 1.0);
    node->children.push_back(WalkNode(2, 0.5, 0.5));
    node->children.front()->rect = {0.1, 0.2, 0.3, 0.4};

    ComputeSegmentRects(node.get());
    ComputeSegmentRects(nullptr);

    ExpectRect(*node->children.front(), {0.1, 0.2, 0.3, 0.4});
}

}

// The live wire's clicks: the cost grid holds the displayed grey values with its border copied,
// Backspace steps back one committed segment at a time to the tool's start, and a click at the
// first anchor closes the contour and hands it on.
#include "core/events/intrusive_ptr.h"
#include "frames/generic/ViewModes.h"
#include "imagedata/FrameData.h"
#include "imagedata/Graph.h"
#include "tests/views/contours/ContourScene.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

using namespace contourtest;

TEST_F(ContourScene, TheCostGridHoldsTheDisplayedGreyValuesWithItsBorderCopied)
{
    SetMode(frames::VM_ROI_SNAKE);
    ClickAndWait(POINT{100, 100});
    ASSERT_EQ(contours->CostGridWidth(), kPhantomSize);
    ASSERT_EQ(contours->CostGridHeight(), kPhantomSize);
    const std::vector<double>& grid = contours->CostGrid();
    const int columns = kPhantomSize + 2;
    ASSERT_EQ(grid.size(), static_cast<std::size_t>(columns) * (kPhantomSize + 2));
    const auto at = [&](int x, int y) { return grid[static_cast<std::size_t>(y) * columns + x]; };
    // The window shows every stored value as itself; 200 (top row, image column 64) stays 200.
    EXPECT_EQ(at(65, 1), 200.0);
    for (int y = 0; y < kPhantomSize; ++y)
        for (int x = 0; x < kPhantomSize; ++x)
            ASSERT_EQ(at(x + 1, y + 1), PhantomValue(x, y)) << x << "," << y;
    for (int y = 0; y < kPhantomSize + 2; ++y) {
        EXPECT_EQ(at(0, y), at(1, y)) << y;
        EXPECT_EQ(at(kPhantomSize + 1, y), at(kPhantomSize, y)) << y;
    }
    for (int x = 0; x < columns; ++x) {
        EXPECT_EQ(at(x, 0), at(x, 1)) << x;
        EXPECT_EQ(at(x, kPhantomSize + 1), at(x, kPhantomSize)) << x;
    }
    // The corners too, and the top border's copy of the 200 row.
    EXPECT_EQ(at(0, 0), 10.0);
    EXPECT_EQ(at(columns - 1, kPhantomSize + 1), 239.0);
    EXPECT_EQ(at(65, 0), 200.0);
}

TEST_F(ContourScene, BackspaceStepsTheLiveWireBackToTheStart)
{
    SetMode(frames::VM_ROI_SNAKE);
    // A first click outside the image is ignored.
    EXPECT_EQ(contours->CBitmapView::OnLiveWireClick(POINT{-20, 100}, 0), S_FALSE);
    EXPECT_EQ(contours->Contour().GetSize(), 0);

    std::vector<zolib::Polygon> afterClick;
    for (const POINT anchor : {POINT{100, 100}, POINT{300, 120}, POINT{320, 300}}) {
        // The move before the click shows the path the click commits.
        Move(POINT{anchor.x, anchor.y});
        ClickAndWait(anchor);
        EXPECT_EQ(Mode(), frames::VM_ROI_SNAKE);
        EXPECT_EQ(contours->Path().GetSize(), 0);
        afterClick.push_back(contours->Contour());
    }
    ASSERT_EQ(afterClick[0].GetSize(), 1);
    ASSERT_GT(afterClick[2].GetSize(), afterClick[1].GetSize());
    const auto same = [](const zolib::Polygon& a, const zolib::Polygon& b) {
        if (a.GetSize() != b.GetSize())
            return false;
        for (int i = 0; i < a.GetSize(); ++i)
            if (a.GetPoint(i).x != b.GetPoint(i).x || a.GetPoint(i).y != b.GetPoint(i).y)
                return false;
        return true;
    };

    Key(VK_BACK);
    EXPECT_TRUE(same(contours->Contour(), afterClick[1]));
    // The path goes on from where the wire was.
    EXPECT_EQ(contours->Path().GetSize(), 1);
    Key(VK_BACK);
    EXPECT_TRUE(same(contours->Contour(), afterClick[0]));
    Key(VK_BACK);
    EXPECT_EQ(contours->Contour().GetSize(), 0);
    EXPECT_EQ(contours->UndoSteps(), 0u);
    EXPECT_EQ(Mode(), frames::VM_ROI_SNAKE);
    // With nothing left the tool starts anew at the next click.
    ClickAndWait(POINT{200, 200});
    EXPECT_EQ(contours->Contour().GetSize(), 1);
}

TEST_F(ContourScene, BackspaceRightAfterTheFirstClickEmptiesTheContour)
{
    SetMode(frames::VM_ROI_SNAKE);
    ClickAndWait(POINT{100, 100});
    ASSERT_EQ(contours->Contour().GetSize(), 1);
    Key(VK_BACK);
    EXPECT_EQ(contours->Contour().GetSize(), 0);
    EXPECT_EQ(contours->Path().GetSize(), 0);
    EXPECT_EQ(Mode(), frames::VM_ROI_SNAKE);
    // Backspace in another tool is not the live wire's.
    SetMode(frames::VM_ROI_POLYGON);
    ClickAndWait(POINT{100, 100});
    Key(VK_BACK);
    EXPECT_EQ(contours->Contour().GetSize(), 1);
}

TEST_F(ContourScene, TheLiveWireClosesAtItsFirstAnchorAndHandsTheContourOn)
{
    SetMode(frames::VM_ROI_SNAKE);
    for (const POINT anchor : {POINT{100, 100}, POINT{300, 120}, POINT{320, 300}})
        ClickAndWait(anchor);
    // Each click committed the wire that led to it.
    const int committed = contours->Contour().GetSize();
    ASSERT_GE(committed, 3);
    // Held here, the first contour's graph keeps its address: a new one cannot take it.
    const utility::intrusive_ptr<ImageData::Graph> firstGraph(contours->LiveWireGraph());
    ASSERT_NE(firstGraph.get(), nullptr);
    // The wire follows the mouse from the last anchor.
    Move(POINT{150, 250});
    EXPECT_GT(contours->Path().GetSize(), 0);
    Move(POINT{102, 103});
    const int closing = contours->Path().GetSize();
    ASSERT_GT(closing, 0);
    ClickAndWait(POINT{102, 103});
    // The contour with the closing wire reaches the structure.
    ASSERT_EQ(handed.contours.size(), 1u);
    EXPECT_EQ(handed.contours.front().points, committed + closing);
    EXPECT_EQ(contours->Contour().GetSize(), 0);
    EXPECT_EQ(contours->UndoSteps(), 0u);
    // The next click starts a new contour on a grid made anew.
    ClickAndWait(POINT{200, 200});
    EXPECT_EQ(contours->Contour().GetSize(), 1);
    EXPECT_NE(contours->LiveWireGraph(), nullptr);
    EXPECT_NE(contours->LiveWireGraph(), firstGraph.get());
    EXPECT_EQ(contours->CostGridWidth(), kPhantomSize);
}

// Between clicks the wire follows the mouse over the real path finder: from an anchor on the
// phantom's edge between the bands of 31 and 250 (image column 80) to a point further down it,
// the path keeps to the edge.
TEST_F(ContourScene, BetweenClicksTheWireFollowsTheMouseAlongAnEdge)
{
    SetMode(frames::VM_ROI_SNAKE);
    const int edge = 80 * kViewPerPixel;
    ClickAndWait(POINT{edge, 40 * kViewPerPixel});
    ASSERT_EQ(Mode(), frames::VM_ROI_SNAKE);
    Move(POINT{edge + 1, 100 * kViewPerPixel});
    const zolib::Polygon& path = contours->Path();
    ASSERT_GT(path.GetSize(), 20);
    for (int i = 0; i < path.GetSize(); ++i) {
        const double x = path.GetPoint(i).x * kPhantomSize;
        EXPECT_LE(std::abs(x - 80.0), 1.0) << i << ": " << x << ", " << path.GetPoint(i).y * kPhantomSize;
    }
    // The path ends at the mouse, further down the edge.
    EXPECT_NEAR(path.GetPoint(path.GetSize() - 1).y * kPhantomSize, 100.0, 1.0);
}

// The cost grid and the wand read one grey byte a pixel, the 8-bit display values, also while
// the view itself shows extended grey in 32-bit colour.
TEST_F(ContourScene, TheToolsGraphsGiveOneGreyByteAPixel)
{
    ASSERT_EQ(contours->GetGraph(true)->GetOutputFrame().bitsPerPixel, 32);
    SetMode(frames::VM_ROI_SNAKE);
    ClickAndWait(POINT{100, 100});
    ASSERT_NE(contours->LiveWireGraph(), nullptr);
    EXPECT_EQ(contours->LiveWireGraph()->GetOutputFrame().bitsPerPixel, 8);
    Escape();
    SetMode(frames::VM_ROI_GROWING);
    Press(POINT{100, 100});
    ASSERT_NE(contours->WandGraph(), nullptr);
    EXPECT_EQ(contours->WandGraph()->GetOutputFrame().bitsPerPixel, 8);
    Release(POINT{100, 100});
}
}

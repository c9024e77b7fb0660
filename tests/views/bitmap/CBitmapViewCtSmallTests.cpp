// pydicom's CT_small.dcm drawn by the bitmap view's content routine straight into a memory DC:
// the graph's output frame at the zoom/pan stage's origin, seen through its display palette, on
// the background colour, without a pixel of difference.
#include "tests/platform/gdi/GdiTestSupport.h"
#include "tests/views/bitmap/CtSmallScene.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace bitmapviewtest;

TEST_F(CtSmallPaint, DrawContentBlitsTheOutputFrameOnTheBackground)
{
    MakeCtSmallView(600, 500, 0);
    ASSERT_FALSE(HasFatalFailure());
    gditest::MemorySurface surface(600, 500, RGB(1, 2, 3));
    CDC dc;
    dc.Attach(surface.Dc());
    EXPECT_EQ(view->DrawContent(&dc, 1), S_OK);
    dc.Detach();
    // Fit mode: the 128 x 128 frame at one view pixel per image pixel, centred.
    EXPECT_EQ(view->bitmapRect.left, 236);
    EXPECT_EQ(view->bitmapRect.top, 186);
    EXPECT_EQ(view->bitmapRect.right, 364);
    EXPECT_EQ(view->bitmapRect.bottom, 314);
    const ExpectedPicture picture = PictureOf(*view, *view->GetGraph(false), 600, 500);
    int differing = 0;
    std::string first;
    for (int y = 0; y < 500; ++y)
        for (int x = 0; x < 600; ++x)
            if (surface.At(x, y) != picture.At(x, y) && differing++ == 0)
                first = std::to_string(x) + ", " + std::to_string(y);
    EXPECT_EQ(differing, 0) << "first at " << first;
    // The window spreads the frame over many grey levels.
    std::vector<bool> seen(1 << 24, false);
    int colours = 0;
    for (int y = 186; y < 314; ++y)
        for (int x = 236; x < 364; ++x)
            if (!seen[surface.At(x, y)]) {
                seen[surface.At(x, y)] = true;
                ++colours;
            }
    EXPECT_GT(colours, 100);
}

// A bitmap view whose bitmap cannot be drawn ends its content with a failure and draws nothing
// after it.
TEST_F(CtSmallPaint, AFailingBitmapEndsTheContent)
{
    MakeCtSmallView(200, 100, 0);
    ASSERT_FALSE(HasFatalFailure());
    view->SetSource(nullptr);
    view->ownedGraph = nullptr;
    view->ForgetGraph();
    view->cursor = CBitmapView::PointSelectionCursor{1, POINT{50, 50}, 0};
    gditest::MemorySurface surface(200, 100, RGB(1, 2, 3));
    CDC dc;
    dc.Attach(surface.Dc());
    EXPECT_EQ(view->DrawContent(&dc, 1), E_FAIL);
    dc.Detach();
    EXPECT_FALSE(view->IsCursorDrawn());
}

}

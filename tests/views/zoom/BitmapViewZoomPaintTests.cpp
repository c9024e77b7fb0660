// pydicom's CT_small.dcm zoomed to a rectangle in a 512 x 512 bitmap view: the window and its
// screenshot show, pixel for pixel, the graph's output through its palette at the new bitmap
// position, and the rectangle's centre is the client's.
#include "tests/TestProgramPaths.h"
#include "tests/views/bitmap/CtSmallScene.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

using namespace bitmapviewtest;
using Vector = ImageData::Graph::Vector;

TEST_F(CtSmallPaint, AZoomToARectangleShowsTheZoomedOutputAtItsNewPlace)
{
    ShowView(512, 512, 0);
    ASSERT_FALSE(HasFatalFailure());
    ImageData::Graph& graph = *view->GetGraph(false);
    // Fit mode first: the 128 x 128 frame in the middle.
    ASSERT_TRUE(graph.IsFitMode());
    const RECT band{200, 230, 300, 280};
    const Vector underCentre = graph.ViewToNormalized(Vector{250, 255}, false, false);

    view->ZoomToRect(band);
    EXPECT_FALSE(graph.IsFitMode());
    // The band grows to 100 x 100, a 100 / 128 part of the image: zoom 1.28 of the fitted image.
    EXPECT_NEAR(graph.GetZoom(), 1.28, 1e-9);
    const Vector centre = graph.NormalizedToView(underCentre, false, false);
    EXPECT_NEAR(centre.x, 256, 1.0);
    EXPECT_NEAR(centre.y, 256, 1.0);

    view->Invalidate(FALSE);
    ::UpdateWindow(view->m_hWnd);
    // 1.28 x 512 = 655 view pixels: the frame covers the whole client.
    EXPECT_LE(view->bitmapRect.left, 0);
    EXPECT_LE(view->bitmapRect.top, 0);
    const ExpectedPicture picture = PictureOf(*view, graph, 512, 512);
    std::string first;
    EXPECT_EQ(CountDifferences(*m_screen, view->m_hWnd, picture, first), 0) << "first at " << first;
    const std::filesystem::path file = qvtest::BesideThisProgram("views-zoom-ct-small-zoom-to-rect.png");
    std::string error;
    ASSERT_TRUE(m_screen->SaveWindowScreenshot(view->m_hWnd, file, error)) << error;
    EXPECT_EQ(CountDifferences(file, picture, error), 0) << error;
}

}

// The cube over a real volume: twenty axial copies of pydicom's CT_small, 2 mm apart, written,
// filed and loaded at test time, shown in a section view whose section the test answers.
#include "tests/views/drawers/CrossReferenceScene.h"
#include "tests/views/drawers/cube/CubeScene.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace cubectsmalltest {

using cubetest::IsSectionFill;
using cubetest::kBoxPixel;
using cubetest::kSectionPixel;

class CubeOverCtSmall : public crossreferencetest::CrossReferenceScene {};

TEST_F(CubeOverCtSmall, TheSectionThroughTheMiddleSliceCutsTheSeriesBox)
{
    const std::vector<bridgetest::ImagePtr> images = WriteSeries(20, 101, &AxialSlice);
    ASSERT_EQ(images.size(), 20U);
    cubetest::ShowingView view;
    view.series = utility::downcast<odm::SeriesBase_C>(images.front()->GetSeries());
    ASSERT_TRUE(view.series);

    // The box: CT_small's 128 pixels of 0.661468 mm from half a pixel before the first pixel's
    // centre, from the first slice's z to the last one's. The object model's patient frame turns
    // the files' x and y round.
    const double firstColumn = -158.135803 - kPixelSpacing / 2;
    const double firstRow = -179.035797 - kPixelSpacing / 2;
    const double left = -(firstColumn + kPixels * kPixelSpacing);
    const double right = -firstColumn;
    const double front = -(firstRow + kPixels * kPixelSpacing);
    const double back = -firstRow;
    const double bottom = -75.699997;
    const double top = bottom + 2 * 19;
    const double middle = bottom + 2 * 10;

    cubetest::TestSections sections;
    sections.plane = {0, 0, 1, -middle};
    const auto answers = views::OverrideSectionServices(sections);
    views::CIntersectedCubeDrawer drawer;
    ASSERT_TRUE(drawer.Attach(&view));
    // Projected 127 wide and 80.3 high: the width of the 147 pixel cell's inner 127 pixels is
    // filled, at a scale just under 1.
    drawertest::PixelTarget target(147, 120);
    drawer.DrawAt(&target.dc, RECT{0, 0, 147, 120});
    drawertest::SaveWhenAsked(target, "intersected-cube-ct-small.png");
    EXPECT_TRUE(drawer.Detach());

    const auto corners = drawer.GetCorners();
    EXPECT_NEAR(corners[0].x, left, 1e-4);
    EXPECT_NEAR(corners[0].y, front, 1e-4);
    EXPECT_NEAR(corners[0].z, bottom, 1e-4);
    EXPECT_NEAR(corners[6].x, right, 1e-4);
    EXPECT_NEAR(corners[6].y, back, 1e-4);
    EXPECT_NEAR(corners[6].z, top, 1e-4);
    // The section crosses the four vertical edges, which mirroring in x maps onto each other.
    const auto points = drawer.GetSectionPoints();
    ASSERT_EQ(points.size(), 4U);
    const double expected[4][2] = {{right, back}, {left, back}, {left, front}, {right, front}};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_NEAR(points[i].x, expected[i][0], 1e-4) << i;
        EXPECT_NEAR(points[i].y, expected[i][1], 1e-4) << i;
        EXPECT_NEAR(points[i].z, middle, 1e-4) << i;
    }

    // The section's parallelogram runs from about (52, 28) and (137, 28) on the front edge to
    // (95, 70) and (10, 70) at the back.
    EXPECT_TRUE(IsSectionFill(target.At(73, 49)));
    EXPECT_TRUE(IsSectionFill(target.At(110, 33)));
    EXPECT_TRUE(IsSectionFill(target.At(35, 65)));
    EXPECT_NE(target.At(73, 85), kSectionPixel);
    EXPECT_GT(target.CountOf(kBoxPixel), 300);
    EXPECT_GT(target.CountOf(kSectionPixel), 100);
}

}

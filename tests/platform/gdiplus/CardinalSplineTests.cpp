// Cardinal splines: the Bézier conversion and the curves drawn with it.
#include "platform/gdiplus/CardinalSpline.h"
#include "platform/gdiplus/GdiplusFlat.h"
#include "tests/platform/gdiplus/GdiplusTestSupport.h"

#include <vector>

namespace {

using platform::gdiplus::FigurePoint;

TEST(GdiplusCardinalSpline, ControlPointsFollowTheNeighbours)
{
    // Through (0, 0), (50, 50), (100, 0) at 0.5: the first segment's inner points are
    // (0, 0) + (1/6)(50, 50) and (50, 50) - (1/6)(100, 0); the open ends are their own
    // neighbours.
    const std::vector<FigurePoint> beziers = platform::gdiplus::CardinalBeziers({{0, 0}, {50, 50}, {100, 0}}, 0.5, false);
    const std::vector<FigurePoint> expected = {{0, 0},  {50.0 / 6, 50.0 / 6},  {50 - 100.0 / 6, 50}, {50, 50},
                                               {50 + 100.0 / 6, 50}, {100 - 50.0 / 6, 50.0 / 6}, {100, 0}};
    ASSERT_EQ(beziers.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(beziers[i].x, expected[i].x, 1e-9);
        EXPECT_NEAR(beziers[i].y, expected[i].y, 1e-9);
    }
    // Closed, the square's corners wrap around: (0, 0)'s neighbours are (0, 10) and (10, 0).
    const std::vector<FigurePoint> closed =
        platform::gdiplus::CardinalBeziers({{0, 0}, {10, 0}, {10, 10}, {0, 10}}, 0.5, true);
    ASSERT_EQ(closed.size(), 13u);
    EXPECT_NEAR(closed[1].x, 10.0 / 6, 1e-9);
    EXPECT_NEAR(closed[1].y, -10.0 / 6, 1e-9);
    EXPECT_NEAR(closed[12].x, 0, 1e-9);
    EXPECT_NEAR(closed[12].y, 0, 1e-9);
}

class GdiplusCurves : public gdiplustest::Started {};


TEST_F(GdiplusCurves, TensionZeroInksThePolyline)
{
    const GpPointF points[] = {{5, 5}, {40, 30}, {70, 8}, {90, 50}};
    gditest::MemorySurface curve(100, 60), lines(100, 60);
    {
        gdiplustest::GraphicsOn graphics(curve.Dc());
        gdiplustest::PenOf pen(gdiplustest::kBlackArgb);
        EXPECT_EQ(GdipDrawCurve2(graphics.get(), pen.get(), points, 4, 0), Gdiplus::Ok);
    }
    {
        gdiplustest::GraphicsOn graphics(lines.Dc());
        gdiplustest::PenOf pen(gdiplustest::kBlackArgb);
        EXPECT_EQ(GdipDrawLines(graphics.get(), pen.get(), points, 4), Gdiplus::Ok);
    }
    EXPECT_GT(lines.Count(gditest::kBlack), 100);
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 100; ++x)
            ASSERT_EQ(curve.At(x, y), lines.At(x, y)) << "pixel (" << x << ", " << y << ")";
}

TEST_F(GdiplusCurves, DefaultTensionPassesThroughThePointsAndTheWorkedMidpoint)
{
    gditest::MemorySurface surface(110, 60);
    gdiplustest::GraphicsOn graphics(surface.Dc());
    gdiplustest::PenOf pen(gdiplustest::kBlackArgb);
    const GpPointF points[] = {{0, 0}, {50, 50}, {100, 0}};
    EXPECT_EQ(GdipDrawCurve(graphics.get(), pen.get(), points, 3), Gdiplus::Ok);
    gdiplustest::SavePicture(surface, "curve");
    // The first segment's midpoint: (P0 + 3 c1 + 3 c2 + P1) / 8 = (21.875, 28.125).
    EXPECT_EQ(surface.At(22, 28), gditest::kBlack);
    EXPECT_EQ(surface.At(50, 50), gditest::kBlack);
    EXPECT_EQ(surface.At(78, 28), gditest::kBlack);
    // The polygon's corner would be (50, 50) too, but its sides pass (25, 25).
    EXPECT_EQ(surface.At(25, 25), gditest::kWhite);
}

TEST_F(GdiplusCurves, ClosedCurveThroughASquaresCornersIsSymmetric)
{
    gditest::MemorySurface surface(101, 101);
    gdiplustest::GraphicsOn graphics(surface.Dc());
    gdiplustest::PenOf pen(gdiplustest::kBlackArgb, 2);
    const GpPoint corners[] = {{20, 20}, {80, 20}, {80, 80}, {20, 80}};
    EXPECT_EQ(GdipDrawClosedCurveI(graphics.get(), pen.get(), corners, 4), Gdiplus::Ok);
    gdiplustest::SavePicture(surface, "closed curve");
    // The top side's inner control points are (20, 20) + (1/6)(60, -60) = (30, 10) and
    // (80, 20) - (1/6)(60, 60) = (70, 10): the curve passes (50, 12.5) at mid-side, and at a
    // quarter (27 P0 + 27 c1 + 9 c2 + P1) / 64 = (32.19, 14.38). Each probe is mirrored about
    // both axes and the diagonal.
    struct Probe {
        int x;
        int y;
        COLORREF expected;
    };
    const Probe probes[] = {{50, 12, gditest::kBlack}, {50, 13, gditest::kBlack}, {50, 15, gditest::kWhite},
                            {50, 10, gditest::kWhite}, {32, 14, gditest::kBlack}, {20, 20, gditest::kBlack},
                            {50, 50, gditest::kWhite}, {25, 25, gditest::kWhite}};
    for (const Probe& p : probes) {
        for (const bool diagonal : {false, true}) {
            const int x = diagonal ? p.y : p.x;
            const int y = diagonal ? p.x : p.y;
            // A centre at 12.5 or 87.5 mirrors pixel 12 to 88 and 13 to 87.
            for (const POINT q : {POINT{x, y}, POINT{100 - x, y}, POINT{x, 100 - y}, POINT{100 - x, 100 - y}}) {
                SCOPED_TRACE(testing::Message() << "pixel (" << q.x << ", " << q.y << ")");
                EXPECT_EQ(surface.At(q.x, q.y), p.expected);
            }
        }
    }
}

}

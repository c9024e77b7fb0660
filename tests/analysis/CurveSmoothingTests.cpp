// Smoothed polylines of the analysis graphs: the cubic of a segment worked by hand, and the
// invariants of the resampling (input points kept, no overshoot, straight runs thinned).
#include "analysis/CurveSmoothing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

namespace {

using Gdiplus::PointF;

constexpr unsigned kStep = 4;
constexpr double kTolerance = 1.2;

// Where each input point stands in the output; fails the test when one is missing or out of
// order.
std::vector<std::size_t> InputPositions(const std::vector<PointF>& input, const std::vector<PointF>& output)
{
    std::vector<std::size_t> positions;
    std::size_t from = 0;
    for (const PointF& point : input) {
        const auto found = std::find_if(output.begin() + static_cast<std::ptrdiff_t>(from), output.end(),
                                        [&](const PointF& p) { return p.X == point.X && p.Y == point.Y; });
        EXPECT_NE(found, output.end()) << "input point (" << point.X << ", " << point.Y << ") missing";
        if (found == output.end())
            return positions;
        from = static_cast<std::size_t>(found - output.begin());
        positions.push_back(from);
        ++from;
    }
    return positions;
}

void ExpectPoints(const std::vector<PointF>& actual, const std::vector<PointF>& expected)
{
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_FLOAT_EQ(actual[i].X, expected[i].X);
        EXPECT_FLOAT_EQ(actual[i].Y, expected[i].Y);
    }
}

// Every point inserted between two input points (at `positions` in the output) lies strictly
// between their x and no lower or higher than their heights.
void ExpectInsertedPointsWithinTheirSegments(const std::vector<PointF>& input, const std::vector<PointF>& output,
                                             const std::vector<std::size_t>& positions)
{
    for (std::size_t i = 0; i + 1 < input.size() && i + 1 < positions.size(); ++i) {
        const PointF& from = input[i];
        const PointF& to = input[i + 1];
        for (std::size_t k = positions[i] + 1; k < positions[i + 1]; ++k) {
            SCOPED_TRACE(testing::Message() << "segment " << i << ", output point " << k);
            EXPECT_GE(output[k].Y, std::min(from.Y, to.Y));
            EXPECT_LE(output[k].Y, std::max(from.Y, to.Y));
            EXPECT_GT(output[k].X, std::min(from.X, to.X));
            EXPECT_LT(output[k].X, std::max(from.X, to.X));
        }
    }
}

// A peak: (0, 0) up to (10, 10) and down to (20, 0). With the phantoms (-10, -10) and (30, -10)
// the first segment starts with the slope of its neighbours' harmonic mean, 1, and ends flat at
// the peak: y = x + 0.1 x^2 - 0.01 x^3; the second mirrors it: y = -20 + 7 x - 0.5 x^2 + 0.01 x^3.
const std::vector<PointF> kPeak{{0.0f, 0.0f}, {10.0f, 10.0f}, {20.0f, 0.0f}};

TEST(CurveSmoothing, TheCubicOfASegmentIsFlatAtAPeakAndFollowsItsNeighboursElsewhere)
{
    struct Case {
        const char* name;
        PointF p0, p1, p2, p3;
        double a, b, c, d, dx, startX, minimumY, maximumY;
    };
    const Case cases[] = {
        {"rising to the peak", {-10, -10}, {0, 0}, {10, 10}, {20, 0}, 0.0, 1.0, 0.1, -0.01, 10.0, 0.0, 0.0, 10.0},
        {"falling from the peak", {0, 0}, {10, 10}, {20, 0}, {30, -10}, -20.0, 7.0, -0.5, 0.01, 10.0, 10.0, 0.0, 10.0},
        // Flat neighbours on both sides: both end slopes 0, the smooth step 3 s^2 - 2 s^3.
        {"between two flat runs", {-10, 0}, {0, 0}, {10, 10}, {20, 10}, 0.0, 0.0, 0.3, -0.02, 10.0, 0.0, 0.0, 10.0},
        // A flat segment stays flat.
        {"flat", {0, 3}, {10, 5}, {20, 5}, {30, 7}, 5.0, 0.0, 0.0, 0.0, 10.0, 10.0, 5.0, 5.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const CubicSegment segment = FitConstrainedCubic(c.p0, c.p1, c.p2, c.p3);
        EXPECT_NEAR(segment.a, c.a, 1e-12);
        EXPECT_NEAR(segment.b, c.b, 1e-12);
        EXPECT_NEAR(segment.c, c.c, 1e-12);
        EXPECT_NEAR(segment.d, c.d, 1e-12);
        EXPECT_EQ(segment.dx, c.dx);
        EXPECT_EQ(segment.startX, c.startX);
        EXPECT_EQ(segment.minimumY, c.minimumY);
        EXPECT_EQ(segment.maximumY, c.maximumY);
    }
    // A vertical segment keeps its extent 0 but still gets finite coefficients.
    const CubicSegment vertical = FitConstrainedCubic({0, 0}, {5, 0}, {5, 10}, {10, 20});
    EXPECT_EQ(vertical.dx, 0.0);
    EXPECT_TRUE(std::isfinite(vertical.a) && std::isfinite(vertical.d));
}

TEST(CurveSmoothing, APeakWorkedByHand)
{
    // Each segment is 14.14 pixels long: ceil(14.14) / 4 = 3 points, at x = 2.5, 5, 7.5 and
    // 12.5, 15, 17.5. Without a tolerance all of them stay.
    std::vector<PointF> output;
    SmoothCurve(kPeak.data(), kPeak.size(), kStep, 0.0, output);
    ExpectPoints(output, {{0, 0},
                          {2.5f, 2.96875f},
                          {5, 6.25f},
                          {7.5f, 8.90625f},
                          {10, 10},
                          {12.5f, 8.90625f},
                          {15, 6.25f},
                          {17.5f, 2.96875f},
                          {20, 0}});

    // With the graphs' tolerance, (5, 6.25) lies 0.2 pixels off the line (0, 0) -> (2.5, 2.97)
    // continued, and (7.5, 8.91) on it: both go. Past the peak the line turns: (12.5, 8.91) and
    // (15, 6.25) stay, (17.5, 2.97) is 0.43 pixels off the continuation and goes.
    SmoothCurve(kPeak.data(), kPeak.size(), kStep, kTolerance, output);
    ExpectPoints(output, {{0, 0}, {2.5f, 2.96875f}, {10, 10}, {12.5f, 8.90625f}, {15, 6.25f}, {20, 0}});
}

TEST(CurveSmoothing, FewPointsOrAStepOfZeroGiveTheInput)
{
    const std::vector<PointF> two{{0, 0}, {100, 50}};
    const std::vector<PointF> many{{0, 0}, {40, 30}, {80, 0}, {120, 60}};
    struct Case {
        const char* name;
        const std::vector<PointF>& input;
        std::size_t count;
        unsigned step;
    };
    const Case cases[] = {
        {"no point", two, 0, kStep},
        {"one point", two, 1, kStep},
        {"two points", two, 2, kStep},
        {"a step of 0", many, many.size(), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<PointF> output{{7, 7}, {8, 8}, {9, 9}};
        SmoothCurve(c.input.data(), c.count, c.step, kTolerance, output);
        ExpectPoints(output,
                     std::vector<PointF>(c.input.begin(), c.input.begin() + static_cast<std::ptrdiff_t>(c.count)));
    }
}

TEST(CurveSmoothing, SegmentsUnderTwoPixelsInXOrYGetNoPoints)
{
    // 1 pixel wide, then 1 pixel high, then a long segment with 7 points (ceil(27.6) / 4).
    const std::vector<PointF> input{{0, 0}, {1, 30}, {40, 31}, {60, 50}};
    std::vector<PointF> output;
    SmoothCurve(input.data(), input.size(), kStep, 0.0, output);
    const std::vector<std::size_t> positions = InputPositions(input, output);
    ASSERT_EQ(positions.size(), input.size());
    EXPECT_EQ(positions[1], 1u);
    EXPECT_EQ(positions[2], 2u);
    EXPECT_EQ(positions[3], 10u);
    EXPECT_EQ(output.size(), 11u);
}

TEST(CurveSmoothing, InsertedPointsStayBetweenTheirSegmentsEndHeights)
{
    // Rises and falls of every size, with sharp peaks and dips.
    const std::vector<PointF> input{{0, 100},  {10, 20},  {30, 180}, {34, 175},  {60, 0},
                                    {90, 200}, {95, 100}, {130, 90}, {170, 300}, {200, 10}};
    for (const double tolerance : {0.0, kTolerance}) {
        SCOPED_TRACE(tolerance);
        std::vector<PointF> output;
        SmoothCurve(input.data(), input.size(), kStep, tolerance, output);
        const std::vector<std::size_t> positions = InputPositions(input, output);
        ASSERT_EQ(positions.size(), input.size());
        EXPECT_EQ(positions.front(), 0u);
        EXPECT_EQ(positions.back(), output.size() - 1);
        ExpectInsertedPointsWithinTheirSegments(input, output, positions);
        if (tolerance == 0.0) {
            EXPECT_GT(output.size(), input.size() + 40);
        }
    }
}

TEST(CurveSmoothing, AnOvershootIsCutAtTheEndHeightsWhenANeighbourRunsBackInX)
{
    // (10, -11) before (0, 0) runs back in x: the slope at (0, 0) becomes 2 / (10/10 - 10/11) = 22,
    // and the cubic of (0, 0) -> (10, 10), y = 22 x - 4.2 x^2 + 0.21 x^3, rises to 32.03 at
    // x = 2.5, 31.25 at 5 and 17.34 at 7.5: all three are cut to the segment's top, 10.
    const std::vector<PointF> input{{10, -11}, {0, 0}, {10, 10}, {20, 20}};
    std::vector<PointF> output;
    SmoothCurve(input.data(), input.size(), kStep, 0.0, output);
    const std::vector<std::size_t> positions = InputPositions(input, output);
    ASSERT_EQ(positions.size(), input.size());
    ASSERT_EQ(positions[2] - positions[1], 4u);
    ExpectPoints({output.begin() + static_cast<std::ptrdiff_t>(positions[1]) + 1,
                  output.begin() + static_cast<std::ptrdiff_t>(positions[2])},
                 {{2.5f, 10}, {5, 10}, {7.5f, 10}});
    ExpectInsertedPointsWithinTheirSegments(input, output, positions);
}

TEST(CurveSmoothing, AStraightRunKeepsOnlyTheFirstInsertedPoint)
{
    const std::vector<PointF> input{{0, 0}, {10, 10}, {20, 20}, {30, 30}, {50, 50}};
    std::vector<PointF> output;
    SmoothCurve(input.data(), input.size(), kStep, kTolerance, output);
    ExpectPoints(output, {{0, 0}, {2.5f, 2.5f}, {10, 10}, {20, 20}, {30, 30}, {50, 50}});
}

}

// The live wire: the straight segment where there is nothing to pull by, the closing path that
// runs up to the contour's first point, the chunks of a long path, the growth of the working arrays,
// and a wire that snaps onto a step edge.
#include "tests/views/livewire/LiveWirePhantoms.h"
#include "views/bitmap/CLiveWire.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace livewiretest {
namespace {

// A point of a w x h grid in normalised coordinates, from pixel coordinates.
zolib::Point2 At(const CostGrid& grid, double x, double y)
{
    return zolib::Point2(x / grid.Width(), y / grid.Height());
}

zolib::Polygon ContourOf(const std::vector<zolib::Point2>& points)
{
    zolib::Polygon contour;
    for (const zolib::Point2& point : points)
        contour.AddPoint(point);
    return contour;
}

// The path's points in pixels.
std::vector<zolib::Point2> Pixels(const CostGrid& grid, const zolib::Polygon& path)
{
    std::vector<zolib::Point2> pixels;
    for (const zolib::Point2& point : path.GetPoints())
        pixels.emplace_back(point.x * grid.Width(), point.y * grid.Height());
    return pixels;
}

TEST(CLiveWire, ATargetCloserThanThreePixelsGivesExactlyTheTwoPoints)
{
    const CostGrid grid = VerticalStep(64, 64, 32);
    CLiveWire wire;
    grid.GiveTo(wire);
    struct Case {
        const char* name;
        double dx;
        double dy;
    };
    const Case cases[] = {
        {"the same point", 0.0, 0.0}, {"2.9 pixels across the edge", 2.9, 0.0}, {"diagonal, 2.83", 2.0, 2.0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const zolib::Point2 last = At(grid, 30.5, 20.0);
        const zolib::Point2 target = At(grid, 30.5 + c.dx, 20.0 + c.dy);
        const zolib::Polygon path = wire.FindPath(target, ContourOf({At(grid, 10.0, 10.0), last}), false);
        ASSERT_EQ(path.GetSize(), 2);
        EXPECT_DOUBLE_EQ(path.GetPoints()[0].x, last.x);
        EXPECT_DOUBLE_EQ(path.GetPoints()[0].y, last.y);
        EXPECT_DOUBLE_EQ(path.GetPoints()[1].x, target.x);
        EXPECT_DOUBLE_EQ(path.GetPoints()[1].y, target.y);
    }
}

TEST(CLiveWire, AnImageOfOneValueHasNoForceAndGivesTheStraightSegment)
{
    const CostGrid grid(64, 64, [](int, int) { return 77.0; });
    CLiveWire wire;
    grid.GiveTo(wire);
    EXPECT_EQ(wire.GetMaxForce(), 0.0);
    const zolib::Point2 last = At(grid, 5.0, 5.0);
    const zolib::Point2 target = At(grid, 50.0, 40.0);
    const zolib::Polygon path = wire.FindPath(target, ContourOf({last}), false);
    ASSERT_EQ(path.GetSize(), 2);
    EXPECT_DOUBLE_EQ(path.GetPoints()[0].x, last.x);
    EXPECT_DOUBLE_EQ(path.GetPoints()[0].y, last.y);
    EXPECT_DOUBLE_EQ(path.GetPoints()[1].x, target.x);
    EXPECT_DOUBLE_EQ(path.GetPoints()[1].y, target.y);

    // Before any grid there is nothing to pull by either.
    CLiveWire fresh;
    const zolib::Polygon straight = fresh.FindPath(target, ContourOf({last}), false);
    ASSERT_EQ(straight.GetSize(), 2);
    EXPECT_EQ(straight.GetPoints()[1], target);
}

TEST(CLiveWire, AGridTooSmallKeepsThePreviousOne)
{
    const CostGrid grid = VerticalStep(64, 64, 32);
    CLiveWire wire;
    grid.GiveTo(wire);
    const double force = wire.GetMaxForce();
    ASSERT_GT(force, 0.0);
    wire.SetCostGrid(nullptr, 0, 8);
    wire.SetCostGrid(nullptr, 8, -1);
    EXPECT_EQ(wire.GetMaxForce(), force);
}

// The closing path runs up to the contour's first point, which closes the outline: the path
// stops within a step of it and does not repeat it.
TEST(CLiveWire, ClosingEndsAtTheFirstPointWhichDoesNotMove)
{
    const CostGrid grid = VerticalStep(64, 64, 32);
    CLiveWire wire;
    grid.GiveTo(wire);
    struct Case {
        const char* name;
        std::vector<zolib::Point2> contour; // the first point first
        double maxGap;                      // pixels from the path's end to the first point
    };
    const Case cases[] = {
        // Beside the edge, where the force would pull a free point away.
        {"beside the edge",
         {At(grid, 30.5, 10.0), At(grid, 20.0, 10.0), At(grid, 20.0, 40.0), At(grid, 32.0, 40.0)},
         2.0},
        // Far from the edge nothing pulls: the path is the straight line up to the first point.
        {"on flat ground", {At(grid, 5.5, 5.5), At(grid, 5.5, 20.5), At(grid, 15.5, 30.5)}, 1.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const zolib::Point2 first = c.contour.front();
        const zolib::Polygon path = wire.FindPath(At(grid, 33.0, 11.0), ContourOf(c.contour), true);
        const std::vector<zolib::Point2> pixels = Pixels(grid, path);
        ASSERT_GE(pixels.size(), 2u);
        const zolib::Point2 firstPixel(first.x * grid.Width(), first.y * grid.Height());
        for (const zolib::Point2& point : path.GetPoints())
            EXPECT_NE(point, first) << "the outline already holds its first point";
        const double gap = std::hypot(pixels.back().x - firstPixel.x, pixels.back().y - firstPixel.y);
        EXPECT_GT(gap, 0.0);
        EXPECT_LE(gap, c.maxGap);
        // Every point of the path lies between the contour's last point and the first one.
        const zolib::Point2 lastPixel(c.contour.back().x * grid.Width(), c.contour.back().y * grid.Height());
        for (const zolib::Point2& point : pixels) {
            EXPECT_GE(point.y, std::min(firstPixel.y, lastPixel.y) - 0.5);
            EXPECT_LE(point.y, std::max(firstPixel.y, lastPixel.y) + 0.5);
        }
    }

    // A contour of two points cannot close: the path goes to the target.
    const zolib::Polygon open =
        wire.FindPath(At(grid, 32.0, 30.0), ContourOf({At(grid, 32.0, 5.0), At(grid, 32.0, 10.0)}), true);
    const std::vector<zolib::Point2> pixels = Pixels(grid, open);
    ASSERT_FALSE(pixels.empty());
    EXPECT_NEAR(pixels.back().y, 30.0, 1.5);
}

TEST(CLiveWire, ATargetAHundredPixelsAwayIsReachedInChunks)
{
    const CostGrid grid = VerticalStep(128, 128, 64);
    CLiveWire wire;
    grid.GiveTo(wire);
    const zolib::Polygon path = wire.FindPath(At(grid, 64.0, 110.0), ContourOf({At(grid, 64.0, 10.0)}), false);
    const std::vector<zolib::Point2> pixels = Pixels(grid, path);
    // One chunk holds at most 21 points: a hundred pixels need several, each keeping about half
    // its points, which lie about one pixel apart.
    ASSERT_GT(pixels.size(), 90u);
    ASSERT_LT(pixels.size(), 110u);
    for (std::size_t i = 1; i < pixels.size(); ++i) {
        SCOPED_TRACE(i);
        const double step = std::hypot(pixels[i].x - pixels[i - 1].x, pixels[i].y - pixels[i - 1].y);
        EXPECT_LT(step, 2.0);
        EXPECT_GE(pixels[i].y, pixels[i - 1].y - 1.0) << "the path runs towards the target";
    }
    EXPECT_NEAR(pixels.back().y, 110.0, 1.5);
    EXPECT_NEAR(pixels.front().y, 12.0, 1.5);
}

TEST(CLiveWire, TheWorkingArraysGrowToTwiceTheDistanceOnlyPastFiveHundredPixels)
{
    const CostGrid grid = HorizontalStep(512, 512, 256);
    CLiveWire wire;
    EXPECT_EQ(wire.GetCapacity(), 1000);
    grid.GiveTo(wire);
    struct Case {
        double distance;
        int capacity;
    };
    // In order on one wire: the arrays never shrink.
    const Case cases[] = {{3.0, 1000}, {500.0, 1000}, {500.9, 1000}, {501.0, 1002}, {300.0, 1002}, {503.5, 1006}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.distance);
        const zolib::Polygon path =
            wire.FindPath(At(grid, 5.0 + c.distance, 100.0), ContourOf({At(grid, 5.0, 100.0)}), false);
        EXPECT_FALSE(path.GetPoints().empty());
        EXPECT_EQ(wire.GetCapacity(), c.capacity);
    }
}

TEST(CLiveWire, APathBetweenTwoPointsOnAVerticalEdgeStaysOnIt)
{
    const CostGrid grid = VerticalStep(64, 64, 32);
    CLiveWire wire;
    grid.GiveTo(wire);
    struct Case {
        const char* name;
        std::vector<zolib::Point2> contour;
        zolib::Point2 target;
    };
    const Case cases[] = {
        {"downwards", {At(grid, 32.0, 8.0)}, At(grid, 32.0, 56.0)},
        {"upwards, after a point off the edge", {At(grid, 20.0, 60.0), At(grid, 32.0, 55.0)}, At(grid, 32.0, 5.0)},
        {"from the dark side of the edge", {At(grid, 31.2, 8.0)}, At(grid, 32.6, 50.0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<zolib::Point2> pixels = Pixels(grid, wire.FindPath(c.target, ContourOf(c.contour), false));
        ASSERT_GT(pixels.size(), 30u);
        for (const zolib::Point2& point : pixels)
            EXPECT_LE(std::abs(point.x - 32.0), 1.0) << point.x << ", " << point.y;
    }
}

// A point whose coordinate stays at its straight-line start is not taken as settled: along an
// axis one coordinate never changes, and the wire must still be pulled onto the edge beside it.
TEST(CLiveWire, AnAxisParallelPathBesideAnEdgeIsPulledOntoIt)
{
    const CostGrid grid = HorizontalStep(64, 64, 32);
    CLiveWire wire;
    grid.GiveTo(wire);
    const std::vector<zolib::Point2> pixels =
        Pixels(grid, wire.FindPath(At(grid, 55.0, 33.5), ContourOf({At(grid, 5.0, 33.5)}), false));
    ASSERT_GT(pixels.size(), 40u);
    int inner = 0;
    for (const zolib::Point2& point : pixels) {
        if (point.x < 12.0 || point.x > 48.0)
            continue;
        ++inner;
        EXPECT_LE(std::abs(point.y - 32.0), 1.0) << point.x << ", " << point.y;
    }
    EXPECT_GT(inner, 30);
}

}
}

/*
 * Tests the plane polygon and the point envelope: area and containment, distance to the outline,
 * two ways of thinning vertices, coordinate conversions and cached bounds. Polygons come from
 * vertex lists that close implicitly, and a shared constant unit square serves as the common
 * input. Two themes recur: whether an operation carries over the hole flag, and when bounds must
 * be refreshed by hand after vertices were changed through a reference.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "core/geometry/Envelope2.h"
#include "core/geometry/Polygon.h"
#include "core/geometry/Polygon3.h"

using namespace zolib;

namespace {
Polygon MakePolygon(std::initializer_list<Point2> points)
{
    return Polygon(std::vector<Point2>(points));
}

// Counter-clockwise, which makes its signed area positive; a test that needs the other winding
// reverses a copy.
const Polygon kUnitSquare = MakePolygon({{0, 0}, {1, 0}, {1, 1}, {0, 1}});
}

TEST(Polygon, SignedAreaFollowsTheWinding)
{
    Polygon reversed = kUnitSquare;
    reversed.Reverse();
    EXPECT_EQ(kUnitSquare.GetSignedArea(), 1.0);
    EXPECT_EQ(reversed.GetSignedArea(), -1.0);
    EXPECT_EQ(MakePolygon({{3, 3}}).GetSignedArea(), 0.0);
    EXPECT_EQ(Polygon().GetSignedArea(), 0.0);
    // A right triangle with legs 4 and 3.
    EXPECT_EQ(MakePolygon({{0, 0}, {4, 0}, {0, 3}}).GetSignedArea(), 6.0);
}

TEST(Polygon, ContainsSnapsToAThousandthGrid)
{
    struct Case {
        Point2 p;
        int expected;
    };
    // Points a fraction of a thousandth outside, such as x = 1.00005 or x = -0.0004, still count
    // as inside, while 0.01 is clearly out. The borders aren't treated alike: the corner (0, 0) is
    // in, but a point exactly on the top edge is out.
    const Case cases[] = {
        {{0.5, 0.5}, 1},     {{1.00005, 0.5}, 1}, {{1.01, 0.5}, 0}, {{0, 0}, 1},
        {{-0.0004, 0.5}, 1}, {{-0.01, 0.5}, 0},   {{0.5, 1.5}, 0},  {{0.5, 0.9999}, 1},
        {{0.5, 1.0}, 0}, // the snapping offset lifts points of the top edge out
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.p.x << "," << c.p.y);
        EXPECT_EQ(kUnitSquare.Contains(c.p), c.expected);
    }
    EXPECT_EQ(Polygon().Contains({0, 0}), 0);
    // A concave outline: the notch of a U is outside.
    const Polygon u = MakePolygon({{0, 0}, {3, 0}, {3, 3}, {2, 3}, {2, 1}, {1, 1}, {1, 3}, {0, 3}});
    EXPECT_EQ(u.Contains({1.5, 2}), 0);
    EXPECT_EQ(u.Contains({0.5, 2}), 1);
    EXPECT_EQ(u.Contains({1.5, 0.5}), 1);
}

TEST(Polygon, SquaredDistanceToTheOutline)
{
    Point2 closest;
    // The nearest place is the corner (1, 1): 2 * 2 + 3 * 3 = 13.
    EXPECT_EQ(kUnitSquare.GetSquaredDistance({3, 4}, &closest), 13.0);
    EXPECT_EQ(closest, Point2(1, 1));
    // A point inside is measured to the outline too, here 0.25 down to the bottom edge, and
    // doesn't get 0.
    EXPECT_DOUBLE_EQ(kUnitSquare.GetSquaredDistance({0.5, 0.25}, &closest), 0.0625);
    EXPECT_EQ(closest, Point2(0.5, 0));
    // An empty outline, or one whose edges all have zero length, yields 0. Callers can't tell that
    // from a point lying on the outline.
    EXPECT_EQ(Polygon().GetSquaredDistance({1, 1}), 0.0);
    EXPECT_EQ(MakePolygon({{2, 2}, {2, 2}}).GetSquaredDistance({5, 5}), 0.0);
}

TEST(Polygon, SimplifyKeepsCornersAndDropsChordPoints)
{
    Polygon result;
    kUnitSquare.Simplify(&result, 0.5);
    EXPECT_EQ(result.GetPoints(), kUnitSquare.GetPoints());
    MakePolygon({{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}}).Simplify(&result, 0.5);
    EXPECT_EQ(result.GetPoints(), (std::vector<Point2>{{0, 0}, {4, 0}}));
    // An L: the corner leaves the chord and stays.
    Polygon l = MakePolygon({{0, 0}, {1, 0}, {2, 0}, {2, 1}, {2, 2}, {2, 3}});
    l.SetHole(true);
    l.Simplify(&result, 0.1);
    // Points along the straight legs go, while the end points and the corner stay. Simplify copies
    // the hole flag to its result.
    EXPECT_EQ(result.GetPoints(), (std::vector<Point2>{{0, 0}, {2, 0}, {2, 3}}));
    EXPECT_TRUE(result.IsHole());
    l.Simplify(nullptr, 0.1); // nothing to write into
}

TEST(Polygon, ReduceRemovesTheLeastDeviatingVertices)
{
    const Polygon square = MakePolygon({{0, 0}, {1, 0}, {2, 0}, {2, 2}, {0, 2}});
    Polygon result;
    // (1, 0) lies on the line between its neighbours and deviates by 0, so it is the first to go.
    ASSERT_TRUE(square.Reduce(result, 4, 0.0));
    EXPECT_EQ(result.GetPoints(), (std::vector<Point2>{{0, 0}, {2, 0}, {2, 2}, {0, 2}}));
    ASSERT_TRUE(square.Reduce(result, 3, 0.0));
    EXPECT_EQ(result.GetSize(), 3);
    // Which corner goes next is left open, since removing any one of them leaves half of the 2 x 2
    // square.
    EXPECT_EQ(std::fabs(result.GetSignedArea()), 2.0);
    ASSERT_TRUE(square.Reduce(result, 10, 0.0));
    EXPECT_EQ(result.GetSize(), 5);

    Polygon holed = square;
    holed.SetHole(true);
    // With neither a target count nor a tolerance there is nothing to aim for: the call fails and
    // empties the result.
    EXPECT_FALSE(holed.Reduce(result, 0, 0.0));
    EXPECT_EQ(result.GetSize(), 0);
    // With a target of 0 the tolerance alone decides, and 0.1 removes just the vertex on the
    // straight side. Unlike Simplify, Reduce doesn't pass on the hole flag.
    ASSERT_TRUE(holed.Reduce(result, 0, 0.1));
    EXPECT_EQ(result.GetPoints(), (std::vector<Point2>{{0, 0}, {2, 0}, {2, 2}, {0, 2}}));
    EXPECT_FALSE(result.IsHole());
}

TEST(Polygon, DerivedOutlinesAndTheHoleFlag)
{
    Polygon triangle = MakePolygon({{0, 0}, {2, 0}, {0, 2}});
    triangle.SetHole(true);
    // Works in place and returns the new vertex count. The closing edge gets a midpoint as well,
    // (0, 1) at the end, and the hole flag is cleared, whereas the conversions below keep it.
    EXPECT_EQ(Polygon::InsertMidpoints(triangle), 6);
    EXPECT_EQ(triangle.GetPoints(), (std::vector<Point2>{{0, 0}, {1, 0}, {2, 0}, {1, 1}, {0, 2}, {0, 1}}));
    EXPECT_FALSE(triangle.IsHole());

    Polygon pixels = MakePolygon({{0, 0}, {3, 1}});
    pixels.SetHole(true);
    Polygon::PixelToNormalizedAll(pixels, 4, 2);
    // Half a pixel is added before dividing: 3.5 / 4 = 0.875 and 1.5 / 2 = 0.75.
    EXPECT_EQ(pixels.GetPoint(1), Point2(0.875, 0.75));
    Polygon::NormalizedToPixelAll(pixels, 4, 2);
    EXPECT_EQ(pixels.GetPoint(1), Point2(3, 1));
    Polygon::DivideAll(pixels, 2, 4);
    EXPECT_EQ(pixels.GetPoint(1), Point2(1.5, 0.25));
    EXPECT_TRUE(pixels.IsHole());
}

TEST(Polygon, BoundsFollowTheVertices)
{
    Polygon p = MakePolygon({{1, 5}, {-2, 3}, {4, -1}});
    EXPECT_EQ(p.GetWidth(), 6.0);
    EXPECT_EQ(p.GetHeight(), 6.0);
    // The bounds are inclusive: (4, 5) is the corner of the box, though not a vertex.
    EXPECT_EQ(p.BoundsContain(4, 5), 1);
    EXPECT_EQ(p.BoundsContain(4.1, 5), 0);
    // Offset keeps the cached bounds in step by itself, so no invalidation is needed before
    // reading them.
    p.Offset({1, 1});
    double x0, y0, x1, y1;
    p.GetBounds(x0, y0, x1, y1);
    EXPECT_EQ(x0, -1.0);
    EXPECT_EQ(y1, 6.0);
    p.GetPoint(0) = {100, 0};
    // The write through the reference bypasses the cache. After invalidation the width runs from
    // -1 to 100, which is 101.
    p.InvalidateBounds();
    EXPECT_EQ(p.GetWidth(), 101.0);
    const Line2 closing = p.GetEdge(2);
    EXPECT_EQ(closing.GetPointB(), Point2(100, 0));
    p.SetHole(true);
    // Clear resets the hole flag along with the vertices, so a reused polygon starts as an outer
    // outline.
    p.Clear();
    EXPECT_FALSE(p.IsHole());
    EXPECT_EQ(p.GetSize(), 0);
}

TEST(Envelope2, CornersAreRecomputedOnlyOnRequest)
{
    // The two corners may come in any order; minimum and maximum are taken per coordinate.
    Envelope2 e({3, 1}, {-1, 4});
    EXPECT_EQ(e.GetMin(), Point2(-1, 1));
    EXPECT_EQ(e.GetWidth(), 4.0);
    // Adding to the point list directly leaves the corners as they were until UpdateBounds,
    // whereas Extend below takes effect at once.
    e.GetPoints().push_back({10, 10});
    EXPECT_EQ(e.GetMax(), Point2(3, 4));
    e.UpdateBounds();
    EXPECT_EQ(e.GetMax(), Point2(10, 10));
    e.Extend(Envelope2({-5, 0}, {0, 0}));
    EXPECT_EQ(e.GetMin(), Point2(-5, 0));
    EXPECT_EQ(e.GetHeight(), 10.0);
    Envelope2 empty;
    // Without points the corners become (0, 0) rather than infinite or inverted limits.
    empty.UpdateBounds();
    EXPECT_EQ(empty.GetMax(), Point2(0, 0));
}

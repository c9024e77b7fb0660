/*
 * Checks 2D and 3D lines and planes against worked values, and the distance between skew lines
 * against a closed form on random input. A line is given by two points and serves both as an
 * infinite line and as the segment between them, so many of the checks separate the two readings.
 * Failed calls are covered too: output points are preset to recognisable values to show which
 * failures leave them alone.
 */
#include <cmath>
#include <random>

#include <gtest/gtest.h>

#include "core/geometry/Line2.h"
#include "core/geometry/Line3.h"
#include "core/geometry/Plane.h"

using namespace zolib;

TEST(Line2, SegmentDistanceSquaredPicksTheNearestPartOfTheSegment)
{
    struct Case {
        Line2 line;
        Point2 p;
        double expected;
        Point2 closest;
    };
    // The first case is a segment of no length, measured as a point: 3 * 3 + 4 * 4 = 25. Then come
    // points before, beside and past a horizontal segment, where the nearest point is the first
    // end, the foot of the perpendicular and the second end.
    const Case cases[] = {
        {Line2({1, 1}, {1, 1}), {4, 5}, 25, {1, 1}},
        {Line2({0, 0}, {10, 0}), {-3, 4}, 25, {0, 0}},
        {Line2({0, 0}, {10, 0}), {5, 2}, 4, {5, 0}},
        {Line2({0, 0}, {10, 0}), {13, 4}, 25, {10, 0}},
        {Line2({0, 0}, {0, 10}), {1, 5}, 1, {0, 5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.p.x << "," << c.p.y);
        Point2 closest(-99, -99);
        EXPECT_DOUBLE_EQ(c.line.SegmentDistanceSquared(c.p, &closest), c.expected);
        EXPECT_EQ(closest, c.closest);
    }
}

TEST(Line2, SegmentTestsAllowSlackAtTheEnds)
{
    const Line2 line({0, 0}, {10, 0});
    // SegmentContains takes no tolerance but has slack built in: 0.00005 past the end or to the
    // side passes, 0.01 past it or 0.001 to the side does not.
    EXPECT_TRUE(line.SegmentContains({10.00005, 0}));
    EXPECT_FALSE(line.SegmentContains({10.01, 0}));
    EXPECT_TRUE(line.SegmentContains({5, 0.00005}));
    EXPECT_FALSE(line.SegmentContains({5, 0.001}));
    EXPECT_TRUE(line.IsNearSegment({5, 0.4}, 0.5));
    EXPECT_FALSE(line.IsNearSegment({-1, 0.0}, 0.5));
    EXPECT_TRUE(line.IsPointOnSegment({10.0001, 0}, 0.0));
    EXPECT_FALSE(line.IsPointOnSegment({10.001, 0}, 0.0));
}

TEST(Line2, IntersectionOfLinesAndParallelCases)
{
    Point2 point(42, 42);
    // The directions differ by about 1e-7, close enough to count as parallel; point then keeps its
    // value.
    EXPECT_FALSE(Line2({0, 0}, {1, 0}).Intersect(Line2({0, 1}, {1, 1 + 1e-7}), point));
    EXPECT_EQ(point, Point2(42, 42));
    EXPECT_FALSE(Line2({0, 0}, {0, 0}).Intersect(Line2({0, 1}, {1, 1}), point));
    // Lines x + y = 4 and y = x - 2 meet at (3, 1), beyond both segments.
    ASSERT_TRUE(Line2({0, 4}, {1, 3}).Intersect(Line2({2, 0}, {2.5, 0.5}), point));
    EXPECT_NEAR(point.x, 3, 1e-12);
    EXPECT_NEAR(point.y, 1, 1e-12);
}

TEST(Line2, MeasuresOfTheInfiniteLine)
{
    const Line2 line({1, 1}, {4, 5}); // direction (0.6, 0.8)
    EXPECT_NEAR(line.DistanceToPoint({1 + 0.8, 1 - 0.6}), 1.0, 1e-12);
    EXPECT_NEAR(line.PointAtX(7).y, 9, 1e-12);
    EXPECT_NEAR(line.PointAtY(9).x, 7, 1e-12);
    // Parameters are lengths along the line from its first point: (7, 9) is 6 across and 8 up from
    // (1, 1), so 10. A point off the line gives 0.
    EXPECT_NEAR(line.ParameterOf({7, 9}), 10, 1e-12);
    EXPECT_EQ(line.ParameterOf({7, 10}), 0.0);
    double a, b, c;
    line.GetCoefficients(a, b, c);
    EXPECT_NEAR(a * 7 + b * 9 + c, 0, 1e-12);
    // The directions are 135 degrees apart, but the angle reported is the acute one between the
    // lines, 45 degrees.
    EXPECT_NEAR(Line2({0, 0}, {1, 0}).AngleTo(Line2({0, 0}, {-1, 1})), M_PI / 4, 1e-12);
    EXPECT_EQ(Line2({0, 0}, {0, 5}).PointAtX(3), Point2(0, 0));
}

TEST(Line3, DistanceBetweenSkewLinesMatchesTheClosedForm)
{
    std::mt19937 random(3);
    std::uniform_real_distribution<double> uniform(-10, 10);
    const auto any = [&] { return Point3(uniform(random), uniform(random), uniform(random)); };
    for (int k = 0; k < 30; ++k) {
        const Point3 a1 = any(), b1 = any(), a2 = any(), b2 = any();
        const Line3 l1(a1, b1), l2(a2, b2);
        // n is perpendicular to both lines, so the distance is the part of a2 - a1 that lies along
        // n. Parallel lines would make n zero and leave nothing to divide by; they have their own
        // test below.
        const Point3 n = Point3::Cross(b1 - a1, b2 - a2);
        const double expected = std::fabs(Point3::Dot(a2 - a1, n)) / n.Length();
        EXPECT_NEAR(l1.DistanceToLine(l2), expected, 1e-9);
        Point3 middle, onOther, onThis;
        // In the arguments, the foot on the other line comes before the foot on this one.
        EXPECT_NEAR(l1.ClosestPoints(l2, middle, &onOther, &onThis), expected, 1e-9);
        // The feet lie on their lines and the connecting segment is perpendicular to both.
        EXPECT_NEAR(l1.DistanceToPoint(onThis), 0, 1e-9);
        EXPECT_NEAR(l2.DistanceToPoint(onOther), 0, 1e-9);
        EXPECT_NEAR(Point3::Dot(onOther - onThis, l1.GetDirection()), 0, 1e-9);
        EXPECT_NEAR(Point3::Dot(onOther - onThis, l2.GetDirection()), 0, 1e-9);
    }
}

TEST(Line3, ParallelLines)
{
    const Line3 l1({0, 0, 0}, {1, 0, 0});
    const Line3 l2({5, 3, 4}, {7, 3, 4});
    // l2 starts (5, 3, 4) away from l1; the 5 runs along the lines and drops out, leaving sqrt(9 +
    // 16) = 5.
    EXPECT_DOUBLE_EQ(l1.DistanceToLine(l2), 5.0);
    Point3 middle(9, 9, 9);
    EXPECT_EQ(l1.ClosestPoints(l2, middle), -1.0);
    EXPECT_EQ(middle, Point3(9, 9, 9));
    EXPECT_TRUE(l1.IsPointOnSegment({1.0001, 0, 0}, 0.0));
    EXPECT_FALSE(l1.IsPointOnSegment({0.5, 0.001, 0}, 0.0));
    EXPECT_TRUE(l1.IsPointWithinSegment({0.5, 0.001, 0}, 0.0));
}

TEST(Plane, ConstructionNormalisesAndOrients)
{
    // The four coefficients are divided by the length of the normal, here 2, which lets
    // SignedDistance return true lengths.
    const Plane p(0, 0, 2, -4);
    EXPECT_EQ(p.C(), 1.0);
    EXPECT_EQ(p.D(), -2.0);
    const Plane q({0, 0, 0}, {1, 0, 0}, {0, 1, 0});
    EXPECT_EQ(q.GetNormal(), Point3(0, 0, 1));
    // (0, 0, 1, -5) and (0, 0, -1, 5) both describe z = 5. operator== and IsSamePlane accept the
    // flipped normal and IsEqual does not, while HasOppositeNormal looks at directions alone: z =
    // 5 and z = 7 pass.
    EXPECT_TRUE(Plane(0, 0, 1, -5) == Plane(0, 0, -1, 5));
    EXPECT_FALSE(Plane(0, 0, 1, -5).IsEqual(Plane(0, 0, -1, 5), 0.1));
    EXPECT_TRUE(Plane::IsSamePlane(Plane(0, 0, 1, -5), Plane(0, 0, -1, 5), 0.1));
    EXPECT_TRUE(Plane(0, 0, 1, -5).HasOppositeNormal(Plane(0, 0, -1, 7), 0.0));
    EXPECT_TRUE(IsSameOrOppositeDirection({1, 0, 0}, {-1, 0.00005, 0}, 0.0));
    EXPECT_FALSE(IsSameOrOppositeDirection({1, 0, 0}, {0, 1, 0}, 0.0));
    Plane moved;
    moved.PassThrough({4, 4, 3});
    EXPECT_EQ(moved.SignedDistance({0, 0, 3}), 0.0);
    EXPECT_EQ(moved.SignedDistance({0, 0, 5}), 2.0);
}

TEST(Plane, ThreePointsLieInThePlane)
{
    const Plane planes[] = {Plane(3, 1, 1, -2), Plane(1, -4, 2, 7), Plane(0.5, 1, -6, 3)};
    for (const Plane& plane : planes) {
        Point3 p0, p1, p2;
        plane.GetThreePoints(p0, p1, p2);
        for (const Point3& p : {p0, p1, p2})
            EXPECT_NEAR(plane.SignedDistance(p), 0, 1e-12);
        // Independence together with the normal shows that the three points are not on one line
        // and so do span the plane.
        EXPECT_TRUE(Point3::AreIndependent(p1 - p0, p2 - p0, plane.GetNormal()));
    }
}

TEST(Plane, IntersectionsWithLinesAndSegments)
{
    const Plane ground;
    Point3 point;
    EXPECT_EQ(ground.IntersectLine(Line3({0, 0, 5}, {1, 0, 5}), point), Plane::kNone);
    // Without an intersection, IntersectLine overwrites point with a huge coordinate; fabs allows
    // either sign.
    EXPECT_EQ(std::fabs(point.x), 1.7976931348623157e293);
    EXPECT_EQ(ground.IntersectLine(Line3({0, 0, 0}, {1, 1, 0}), point), Plane::kContained);
    // z falls from 3 by 2 per step, so the plane is met after 1.5 steps, past the second point, at
    // (2.5, 3.5, 0).
    EXPECT_EQ(ground.IntersectLine(Line3({1, 2, 3}, {2, 3, 1}), point), Plane::kOnePoint);
    EXPECT_NEAR(point.x, 2.5, 1e-12);
    EXPECT_NEAR(point.y, 3.5, 1e-12);

    Point3 untouched(7, 7, 7);
    EXPECT_EQ(ground.IntersectSegment({0, 0, 0}, {1, 0, 0}, untouched), Plane::kContained);
    EXPECT_EQ(untouched, Point3(7, 7, 7));
    EXPECT_EQ(ground.IntersectSegment({0, 0, 1}, {0, 0, 2}, point), Plane::kNone);
    EXPECT_EQ(ground.IntersectSegment({0, 0, -1}, {0, 0, 1}, point), Plane::kOnePoint);
    EXPECT_EQ(point, Point3(0, 0, 0));
    // An end this close counts as lying in the plane and is returned unchanged, though the segment
    // itself stays above z = 0.
    EXPECT_EQ(ground.IntersectSegment({3, 0, 0.00001}, {0, 0, 1}, point), Plane::kOnePoint);
    EXPECT_EQ(point, Point3(3, 0, 0.00001));
}

TEST(Plane, IntersectionsOfPlanes)
{
    Point3 point(9, 9, 9);
    const Plane x(1, 0, 0, 0), y(0, 1, 0, 0), z(0, 0, 1, 0);
    EXPECT_EQ(x.IntersectPlanes(y, z, point), Plane::kOnePoint);
    EXPECT_EQ(point, Point3(0, 0, 0));
    EXPECT_EQ(x.IntersectPlanes(Plane(1, 0, 0, -3), z, point), Plane::kNone);
    // x + y + z = 6, x - y = 0, z = 2 meet at (2, 2, 2).
    EXPECT_EQ(Plane(1, 1, 1, -6).IntersectPlanes(Plane(1, -1, 0, 0), Plane(0, 0, 1, -2), point), Plane::kOnePoint);
    EXPECT_NEAR(point.x, 2, 1e-12);
    EXPECT_NEAR(point.y, 2, 1e-12);
    EXPECT_NEAR(point.z, 2, 1e-12);

    Line3 line;
    EXPECT_EQ(Plane(0, 0, 1, -1).IntersectPlane(Plane(0, 0, 1, -2), line), Plane::kNone);
    // kOnePoint also reports two planes that cross in a line, here x = 2, y = 3. The line may run
    // up or down, hence the fabs on its direction.
    ASSERT_EQ(Plane(1, 0, 0, -2).IntersectPlane(Plane(0, 1, 0, -3), line), Plane::kOnePoint);
    EXPECT_NEAR(line.GetPointA().x, 2, 1e-12);
    EXPECT_NEAR(line.GetPointA().y, 3, 1e-12);
    EXPECT_NEAR(std::fabs(line.GetDirection().z), 1, 1e-12);

    const Point3 foot = Plane(0, 0, 1, -2).ProjectPoint({5, 6, 9});
    EXPECT_NEAR(foot.z, 2, 1e-12);
    EXPECT_NEAR(foot.x, 5, 1e-12);
}

TEST(Line2, IntersectSegmentFindsCrossingsOfTheSegmentsOnly)
{
    struct Case {
        const char* what;
        Line2 first;
        Line2 second;
        bool crosses;
        Point2 point;
    };
    // Touching ends count as a crossing, but overlapping segments on one line do not, as they
    // share no single point.
    const Case cases[] = {
        {"a cross in both middles", Line2({0, 0}, {10, 10}), Line2({0, 10}, {10, 0}), true, {5, 5}},
        {"an end touching the other segment", Line2({0, 0}, {10, 0}), Line2({4, 0}, {4, 7}), true, {4, 0}},
        {"two ends meeting", Line2({0, 0}, {3, 3}), Line2({3, 3}, {6, 0}), true, {3, 3}},
        {"the lines cross beyond the second segment", Line2({0, 0}, {10, 0}), Line2({4, 1}, {4, 7}), false, {}},
        {"the lines cross beyond the first segment", Line2({0, 0}, {2, 0}), Line2({4, -1}, {4, 7}), false, {}},
        {"parallel", Line2({0, 0}, {10, 0}), Line2({0, 1}, {10, 1}), false, {}},
        {"on one line, overlapping", Line2({0, 0}, {10, 0}), Line2({5, 0}, {15, 0}), false, {}},
        {"a segment of no length", Line2({0, 0}, {10, 0}), Line2({5, 0}, {5, 0}), false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Point2 point{-99, -99};
        EXPECT_EQ(c.first.IntersectSegment(c.second, point), c.crosses);
        if (c.crosses) {
            EXPECT_NEAR(point.x, c.point.x, 1e-12);
            EXPECT_NEAR(point.y, c.point.y, 1e-12);
            Point2 reverse{-99, -99};
            EXPECT_TRUE(c.second.IntersectSegment(c.first, reverse));
            EXPECT_NEAR(reverse.x, c.point.x, 1e-12);
            EXPECT_NEAR(reverse.y, c.point.y, 1e-12);
        } else {
            EXPECT_EQ(point.x, -99); // untouched
        }
    }
}

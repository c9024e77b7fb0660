/*
 * Runs boolean operations on contours in space and compares the results by area, since start
 * vertex and overall winding of the output are left open. Each operation takes lists of contour
 * pointers and a normal or derives one, fills a list of owned result contours and returns their
 * number. Errors are stored in the algebra object and block its later operations until Reset, so
 * the table-driven tests create a new object per case. Grouping contours by plane and the plane
 * polygon's own Intersect and Combine are covered at the end.
 */
#include <cmath>
#include <functional>
#include <map>

#include <gtest/gtest.h>

#include "core/geometry/Polygon.h"
#include "core/geometry/PolygonAlgebraGL.h"

using namespace zolib;

namespace {

// Passed as the normal of the operations and used for measuring, so that input and output areas
// share one sign convention.
const Point3 kUp(0, 0, 1);

// Axis-aligned rectangle at height z, counter-clockwise seen from +z unless reversed.
Polygon3 Box(double x0, double y0, double x1, double y1, double z = 0.0, bool reversed = false)
{
    Polygon3 p;
    p.AddPoint({x0, y0, z});
    p.AddPoint({x1, y0, z});
    p.AddPoint({x1, y1, z});
    p.AddPoint({x0, y1, z});
    if (reversed)
        p.Reverse();
    return p;
}

// Holes come back wound against the outer outlines, so the signed sum is the covered area.
double TotalSignedArea(const OwnedPolygon3List& list)
{
    double sum = 0.0;
    for (const auto& p : list)
        sum += p->SignedArea(kUp);
    return sum;
}

// Ignores winding, so a hole would add to the sum instead of reducing it. It fits results made of
// separate pieces, such as the exclusive-or of two overlapping squares.
double TotalAbsoluteArea(const OwnedPolygon3List& list)
{
    double sum = 0.0;
    for (const auto& p : list)
        sum += std::fabs(p->SignedArea(kUp));
    return sum;
}

}

TEST(PolygonAlgebraGL, BooleanOperationsOfOverlappingSquares)
{
    const Polygon3 a = Box(0, 0, 2, 2), b = Box(1, 1, 3, 3), bReversed = Box(1, 1, 3, 3, 0, true);
    struct Case {
        const char* name;
        // The generic lambdas in the table capture the boxes by reference, so the boxes must be
        // declared before the table and outlive it.
        std::function<int(PolygonAlgebraGL&, OwnedPolygon3List&)> run;
        double area;
        int contours;
    };
    // Both squares have area 4 and overlap in the unit square from (1, 1) to (2, 2): the union
    // covers 4 + 4 - 1 = 7, the difference 4 - 1 = 3. The flag after the two lists selects union
    // when true and difference when false. Reversing one operand must not change the intersection.
    const Case cases[] = {
        {"union", [&](auto& g, auto& out) { return g.UnionOrDifference({&a}, {&b}, true, kUp, out, false); }, 7, 1},
        {"difference", [&](auto& g, auto& out) { return g.UnionOrDifference({&a}, {&b}, false, kUp, out, false); }, 3, 1},
        {"intersection", [&](auto& g, auto& out) { return g.Intersect(a, b, out); }, 1, 1},
        {"intersection of opposite windings", [&](auto& g, auto& out) { return g.Intersect(a, bReversed, out); }, 1, 1},
        {"intersection with a normal", [&](auto& g, auto& out) { return g.IntersectWithNormal(a, b, kUp, out); }, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PolygonAlgebraGL algebra;
        OwnedPolygon3List out;
        EXPECT_EQ(c.run(algebra, out), c.contours);
        ASSERT_EQ(static_cast<int>(out.size()), c.contours);
        // The absolute value is taken after summing, so the result may be wound either way as long
        // as its contours agree.
        EXPECT_NEAR(std::fabs(TotalSignedArea(out)), c.area, 1e-5); // crossings are computed in single precision
        EXPECT_TRUE(algebra.errorText.empty());
    }
    PolygonAlgebraGL algebra;
    OwnedPolygon3List out;
    // The two L-shaped remains touch at the points where the outlines cross, so the number of
    // contours is left open and only a lower bound is checked. Their areas add up to 3 + 3 = 6.
    EXPECT_GE(algebra.ExclusiveOr({&a, &b}, kUp, out, false), 1);
    EXPECT_NEAR(TotalAbsoluteArea(out), 6, 1e-9);
}

TEST(PolygonAlgebraGL, BooleanOperationsOfASquareWithAHole)
{
    // A 4 x 4 ring around a 2 x 2 hole, and a 4 x 2 bar that covers half the hole and sticks out.
    const Polygon3 outer = Box(0, 0, 4, 4), hole = Box(1, 1, 3, 3, 0, true), bar = Box(2, 1, 6, 3);
    struct Case {
        const char* name;
        std::function<int(PolygonAlgebraGL&, OwnedPolygon3List&)> run;
        double area;
    };
    // The ring covers 16 - 4 = 12 and the bar 8. The bar lies in the hole for x from 2 to 3 and
    // beyond the ring from 4 to 6, so it meets the ring only between 3 and 4, an area of 1 x 2.
    // The outer square without its hole shares x from 2 to 4 with the bar, which gives 4.
    const Case cases[] = {
        {"union", [&](auto& g, auto& out) { return g.UnionOrDifference({&outer, &hole}, {&bar}, true, kUp, out, false); },
         12 + 8 - 2},
        {"difference", [&](auto& g, auto& out) { return g.UnionOrDifference({&outer, &hole}, {&bar}, false, kUp, out, false); },
         12 - 2},
        {"exclusive-or of the ring's contours", [&](auto& g, auto& out) { return g.ExclusiveOr({&outer, &hole}, kUp, out, false); },
         12},
        {"intersection of outer and bar", [&](auto& g, auto& out) { return g.Intersect(outer, bar, out); }, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PolygonAlgebraGL algebra;
        OwnedPolygon3List out;
        EXPECT_GE(c.run(algebra, out), 1);
        EXPECT_NEAR(std::fabs(TotalSignedArea(out)), c.area, 1e-5); // crossings are computed in single precision
    }
    PolygonAlgebraGL algebra;
    OwnedPolygon3List out;
    // With the last argument false, the outline and the hole both come back as contours.
    EXPECT_EQ(algebra.ExclusiveOr({&outer, &hole}, kUp, out, false), 2);
    EXPECT_EQ(algebra.ExclusiveOr({&outer}, kUp, out, true), 1);
    EXPECT_NEAR(std::fabs(out[0]->SignedArea(kUp)), 16, 1e-9);
}

TEST(PolygonAlgebraGL, NormalizeSplitsAFigureEight)
{
    // The edges cross at (1, 1), and the lobes of this contour run in opposite directions, so its
    // own signed area is 0. Normalize has to split it there and turn one lobe round.
    Polygon3 bowtie;
    for (const Point3& p : {Point3(0, 0, 0), Point3(2, 2, 0), Point3(2, 0, 0), Point3(0, 2, 0)})
        bowtie.AddPoint(p);
    PolygonAlgebraGL algebra;
    OwnedPolygon3List out;
    EXPECT_EQ(algebra.Normalize(bowtie, {0, 0, -1}, out), 2);
    ASSERT_EQ(out.size(), 2u);
    // Both lobes are triangles of area 1, wound the same way.
    EXPECT_NEAR(out[0]->SignedArea(kUp), out[1]->SignedArea(kUp), 1e-9);
    EXPECT_NEAR(std::fabs(out[0]->SignedArea(kUp)), 1, 1e-9);
    // An empty contour produces no output and no failure.
    EXPECT_EQ(algebra.Normalize(Polygon3(), kUp, out), 0);
}

TEST(PolygonAlgebraGL, EarlyExitsAndCanonicalNormals)
{
    PolygonAlgebraGL algebra;
    OwnedPolygon3List out;
    // The list starts with a leftover contour, so finding it empty below proves that the early
    // exit clears earlier results.
    out.push_back(std::make_unique<Polygon3>());
    // Two points enclose no area, so there is nothing to intersect.
    Polygon3 segment;
    segment.AddPoint({0, 0, 0});
    segment.AddPoint({1, 0, 0});
    EXPECT_EQ(algebra.Intersect(Box(0, 0, 1, 1), segment, out), 0);
    EXPECT_TRUE(out.empty());
    EXPECT_EQ(algebra.UnionOrDifference({}, {}, true, kUp, out, false), 0);
    EXPECT_EQ(algebra.ExclusiveOr({}, kUp, out, false), 0);

    struct Case {
        Point3 in, out;
    };
    // The component of largest magnitude decides: (-3, 1, 2) is negated because of its -3, and
    // (0.1, -2, 1) because of its -2. Where two components tie, as in (-1, -1, 0), the vector is
    // left alone, so (1, 1, 0) and its opposite stay distinct.
    const Case cases[] = {{{0, 0, -1}, {0, 0, 1}}, {{1, 1, 0}, {1, 1, 0}}, {{-1, -1, 0}, {-1, -1, 0}},
                          {{-3, 1, 2}, {3, -1, -2}}, {{0.1, -2, 1}, {-0.1, 2, -1}}};
    for (const Case& c : cases)
        EXPECT_EQ(PolygonAlgebraGL::CanonicalNormal(c.in), c.out);
}

TEST(PolygonAlgebraGL, ExclusiveOrReportsTessellatorErrorsAndTheyStick)
{
    // Coordinates beyond the tessellator's range make it report an error.
    Polygon3 huge = Box(0, 0, 1, 1);
    // 1e200 is still a finite double, so the failure has to come from the tessellator and not from
    // the input being infinite.
    huge.GetPoint(2) = {1e200, 1, 0};
    const Polygon3 square = Box(0, 0, 1, 1);
    PolygonAlgebraGL algebra;
    OwnedPolygon3List out;
    // A failed operation returns 0 just like an empty result; the error text tells the two apart.
    EXPECT_EQ(algebra.ExclusiveOr({&huge}, kUp, out, false), 0);
    EXPECT_TRUE(out.empty());
    EXPECT_FALSE(algebra.errorText.empty());
    // Every later operation on the same object fails until Reset.
    EXPECT_EQ(algebra.UnionOrDifference({&square}, {}, true, kUp, out, false), 0);
    EXPECT_EQ(algebra.ExclusiveOr({&square}, kUp, out, false), 0);
    EXPECT_TRUE(out.empty());
    // The same square that was refused above now yields its contour, so the object is usable again
    // after Reset.
    algebra.Reset();
    EXPECT_EQ(algebra.ExclusiveOr({&square}, kUp, out, false), 1);

    // A new object is needed here, since the error must come from this union and not be carried
    // over from an earlier call.
    PolygonAlgebraGL other;
    EXPECT_EQ(other.UnionOrDifference({&huge}, {}, true, kUp, out, false), 0);
    EXPECT_FALSE(other.errorText.empty());
}

TEST(PolygonAlgebraGL, GroupByPlaneRoundsTheOffset)
{
    struct Case {
        double z2;
        std::vector<double> keys;
    };
    // Keys are plane offsets rounded to hundredths: 0.004 falls to 0 and joins the lower box,
    // 0.006 rises to 0.01 and opens a second group.
    const Case cases[] = {{0.004, {0.0}}, {0.006, {0.0, 0.01}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.z2);
        // The upper box is wound the other way, so opposite normals must still be measured against
        // one reference plane; otherwise its key could come out negative.
        const Polygon3 low = Box(0, 0, 2, 2, 0.0), high = Box(5, 5, 6, 6, c.z2, true);
        Plane reference;
        std::map<double, OwnedPolygon3List> groups;
        ASSERT_TRUE(GroupByPlane({&low, &high}, reference, groups));
        ASSERT_EQ(groups.size(), c.keys.size());
        // The map iterates in ascending order, so the expected keys in the table have to be sorted
        // as well.
        std::size_t k = 0;
        for (const auto& [key, contours] : groups)
            EXPECT_NEAR(key, c.keys[k++], 1e-12);
        EXPECT_NEAR(std::fabs(reference.C()), 1, 1e-12);
    }
    Polygon3 bent = Box(0, 0, 2, 2);
    // Lifting one corner by 1 makes the contour non-planar, and the grouping reports failure. An
    // empty list fails too, having no contour to supply a plane.
    bent.GetPoint(2).z = 1;
    Plane reference;
    std::map<double, OwnedPolygon3List> groups;
    EXPECT_FALSE(GroupByPlane({&bent}, reference, groups));
    EXPECT_FALSE(GroupByPlane({}, reference, groups));
}

TEST(PolygonAlgebraGL, TwoDimensionalIntersectAndCombine)
{
    const Polygon a(std::vector<Point2>{{0, 0}, {2, 0}, {2, 2}, {0, 2}});
    const Polygon b(std::vector<Point2>{{1, 1}, {3, 1}, {3, 3}, {1, 3}});
    // One vector serves all the calls below; the last one leaves it empty, so results are replaced
    // and not appended.
    std::vector<Polygon> result;
    ASSERT_EQ(a.Intersect(b, result), 1);
    EXPECT_NEAR(std::fabs(result[0].GetSignedArea()), 1, 1e-9);
    ASSERT_EQ(Polygon::Combine({&a}, {&b}, true, kUp, result), 1);
    EXPECT_NEAR(std::fabs(result[0].GetSignedArea()), 7, 1e-9);
    ASSERT_EQ(Polygon::Combine({&a}, {&b}, false, kUp, result), 1);
    EXPECT_NEAR(std::fabs(result[0].GetSignedArea()), 3, 1e-9);
    EXPECT_EQ(Polygon::Combine({}, {}, true, kUp, result), 0);
    EXPECT_TRUE(result.empty());
}

/*
 * Exercises the planar contour in space: its plane, areas, centroids, containment, outline
 * distance, editing and its conversions to and from the plane polygon. Contours are built from
 * vertex lists whose last edge runs back to the first vertex, so the start point isn't repeated.
 * Many tests read one shared constant unit square and copy it before changing anything. Winding
 * matters throughout, since it sets the sign of areas and the weight of a contour in a list.
 */
#include <cmath>
#include <stdexcept>

#include <gtest/gtest.h>

#include "core/geometry/Polygon.h"
#include "core/geometry/Polygon3.h"

using namespace zolib;

namespace {
Polygon3 MakePolygon3(std::initializer_list<Point3> points)
{
    Polygon3 p;
    for (const Point3& q : points)
        p.AddPoint(q);
    return p;
}

// Counter-clockwise seen from +z. The signs of areas, normals and orientations expected below
// depend on this vertex order.
const Polygon3 kSquare = MakePolygon3({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}});
}

TEST(Polygon3, PlaneAndSignedAreaOfTheUnitSquare)
{
    const Plane plane = kSquare.GetPlane();
    // The plane normal points to -z although the contour runs counter-clockwise seen from +z, and
    // yet its signed area is +1. Code that combines the two must not assume that the normal faces
    // the side of positive area.
    EXPECT_EQ(plane.GetNormal(), Point3(0, 0, -1));
    EXPECT_EQ(kSquare.SignedArea(), 1.0);
    EXPECT_EQ(kSquare.GetArea(), 1.0);
    Polygon3 reversed = kSquare;
    reversed.Reverse();
    EXPECT_EQ(reversed.SignedArea(), -1.0);
    // Coinciding vertices yield a zero normal rather than NaN, and two vertices enclose an area of
    // 0.
    EXPECT_EQ(MakePolygon3({{1, 1, 1}, {1, 1, 1}, {1, 1, 1}}).GetNormal(), Point3(0, 0, 0));
    EXPECT_EQ(MakePolygon3({{1, 1, 1}, {2, 2, 2}}).SignedArea(), 0.0);
}

TEST(Polygon3, AreaAndCentroidOfATiltedPolygonMatchClosedForms)
{
    // A 4 x 2 rectangle in the plane x = z (tilted 45 degrees about y), offset by (1, 2, 3):
    // area 4 * 2 * sqrt(2) / sqrt(2)... the edges have lengths 4 sqrt(2) and 2.
    const Polygon3 tilted = MakePolygon3({{1, 2, 3}, {5, 2, 7}, {5, 4, 7}, {1, 4, 3}});
    EXPECT_NEAR(tilted.GetArea(), 8 * std::sqrt(2.0), 1e-12);
    const Point3 centroid = tilted.GetCentroid();
    EXPECT_NEAR(centroid.x, 3, 1e-12);
    EXPECT_NEAR(centroid.y, 3, 1e-12);
    EXPECT_NEAR(centroid.z, 5, 1e-12);
    // In a parallelogram the vertex average and the area centroid coincide, so both functions must
    // return the same point here.
    EXPECT_EQ(tilted.GetVertexCentroid(), Point3(3, 3, 5));
    // An L-shaped contour: area centroid and vertex average differ.
    const Polygon3 l = MakePolygon3({{0, 0, 2}, {2, 0, 2}, {2, 1, 2}, {1, 1, 2}, {1, 2, 2}, {0, 2, 2}});
    // The L splits into a 2 x 1 and a 1 x 1 rectangle, so the area is 3 and the centroid lies at
    // (2 * 1 + 1 * 0.5) / 3 = 5/6. The vertex average would be 1.
    EXPECT_NEAR(std::fabs(l.SignedArea()), 3, 1e-12);
    EXPECT_NEAR(l.GetCentroid().x, 5.0 / 6.0, 1e-12);
    EXPECT_NEAR(l.GetCentroid().y, 5.0 / 6.0, 1e-12);
}

TEST(Polygon3, PlanarityWithinTolerance)
{
    struct Case {
        const char* name;
        Polygon3 polygon;
        bool planar;
        bool found;
    };
    // The plane is z = 0, so the height of the raised corner is its distance: 0.004 is within the
    // tolerance of 0.005 and 0.006 is not. Contours too degenerate to define a plane count as
    // planar but report that none was found, so callers must check the flag before using the
    // plane.
    const Case cases[] = {
        {"slightly raised corner", MakePolygon3({{0, 0, 0}, {1, 0, 0}, {1, 1, 0.004}, {0, 1, 0}}), true, true},
        {"raised corner", MakePolygon3({{0, 0, 0}, {1, 0, 0}, {1, 1, 0.006}, {0, 1, 0}}), false, true},
        {"collinear", MakePolygon3({{0, 0, 0}, {1, 1, 1}, {2, 2, 2}}), true, false},
        {"two points", MakePolygon3({{0, 0, 0}, {1, 1, 1}}), true, false},
        {"all within tolerance", MakePolygon3({{0, 0, 0}, {0.001, 0, 0}, {0, 0.001, 0}}), true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Starting from the opposite of the expected value proves that IsPlanar writes the flag in
        // both outcomes.
        bool found = !c.found;
        Plane plane;
        EXPECT_EQ(c.polygon.IsPlanar(found, plane, 0.005), c.planar);
        EXPECT_EQ(found, c.found);
        if (found) { // through vertices 0, 1 and 3
            EXPECT_NEAR(plane.DistanceTo({0, 1, 0}), 0, 1e-12);
        }
    }
}

TEST(Polygon3, ContainsProjectsAlongTheNormal)
{
    // The height of 7 above the plane is ignored, so a hit doesn't mean that the point lies on the
    // polygon.
    EXPECT_EQ(kSquare.Contains({0.5, 0.5, 7}), 1);
    EXPECT_EQ(kSquare.Contains({1.5, 0.5, 0}), 0);
    // The point lies on the segment, but two vertices enclose nothing.
    EXPECT_EQ(MakePolygon3({{0, 0, 0}, {1, 0, 0}}).Contains({0.5, 0, 0}), 0);
    // A wall in the plane x = 0 has no extent along x, so containment has to be decided in y and
    // z.
    const Polygon3 wall = MakePolygon3({{0, 0, 0}, {0, 4, 0}, {0, 4, 4}, {0, 0, 4}});
    EXPECT_EQ(wall.Contains({3, 1, 1}), 1);
    EXPECT_EQ(wall.Contains({0, 5, 1}), 0);
}

TEST(Polygon3, DistanceToOutline)
{
    int edge = -1;
    double distance = -1;
    ASSERT_TRUE(kSquare.DistanceToOutline({2, 0.5, 0}, edge, distance));
    EXPECT_EQ(distance, 1.0);
    // Edge i starts at vertex i, so edge 1 is the side x = 1.
    EXPECT_EQ(edge, 1);
    // The nearest place is the corner (0, 0), which two edges share; the edge index is therefore
    // left unchecked.
    ASSERT_TRUE(kSquare.DistanceToOutline({-3, -4, 0}, edge, distance));
    EXPECT_EQ(distance, 5.0);
    // The distance goes to the outline and not to the face: 0.5 sideways and 3 up give the root of
    // 0.25 + 9.
    ASSERT_TRUE(kSquare.DistanceToOutline({0.5, 0.5, 3}, edge, distance));
    EXPECT_NEAR(distance, std::sqrt(9.25), 1e-12);
    EXPECT_FALSE(MakePolygon3({{0, 0, 0}}).DistanceToOutline({1, 1, 1}, edge, distance));
    // Coinciding first vertices: the proper edges are still all measured.
    const Polygon3 doubled = MakePolygon3({{0, 0, 0}, {0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}});
    ASSERT_TRUE(doubled.DistanceToOutline({0.5, 1.2, 0}, edge, distance));
    EXPECT_NEAR(distance, 0.2, 1e-12);
    // The doubled vertex still takes up an index, so the top side is edge 3 here.
    EXPECT_EQ(edge, 3);
}

TEST(Polygon3, EditingAndAccess)
{
    Polygon3 p = MakePolygon3({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}, {4, 0, 0}});
    // Reversed arguments are swapped and the end is exclusive: vertices 1 and 2 go, and the old
    // vertex 3 moves to index 1. Equal arguments below succeed and remove nothing.
    EXPECT_TRUE(p.RemoveRange(3, 1));
    EXPECT_EQ(p.GetSize(), 3);
    EXPECT_EQ(p.GetPoint(1), Point3(3, 0, 0));
    EXPECT_TRUE(p.RemoveRange(1, 1));
    EXPECT_EQ(p.GetSize(), 3);
    Polygon3 five = MakePolygon3({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}, {4, 0, 0}});
    // An end equal to the vertex count is refused, although the end is exclusive.
    EXPECT_FALSE(five.RemoveRange(1, 5));
    EXPECT_FALSE(five.RemoveRange(-1, 2));
    EXPECT_THROW(five.GetPointAt(5), std::out_of_range);
    float vertex[3];
    EXPECT_THROW(five.GetVertexFloat(-1, vertex), std::out_of_range);
    five.GetVertexFloat(4, vertex);
    EXPECT_EQ(vertex[0], 4.0f);
    Point3 low, high;
    five.GetBounds(low, high);
    EXPECT_EQ(high, Point3(4, 0, 0));
    // Writing through the returned reference goes unnoticed by the cached bounds, so they must be
    // invalidated before the next GetBounds.
    five.GetPoint(0) = {-1, -1, -1};
    five.InvalidateBounds();
    five.GetBounds(low, high);
    EXPECT_EQ(low, Point3(-1, -1, -1));
    EXPECT_EQ(five.GetEdge(4).GetPointB(), Point3(-1, -1, -1));
}

TEST(Polygon3, ConversionsCarryTheHoleFlag)
{
    Polygon flat(std::vector<Point2>{{0, 0}, {2, 0}, {2, 1}});
    flat.SetHole(true);
    // Lifting into z = 0 drops the hole flag, whereas the constructor with an origin and two axes
    // keeps it.
    const Polygon3 lifted(flat);
    EXPECT_FALSE(lifted.IsHole());
    EXPECT_EQ(lifted.GetPoint(1), Point3(2, 0, 0));
    const Polygon3 placed(flat, {10, 0, 0}, {0, 1, 0}, {0, 0, 1});
    EXPECT_TRUE(placed.IsHole());
    // The origin (10, 0, 0) plus 2 along y plus 1 along z. Converting back below simply drops z.
    EXPECT_EQ(placed.GetPoint(2), Point3(10, 2, 1));
    const Polygon back(placed);
    EXPECT_TRUE(back.IsHole());
    EXPECT_EQ(back.GetPoint(2), Point2(10, 2));
    Polygon projected;
    // The origin is perpendicular to both axes, so the dot products give back the flat coordinates
    // exactly.
    placed.ProjectTo2D(projected, {0, 1, 0}, {0, 0, 1});
    EXPECT_EQ(projected.GetPoints(), flat.GetPoints());
    EXPECT_FALSE(projected.IsHole());
}

TEST(Polygon3, VertexNormalsPointOutOfAConvexContour)
{
    // Counter-clockwise seen from +z: the in-plane normal t x n points outwards.
    float normal[3];
    kSquare.GetVertexNormal(1, normal);
    EXPECT_NEAR(normal[0], M_SQRT1_2, 1e-6);
    EXPECT_NEAR(normal[1], -M_SQRT1_2, 1e-6);
    EXPECT_NEAR(normal[2], 0, 1e-6);
    float tangent[3];
    kSquare.GetTangent(0, tangent);
    EXPECT_NEAR(tangent[0], M_SQRT1_2, 1e-6);
    EXPECT_NEAR(tangent[1], -M_SQRT1_2, 1e-6);
}

TEST(Polygon3, ExtremeVertexAndOrientation)
{
    const Polygon3 p = MakePolygon3({{2, 1, 5}, {0, 3, 1}, {1, 5, 1}, {-1, 0, 9}});
    // Vertices 1 and 2 share the smallest z of 1, and y = 5 beats y = 3.
    EXPECT_EQ(p.GetExtremeVertex(0), 2); // smallest z, larger y wins
    EXPECT_EQ(p.GetExtremeVertex(1), 3);
    EXPECT_EQ(p.GetExtremeVertex(2), 3);
    EXPECT_EQ(p.GetExtremeVertex(5), 0);
    EXPECT_EQ(kSquare.OrientationAt(0, 2), 1);
    EXPECT_EQ(kSquare.OrientationAt(0, 0), 0);
    // Components are compared by magnitude, and a tie goes to the later axis.
    EXPECT_EQ(Polygon3::DominantAxis({1, 1, 1}), 2);
    EXPECT_EQ(Polygon3::DominantAxis({1, 1, 0}), 1);
    EXPECT_EQ(Polygon3::DominantAxis({-3, 1, 2}), 0);
}

TEST(Polygon3, ListCentroidWeighsHolesNegatively)
{
    const Polygon3 outer = MakePolygon3({{0, 0, 0}, {4, 0, 0}, {4, 4, 0}, {0, 4, 0}});
    // The contour counts as a hole through its opposite winding alone; no hole flag is set.
    const Polygon3 inner = MakePolygon3({{0, 0, 0}, {0, 2, 0}, {2, 2, 0}, {2, 0, 0}}); // other way round
    const Point3 c = GetListCentroid({&outer, &inner});
    // (16 * (2, 2) - 4 * (1, 1)) / 12
    EXPECT_NEAR(c.x, 28.0 / 12.0, 1e-12);
    EXPECT_NEAR(c.y, 28.0 / 12.0, 1e-12);
    EXPECT_EQ(GetListCentroid({}), Point3(0, 0, 0));
    double distance = 0;
    // The inner top side y = 2 is 0.8 away and the nearest outer side x = 0 is 1 away, so index 1
    // wins.
    EXPECT_EQ(FindNearest({1, 1.2, 0}, {&outer, &inner}, distance), 1);
    EXPECT_NEAR(distance, 0.8, 1e-12);
    // An empty list has no index to return and throws, while the centroid of an empty list is the
    // origin.
    EXPECT_THROW(FindNearest({0, 0, 0}, {}, distance), std::out_of_range);
}

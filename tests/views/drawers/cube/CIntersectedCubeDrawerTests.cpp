#include "views/drawers/CIntersectedCubeDrawer.h"

#include "core/geometry/Plane.h"
#include "core/geometry/Point3.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>
#include <span>
#include <string>
#include <vector>

namespace cubesectiontest {

using zolib::Point3;

constexpr double kTolerance = 1e-9;

void SetBox(views::CIntersectedCubeDrawer& drawer, const Point3& low, const Point3& high, const zolib::Plane& plane)
{
    drawer.SetMinCorner(low);
    drawer.SetMaxCorner(high);
    drawer.SetPlane(plane);
}

// Whether two points of the box's surface lie on one face of it.
bool OnOneFace(const Point3& p, const Point3& q, const Point3& low, const Point3& high)
{
    const auto near = [](double a, double b) { return std::fabs(a - b) < 1e-6; };
    return (near(p.x, low.x) && near(q.x, low.x)) || (near(p.x, high.x) && near(q.x, high.x)) ||
           (near(p.y, low.y) && near(q.y, low.y)) || (near(p.y, high.y) && near(q.y, high.y)) ||
           (near(p.z, low.z) && near(q.z, low.z)) || (near(p.z, high.z) && near(q.z, high.z));
}

void ExpectPoints(std::span<const Point3> points, const std::vector<Point3>& expected)
{
    ASSERT_EQ(points.size(), expected.size());
    for (std::size_t i = 0; i < points.size(); ++i) {
        SCOPED_TRACE("point " + std::to_string(i));
        EXPECT_NEAR(points[i].x, expected[i].x, kTolerance);
        EXPECT_NEAR(points[i].y, expected[i].y, kTolerance);
        EXPECT_NEAR(points[i].z, expected[i].z, kTolerance);
    }
}

struct SectionCase {
    const char* name;
    Point3 low;
    Point3 high;
    std::array<double, 4> plane; // a x + b y + c z + d = 0
    std::vector<Point3> points;  // mirrored in x about the box's centre, in drawing order
};

// Worked by hand: the crossings found edge by edge (bottom, top, vertical for each of the four
// sides), each mirrored in x about the box's centre, then ordered round their centroid.
const SectionCase kSectionCases[] = {
    {"a plane above the box cuts nothing", {0, 0, 0}, {100, 100, 100}, {0, 0, 1, -200}, {}},
    {"a plane below the box cuts nothing", {0, 0, 0}, {100, 100, 100}, {0, 0, 1, 50}, {}},
    {"an axial plane crosses the four vertical edges",
     {0, 0, 0},
     {100, 200, 100},
     {0, 0, 1, -25},
     {{100, 200, 25}, {0, 200, 25}, {0, 0, 25}, {100, 0, 25}}},
    // The same points, found in the same order, wind the other way round a normal facing down.
    {"the axial plane facing down winds the other way",
     {0, 0, 0},
     {100, 200, 100},
     {0, 0, -1, 25},
     {{0, 0, 25}, {0, 200, 25}, {100, 200, 25}, {100, 0, 25}}},
    {"an oblique plane crosses six edges in a hexagon",
     {0, 0, 0},
     {100, 100, 100},
     {1, 1, 1, -150},
     {{100, 50, 100}, {100, 100, 50}, {50, 100, 0}, {0, 50, 0}, {0, 0, 50}, {50, 0, 100}}},
    // Mirrored, the points lie in a plane perpendicular to the cutting plane: the side test by
    // the cutting plane's own normal is rounding noise here, and made this section a bow tie.
    {"a plane at 45 degrees to x gives a rectangle, not a bow tie",
     {0, 0, 0},
     {100, 100, 100},
     {1, 1, 0, -27},
     {{73, 0, 100}, {100, 27, 100}, {100, 27, 0}, {73, 0, 0}}},
    {"a plane near the minimum x side is mirrored to the maximum x side",
     {0, 0, 0},
     {100, 100, 100},
     {1, 0, 0, -5},
     {{95, 0, 100}, {95, 100, 100}, {95, 100, 0}, {95, 0, 0}}},
    // 4 x - y = 200 holds the vertical edge c2-c6 at (100, 200): that edge's end point is
    // mirrored to (0, 200, 100) like the crossings, and no point stays at x = 100.
    {"an edge lying in the plane is mirrored like the crossings",
     {0, 0, 0},
     {100, 200, 100},
     {4, -1, 0, -200},
     {{50, 0, 100}, {0, 200, 100}, {0, 200, 100}, {0, 200, 100}, {0, 200, 0}, {0, 200, 0}, {50, 0, 0}}},
    {"three points are kept in the order found",
     {0, 0, 0},
     {100, 100, 100},
     {1, 1, 1, -50},
     {{50, 0, 0}, {100, 0, 50}, {100, 50, 0}}},
};

TEST(IntersectedCubeSection, PointsAreMirroredCrossingsRunningRoundTheSection)
{
    for (const SectionCase& entry : kSectionCases) {
        SCOPED_TRACE(entry.name);
        views::CIntersectedCubeDrawer drawer;
        SetBox(drawer, entry.low, entry.high,
               zolib::Plane(entry.plane[0], entry.plane[1], entry.plane[2], entry.plane[3]));
        drawer.ComputeSection();
        EXPECT_TRUE(drawer.IsComputed());
        const auto points = drawer.GetSectionPoints();
        ExpectPoints(points, entry.points);
        // A convex section runs round the box: each side of it lies on one face.
        for (std::size_t i = 0; points.size() > 3 && i < points.size(); ++i)
            EXPECT_TRUE(OnOneFace(points[i], points[(i + 1) % points.size()], entry.low, entry.high))
                << "side " << i << " crosses the box";
    }
}

TEST(IntersectedCubeSection, CornersAreNumberedByTheirXYZ)
{
    views::CIntersectedCubeDrawer drawer;
    SetBox(drawer, {1, 2, 3}, {4, 5, 6}, zolib::Plane());
    drawer.ComputeSection();
    const std::array<Point3, 8> expected{Point3{1, 2, 3}, Point3{4, 2, 3}, Point3{4, 5, 3}, Point3{1, 5, 3},
                                         Point3{1, 2, 6}, Point3{4, 2, 6}, Point3{4, 5, 6}, Point3{1, 5, 6}};
    EXPECT_EQ(drawer.GetCorners(), expected);
}

TEST(IntersectedCubeSection, OnlyADifferentPlaneOrCornerComputesAgain)
{
    const Point3 low{0, 0, 0};
    const Point3 high{100, 100, 100};
    const zolib::Plane plane(0, 0, 1, -50);
    views::CIntersectedCubeDrawer drawer;
    SetBox(drawer, low, high, plane);
    EXPECT_FALSE(drawer.IsComputed());
    drawer.ComputeSection();
    ASSERT_EQ(drawer.GetSectionPoints().size(), 4U);

    // The same values keep the section.
    drawer.SetPlane(zolib::Plane(0, 0, 2, -100));
    drawer.SetMinCorner(low);
    drawer.SetMaxCorner(high);
    EXPECT_TRUE(drawer.IsComputed());
    EXPECT_EQ(drawer.GetSectionPoints().size(), 4U);

    const auto clears = [&](const char* what, auto change) {
        SCOPED_TRACE(what);
        drawer.SetMinCorner(low);
        drawer.SetMaxCorner(high);
        drawer.SetPlane(plane);
        drawer.ComputeSection();
        ASSERT_TRUE(drawer.IsComputed());
        change();
        EXPECT_FALSE(drawer.IsComputed());
        EXPECT_TRUE(drawer.GetSectionPoints().empty());
    };
    clears("the plane moved by a micrometre", [&] { drawer.SetPlane(zolib::Plane(0, 0, 1, -50.001)); });
    clears("the plane facing the other way", [&] { drawer.SetPlane(zolib::Plane(0, 0, -1, 50)); });
    clears("the min corner", [&] { drawer.SetMinCorner({0, 0, 1e-9}); });
    clears("the max corner", [&] { drawer.SetMaxCorner({100, 100.5, 100}); });
}

TEST(IntersectedCubeSection, APlaneTurnedRoundWindsTheSectionTheOtherWay)
{
    // One drawer, its plane turned to face down: the section is the other one of the table's
    // axial rows, not the one computed before.
    views::CIntersectedCubeDrawer drawer;
    SetBox(drawer, {0, 0, 0}, {100, 200, 100}, zolib::Plane(0, 0, 1, -25));
    drawer.ComputeSection();
    ExpectPoints(drawer.GetSectionPoints(), {{100, 200, 25}, {0, 200, 25}, {0, 0, 25}, {100, 0, 25}});

    drawer.SetPlane(zolib::Plane(0, 0, -1, 25));
    drawer.ComputeSection();
    ExpectPoints(drawer.GetSectionPoints(), {{0, 0, 25}, {0, 200, 25}, {100, 200, 25}, {100, 0, 25}});
}

struct ProjectionCase {
    const char* name;
    Point3 low;
    Point3 high;
    std::array<double, 4> plane;
    RECT rect;
    std::array<POINT, 8> corners;
    std::vector<POINT> sectionPoints;
};

// X = -x - y / 2 and Y = y / 2 - z, scaled to the rectangle's height or width; each case's scale
// is exact in binary, so the truncation shows only where a half is meant.
const ProjectionCase kProjectionCases[] = {
    // Projected width 20, height 110: the scale 2 fills the height, X = 0 lands on the right.
    {"a tall box fills the height, flush right",
     {0, 0, 0},
     {10, 20, 100},
     {0, 0, 1, -500},
     {10, 10, 110, 230},
     {{{110, 210}, {90, 210}, {70, 230}, {90, 230}, {110, 10}, {90, 10}, {70, 30}, {90, 30}}},
     {}},
    // Width 110, height 20: the scale 2 fills the width from the left, the top kept.
    {"a wide box fills the width, flush left",
     {0, 0, 0},
     {100, 20, 10},
     {0, 0, 1, -500},
     {5, 5, 225, 105},
     {{{225, 25}, {25, 25}, {5, 45}, {205, 45}, {225, 5}, {25, 5}, {5, 25}, {205, 25}}},
     {}},
    // Width and height 150 alike: the width is filled; the scale is 0.5, and the section at
    // z = 33 lands on half pixels, truncated.
    {"a box as wide as high fills the width, the section truncated",
     {0, 0, 0},
     {100, 100, 100},
     {0, 0, 1, -33},
     {0, 0, 75, 75},
     {{{75, 50}, {25, 50}, {0, 75}, {50, 75}, {75, 0}, {25, 0}, {0, 25}, {50, 25}}},
     {{0, 58}, {50, 58}, {75, 33}, {25, 33}}},
};

TEST(IntersectedCubeProjection, CornersAndSectionFitTheRectangle)
{
    for (const ProjectionCase& entry : kProjectionCases) {
        SCOPED_TRACE(entry.name);
        views::CIntersectedCubeDrawer drawer;
        SetBox(drawer, entry.low, entry.high,
               zolib::Plane(entry.plane[0], entry.plane[1], entry.plane[2], entry.plane[3]));
        drawer.ComputeSection();
        ASSERT_TRUE(drawer.ProjectToRect(entry.rect));
        for (std::size_t i = 0; i < 8; ++i) {
            EXPECT_EQ(drawer.GetProjectedCorners()[i].x, entry.corners[i].x) << "corner " << i;
            EXPECT_EQ(drawer.GetProjectedCorners()[i].y, entry.corners[i].y) << "corner " << i;
        }
        const auto section = drawer.GetProjectedSectionPoints();
        ASSERT_EQ(section.size(), entry.sectionPoints.size());
        for (std::size_t i = 0; i < section.size(); ++i) {
            EXPECT_EQ(section[i].x, entry.sectionPoints[i].x) << "section point " << i;
            EXPECT_EQ(section[i].y, entry.sectionPoints[i].y) << "section point " << i;
        }
    }
}

TEST(IntersectedCubeProjection, ABoxWithoutFiniteExtentIsNotProjected)
{
    constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
    constexpr double kInfinity = std::numeric_limits<double>::infinity();
    const struct {
        const char* name;
        Point3 low;
        Point3 high;
    } cases[] = {
        {"a single point", {5, 5, 5}, {5, 5, 5}},
        {"the origin twice", {0, 0, 0}, {0, 0, 0}},
        {"a corner not a number", {0, 0, 0}, {100, kNaN, 100}},
        {"an infinite corner", {-kInfinity, 0, 0}, {100, 100, 100}},
        {"an extent too large to scale", {-1e308, 0, 0}, {1e308, 100, 100}},
    };
    for (const auto& entry : cases) {
        SCOPED_TRACE(entry.name);
        views::CIntersectedCubeDrawer drawer;
        SetBox(drawer, entry.low, entry.high, zolib::Plane(0, 0, 1, -50));
        drawer.ComputeSection();
        EXPECT_FALSE(drawer.ProjectToRect(RECT{10, 10, 110, 110}));
        for (const POINT& corner : drawer.GetProjectedCorners()) {
            EXPECT_EQ(corner.x, 0);
            EXPECT_EQ(corner.y, 0);
        }
    }
}

}

/*
 * Checks the geometry behind section planes: classifying a normal into an orientation code,
 * building the plane and in-plane axes for a code, turning a normal to its standard side, carrying
 * a plane through a correlation and snapping a line to pixels. Most tests walk a table of cases
 * and trace each row by name or value, so a failure points to its row. Planes follow n.p + D = 0,
 * so the plane x = 4 with normal (1, 0, 0) has D = -4. The tests share no state and can run in any
 * order.
 */
#include "mpr/sections/SectionOrientation.h"
#include "mpr/sections/SectionPlaneFunctions.h"
#include "objectmodel/CorrelationBase_C.h"
#include "tests/objectmodel/MappedCorrelation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>

namespace mprtest {
namespace {

void ExpectNear(const zolib::Point3& actual, const zolib::Point3& expected, double tolerance = 1e-9)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

TEST(SectionOrientation, StandardNormalsAndTheirOppositesAreRecognisedWithinATenThousandth)
{
    struct Case {
        zolib::Point3 normal;
        std::int32_t orientation;
    };
    // The tolerance sits between the two tilted rows: an x part of 2e-4 is already arbitrary (4),
    // one of 0.5e-4 still counts as axial (1). Opposite normals share a code because the side a
    // plane faces does not change its orientation.
    const Case cases[] = {
        {{0, 0, 1}, 1}, {{0, 0, -1}, 1},   {{1, 0, 0}, 2},      {{-1, 0, 0}, 2}, {{0, -1, 0}, 3},
        {{0, 1, 0}, 3}, {{2e-4, 0, 1}, 4}, {{0.5e-4, 0, 1}, 1}, {{1, 1, 0}, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.normal.x) + " " + std::to_string(c.normal.y) + " " + std::to_string(c.normal.z));
        EXPECT_EQ(mpr::GetStandardOrientation(zolib::Plane({0, 0, 0}, c.normal)), c.orientation);
    }
}

TEST(SectionOrientation, StandardPlanesPassThroughThePointAndKeepTheirAxes)
{
    const zolib::Point3 point{3, -4, 5};
    struct Case {
        std::int32_t orientation;
        zolib::Point3 normal;
        zolib::Point3 first;
        zolib::Point3 second;
    };
    // In each row first x second gives the normal, for example (0, -1, 0) x (1, 0, 0) = (0, 0, 1)
    // for code 1; a changed axis has to keep that handedness.
    const Case cases[] = {
        {1, {0, 0, 1}, {0, -1, 0}, {1, 0, 0}},
        {2, {1, 0, 0}, {0, 0, 1}, {0, -1, 0}},
        {3, {0, -1, 0}, {1, 0, 0}, {0, 0, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.orientation);
        const zolib::Plane plane = mpr::MakeStandardSectionPlane(c.orientation, point);
        ExpectNear(plane.GetNormal(), c.normal);
        EXPECT_NEAR(plane.SignedDistance(point), 0.0, 1e-12);
        // Start values that match no expected axis, so a call that wrote nothing would fail.
        zolib::Point3 first{9, 9, 9};
        zolib::Point3 second{9, 9, 9};
        mpr::GetStandardInPlaneAxes(c.orientation, first, second);
        ExpectNear(first, c.first);
        ExpectNear(second, c.second);
    }
    // Other codes: the axial plane, and the axes left as they were.
    ExpectNear(mpr::MakeStandardSectionPlane(7, point).GetNormal(), {0, 0, 1});
    zolib::Point3 first{9, 8, 7};
    zolib::Point3 second{6, 5, 4};
    mpr::GetStandardInPlaneAxes(4, first, second);
    ExpectNear(first, {9, 8, 7});
    ExpectNear(second, {6, 5, 4});
}

TEST(SectionOrientation, NamesComeFromTheProgramsTexts)
{
    EXPECT_EQ(mpr::GetOrientationName(1), L"Axial");
    EXPECT_EQ(mpr::GetOrientationName(2), L"Sagittal");
    EXPECT_EQ(mpr::GetOrientationName(3), L"Coronal");
    EXPECT_EQ(mpr::GetOrientationName(4), L"Arbitrary");
    EXPECT_EQ(mpr::GetOrientationName(0), L"Undefined");
    EXPECT_EQ(mpr::GetOrientationName(9), L"Undefined");
}

TEST(SectionOrientation, AligningTurnsTheNormalToTheNearestStandardSide)
{
    const double r = 1.0 / std::sqrt(3.0);
    const double h = 1.0 / std::sqrt(2.0);
    struct Case {
        const char* name;
        zolib::Point3 normal;
        bool negated;
        zolib::Point3 aligned;
    };
    // The nearest standard normal is picked by angle whatever the sign, then the plane is negated
    // if it points away from it: (-0.9, 0.3, 0.3) is nearest to x and has a negative x, so it
    // flips. The two axial-sagittal ties are each other's result, so aligning such a plane a
    // second time flips it back.
    const Case cases[] = {
        {"axial turned", {0, 0, -1}, true, {0, 0, 1}},
        {"axial kept", {0, 0, 1}, false, {0, 0, 1}},
        {"coronal turned", {0, 1, 0}, true, {0, -1, 0}},
        {"oblique nearest +x pointing -x", {-0.9, 0.3, 0.3}, true, zolib::Point3{0.9, -0.3, -0.3}.Normalized()},
        {"oblique nearest +x kept", {0.9, 0.3, -0.3}, false, zolib::Point3{0.9, 0.3, -0.3}.Normalized()},
        // Ties: the first tied normal, in the order axial, sagittal, coronal, that the plane
        // points away from.
        {"axial-sagittal tie away from axial", {h, 0, -h}, true, {-h, 0, h}},
        {"axial-sagittal tie away from sagittal", {-h, 0, h}, true, {h, 0, -h}},
        {"three-way tie towards all", {r, -r, r}, false, {r, -r, r}},
        {"sagittal-coronal tie away from coronal", {h, h, 0}, true, {-h, -h, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        zolib::Plane plane(zolib::Point3{1, 2, 3}, c.normal);
        // Read before the call, which changes the plane in place. Negating the normal and D
        // together keeps the same points: (0, 0, -1) through z = 3 has D = 3 and becomes (0, 0, 1)
        // with D = -3.
        const double d = plane.D();
        EXPECT_EQ(mpr::AlignPlaneNormal(plane), c.negated);
        ExpectNear(plane.GetNormal(), c.aligned, 1e-12);
        EXPECT_NEAR(plane.D(), c.negated ? -d : d, 1e-12);
    }
}

// Correlations whose plane mapping leaves every plane as it is: a plane that follows the point
// mapping is told apart from one taken from the plane mapping.
utility::intrusive_ptr<odm::CorrelationBase_C> PointsOnly(correlationtest::MappedCorrelation::PointMapping points)
{
    return correlationtest::MakeCorrelation(std::move(points), [](const zolib::Plane& plane) { return plane; });
}

TEST(SectionPlaneFunctions, PlanesFollowTheCorrelationsPointMapping)
{
    // Without a correlation nothing changes.
    zolib::Plane plane({0, 0, 0}, {1, 0, 0});
    plane.PassThrough({4, 0, 0});
    mpr::TransformSectionPlane(nullptr, plane);
    ExpectNear(plane.GetNormal(), {1, 0, 0});

    // A copy, so that the first plane is still x = 4 for the turn below.
    zolib::Plane same = plane;
    mpr::TransformSectionPlane(PointsOnly([](const zolib::Point3& p) { return p; }), same);
    ExpectNear(same.GetNormal(), {1, 0, 0});
    EXPECT_NEAR(same.D(), -4.0, 1e-12);

    // A quarter turn about z and a shift by (10, 0, 0): x = 4 turns into y = 4, aligned to the
    // coronal normal (0, -1, 0); the vectors turn too.
    const auto turn = PointsOnly([](const zolib::Point3& p) { return zolib::Point3{-p.y + 10.0, p.x, p.z}; });
    zolib::Point3 up{0, 0, 1};
    zolib::Point3 right{0, -1, 0};
    // Points (4, y, z) map to (10 - y, 4, z). The normal (1, 0, 0) turns to (0, 1, 0) and is then
    // negated to the coronal side, but right only turns, from (0, -1, 0) to (1, 0, 0). The shift
    // by 10 drops out of the directions.
    mpr::TransformSectionPlane(turn, plane, &up, &right);
    ExpectNear(plane.GetNormal(), {0, -1, 0}, 1e-12);
    EXPECT_NEAR(plane.SignedDistance({0, 4, 0}), 0.0, 1e-12);
    ExpectNear(up, {0, 0, 1}, 1e-12);
    ExpectNear(right, {1, 0, 0}, 1e-12);
}

TEST(SectionPlaneFunctions, LineEndsSnapToWholePixels)
{
    struct Case {
        const char* name;
        zolib::Point2 a;
        zolib::Point2 b;
        zolib::Point2 snappedA;
        zolib::Point2 snappedB;
    };
    // Fractions are cut, not rounded: 3.5 gives 3 and 6.7 gives 6. A coordinate just short of a
    // whole pixel goes up to it instead, as 7.99995 gives 8 and 1.99995 gives 2, so a tiny
    // rounding error does not cost a pixel.
    const Case cases[] = {
        {"vertical, first end on a pixel", {10.00005, 2.4}, {10.00009, 7.99995}, {10, 2}, {10, 8}},
        {"vertical, second end on a pixel", {10.00012, 1.0}, {10.00003, 3.5}, {10, 1}, {10, 3}},
        {"vertical between pixels", {10.3, 1.5}, {10.30005, 4.5}, {10, 1}, {10, 4}},
        {"horizontal", {2.7, 5.00002}, {8.2, 5.00004}, {2, 5}, {8, 5}},
        {"oblique", {1.99995, 3.5}, {6.7, 8.99999}, {2, 3}, {6, 9}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        zolib::Point2 a = c.a;
        zolib::Point2 b = c.b;
        mpr::SnapLineToPixelGrid(a, b);
        EXPECT_DOUBLE_EQ(a.x, c.snappedA.x);
        EXPECT_DOUBLE_EQ(a.y, c.snappedA.y);
        EXPECT_DOUBLE_EQ(b.x, c.snappedB.x);
        EXPECT_DOUBLE_EQ(b.y, c.snappedB.y);
    }
}

}
}

/*
 * Checks the three planes of StandardPlanes by orientation number, normal and signed distance, and
 * that repeated calls give the same object.
 */
#include "app/tables/ProcessConstants.h"

#include <gtest/gtest.h>

namespace {

TEST(StandardPlanes, ThreePlanesThroughTheOriginFacingTheirOrientationsNormals)
{
    // The distances fix the sign of the normal as well as its axis: for orientation 3 the normal
    // is -y, so the point with y = -10 lies at +10, where a +y normal would give -10.
    const struct {
        int orientation;
        zolib::Point3 normal;
        zolib::Point3 inPlane;   // a point the plane holds
        zolib::Point3 inFront;   // a point 10 mm to the side the normal points to
    } cases[] = {
        {1, {0, 0, 1}, {5, -3, 0}, {2, 2, 10}},
        {2, {1, 0, 0}, {0, 7, 2}, {10, -4, 1}},
        {3, {0, -1, 0}, {4, 0, -9}, {3, -10, 8}},
    };
    const auto& planes = StandardPlanes();
    // The loop indexes cases by plane, so the sizes must agree first.
    ASSERT_EQ(planes.size(), std::size(cases));
    for (std::size_t i = 0; i < planes.size(); ++i) {
        SCOPED_TRACE(i);
        const StandardPlane& standard = planes[i];
        EXPECT_EQ(standard.orientation, cases[i].orientation);
        const zolib::Point3 normal = standard.plane.GetNormal();
        EXPECT_DOUBLE_EQ(normal.x, cases[i].normal.x);
        EXPECT_DOUBLE_EQ(normal.y, cases[i].normal.y);
        EXPECT_DOUBLE_EQ(normal.z, cases[i].normal.z);
        EXPECT_DOUBLE_EQ(standard.plane.SignedDistance({0, 0, 0}), 0.0);
        EXPECT_DOUBLE_EQ(standard.plane.SignedDistance(cases[i].inPlane), 0.0);
        EXPECT_DOUBLE_EQ(standard.plane.SignedDistance(cases[i].inFront), 10.0);
    }
    // One set of planes for the whole process.
    EXPECT_EQ(&StandardPlanes(), &planes);
}

}

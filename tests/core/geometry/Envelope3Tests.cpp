/*
 * Checks an axis-aligned 3D box in two parts: how its corners follow added points, point lists and
 * other boxes, and how it cuts a line down to the stretch inside it. Points from AddPoint reach
 * the corners at Recompute, while the constructors and Extend give corners that can be read at
 * once.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "core/geometry/Envelope3.h"

using namespace zolib;

TEST(Envelope3, CornersChangeOnlyOnRecompute)
{
    Envelope3 e;
    e.AddPoint({1, 2, 3});
    EXPECT_EQ(e.GetMax(), Point3(0, 0, 0));
    EXPECT_EQ(e.SizeX(), 0.0);
    e.Recompute();
    EXPECT_EQ(e.GetMin(), Point3(1, 2, 3));
    const Envelope3 box({0, 0, 0}, {10, 10, 10});
    Envelope3 grown = box;
    grown.Extend(Envelope3({2, 2, 2}, {3, 3, 3}));
    EXPECT_EQ(grown.GetMin(), Point3(0, 0, 0));
    EXPECT_EQ(grown.GetMax(), Point3(10, 10, 10));
    grown.Extend({-1, 5, 5}, {5, 12, 5});
    EXPECT_EQ(grown.SizeX(), 11.0);
    EXPECT_EQ(grown.SizeY(), 12.0);
    const Envelope3 fromList(std::vector<Point3>{{1, 5, 2}, {-1, 0, 7}});
    EXPECT_EQ(fromList.GetMin(), Point3(-1, 0, 2));
    EXPECT_EQ(fromList.SizeZ(), 5.0);
}

TEST(Envelope3, ClipsLinesAtTheFaces)
{
    const Envelope3 box({0, 0, 0}, {10, 10, 10});
    Line3 segment;
    double farthest = 0;
    // farthest matches the distance from the box's corners to the line y = z = 5, which is sqrt(5
    // * 5 + 5 * 5).
    ASSERT_TRUE(box.ClipLine(Line3({-5, 5, 5}, {20, 5, 5}), segment, &farthest));
    EXPECT_EQ(segment.GetPointA(), Point3(10, 5, 5));
    EXPECT_EQ(segment.GetPointB(), Point3(0, 5, 5));
    EXPECT_NEAR(farthest, std::sqrt(50.0), 1e-12);

    // A diagonal line enters through z = 0 and leaves through y = 10.
    ASSERT_TRUE(box.ClipLine(Line3({2, 3, -1}, {3, 4, 0}), segment));
    // The two defining points stop at z = 0, yet b lies six steps of (1, 1, 1) beyond them: the
    // line is clipped as an infinite one.
    const Point3 a = segment.GetPointA(), b = segment.GetPointB();
    EXPECT_NEAR(a.x, 3, 1e-12);
    EXPECT_NEAR(a.y, 4, 1e-12);
    EXPECT_NEAR(a.z, 0, 1e-12);
    EXPECT_NEAR(b.x, 9, 1e-12);
    EXPECT_NEAR(b.y, 10, 1e-12);
    EXPECT_NEAR(b.z, 6, 1e-12);

    EXPECT_FALSE(box.ClipLine(Line3({-5, 20, 5}, {20, 20, 5}), segment)); // misses
    EXPECT_FALSE(box.ClipLine(Line3({-5, 0, 0}, {20, 0, 0}), segment));   // along an edge
    EXPECT_FALSE(box.ClipLine(Line3({0, 0, 0}, {10, 10, 10}), segment));  // corner to corner
}

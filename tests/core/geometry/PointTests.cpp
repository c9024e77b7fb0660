/*
 * Checks the plane and space point types and the scalar helpers around them, mostly with
 * hand-computed values on edge cases such as zero vectors, halves and non-finite coordinates.
 * Cross products, triple products and rotations are also compared with Eigen on random vectors
 * drawn from fixed seeds. The tests share nothing but the constant kPi, so they can run in any
 * order. Several of them pin down places where the plane and space versions of an operation
 * deliver different results.
 */
#include <cmath>
#include <limits>
#include <numbers>
#include <random>

#include <Eigen/Geometry>
#include <gtest/gtest.h>

#include "core/geometry/Point3.h"
#include "core/geometry/Scalars.h"

using namespace zolib;

namespace {
constexpr double kPi = std::numbers::pi;
}

// Normalize works in place. A vector of length 1e-7 counts as too short to scale and keeps its
// value, so callers can't rely on unit length afterwards; (3, 4) has length 5 and becomes (0.6,
// 0.8).
TEST(Point2, NormalizeKeepsTinyVectorsAndScalesOthers)
{
    Point2 tiny(1e-7, 0.0);
    tiny.Normalize();
    EXPECT_EQ(tiny, Point2(1e-7, 0.0));
    Point2 v(3.0, 4.0);
    v.Normalize();
    EXPECT_DOUBLE_EQ(v.x, 0.6);
    EXPECT_DOUBLE_EQ(v.y, 0.8);
}

// The divisor is the length or 1e-5, whichever is larger. Here the length is 1e-6, so x becomes
// 1e-6 / 1e-5 = 0.1 instead of 1. Short vectors thus come out shorter than unit length, unlike in
// the plane, where they stay unchanged.
TEST(Point3, NormalizedDividesByAFloorOfOneHundredThousandth)
{
    const Point3 n = Point3(1e-6, 0.0, 0.0).Normalized();
    EXPECT_NEAR(n.x, 0.1, 1e-15);
    EXPECT_EQ(n.y, 0.0);
}

TEST(Point, ZeroVectorsAreParallelOnlyInSpace)
{
    // The two versions disagree on a zero vector, and the collinearity results below for
    // coinciding points depend on that.
    EXPECT_FALSE(Point2::IsParallel({0, 0}, {1, 0}));
    EXPECT_TRUE(Point3::IsParallel({0, 0, 0}, {1, 0, 0}));
    // Opposite directions count as parallel, while a slope of 0.01 is already outside the
    // tolerance.
    EXPECT_TRUE(Point2::IsParallel({1, 0}, {-3, 0}));
    EXPECT_FALSE(Point2::IsParallel({1, 0}, {1, 0.01}));
}

TEST(Point2, CollinearityJudgesByTheTwoLongerEdges)
{
    struct Case {
        Point2 a, b, c;
        bool collinear;
    };
    // With a doubled first point the two longer edges are both (5, 5) and thus parallel. When all
    // three points coincide, even the longer edges are zero vectors, which are not parallel in the
    // plane, so the answer is false.
    const Case cases[] = {
        {{0, 0}, {0, 0}, {5, 5}, true},
        {{1, 1}, {1, 1}, {1, 1}, false},
        {{0, 0}, {1, 0}, {0, 1}, false},
        {{0, 0}, {2, 2}, {7, 7}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.c.x << "," << c.c.y);
        EXPECT_EQ(Point2::AreCollinear(c.a, c.b, c.c), c.collinear);
    }
    EXPECT_TRUE(Point3::AreCollinear({1, 2, 3}, {1, 2, 3}, {9, 0, 4}));
}

TEST(Point3, CoplanarityUsesAnAbsoluteTripleProduct)
{
    // The edges from the first point are two unit vectors and (0, 0, h), so the triple product
    // equals h: 1e-7 passes and 1 does not. Being absolute, the tolerance isn't scaled by the edge
    // lengths, and the same shape drawn larger can fail.
    EXPECT_TRUE(Point3::AreCoplanar({0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1e-7}));
    EXPECT_FALSE(Point3::AreCoplanar({0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}));
}

TEST(Point, AngleIsClampedAndNaNForZeroVectors)
{
    EXPECT_DOUBLE_EQ(Point2::AngleTo({1, 0}, {-1, 0}), kPi);
    // Rounding of the product puts the cosine a hair below -1 here.
    EXPECT_DOUBLE_EQ(Point3::AngleTo({0.1, 0.2, 0.3}, {-0.1, -0.2, -0.3}), kPi);
    // A zero length leaves the cosine undefined, and the NaN reaches the caller instead of an
    // error or a default angle.
    EXPECT_TRUE(std::isnan(Point2::AngleTo({0, 0}, {1, 0})));
    EXPECT_TRUE(std::isnan(Point3::AngleTo({1, 0, 0}, {0, 0, 0})));
    EXPECT_NEAR(Point3::AngleTo({1, 0, 0}, {1, 1, 0}), kPi / 4, 1e-15);
}

TEST(Point2, ConversionsAndPixelCoordinates)
{
    // Conversion to POINT truncates towards zero: -0.5 becomes 0 and -2.9 becomes -2, where
    // rounding down would give -1 and -3.
    const POINT p = Point2(-0.5, 1.99).ToPOINT();
    EXPECT_EQ(p.x, 0);
    EXPECT_EQ(p.y, 1);
    const POINT q = Point2(-2.9, 2.9).ToPOINT();
    EXPECT_EQ(q.x, -2);
    EXPECT_EQ(q.y, 2);
    Point2 pixel(0, 0);
    // Pixel indices refer to pixel centres, so half a pixel is added before dividing: (0 + 0.5) /
    // 4 = 0.125 and (0 + 0.5) / 2 = 0.25. The way back multiplies first and then takes the half
    // off again.
    pixel.PixelToNormalized(4, 2);
    EXPECT_EQ(pixel, Point2(0.125, 0.25));
    pixel.NormalizedToPixel(4, 2);
    EXPECT_EQ(pixel, Point2(0, 0));
    EXPECT_EQ(Point2(POINT{3, -4}), Point2(3, -4));
    EXPECT_EQ(PixelCenter(3), 3.5);
}

TEST(Scalars, RoundToPrecisionRoundsHalfAwayFromZero)
{
    struct Case {
        double value, expected;
    };
    // With a factor of 1000, 1.2345 becomes 1234.5 and rounds to 1235, which gives 1.235. The
    // negative values mirror this, which rounding half up would not do.
    const Case cases[] = {{1.2345, 1.235}, {-1.2345, -1.235}, {0.0005, 0.001}, {-0.0005, -0.001}, {0.0, 0.0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        double v = c.value;
        // The argument is rounded in place and also returned, hence the second check on v.
        EXPECT_DOUBLE_EQ(RoundToPrecision(v, 1000), c.expected);
        EXPECT_DOUBLE_EQ(v, c.expected);
    }
    EXPECT_DOUBLE_EQ(DegToRad(180.0), kPi);
    EXPECT_DOUBLE_EQ(DegToRad(-90.0), -kPi / 2);
}

TEST(Point3, CrossAndTripleProductAgreeWithEigen)
{
    // A fixed seed makes repeated runs draw the same vectors, so a failure can be reproduced.
    std::mt19937 random(7);
    std::uniform_real_distribution<double> uniform(-10, 10);
    for (int k = 0; k < 20; ++k) {
        // The type must be spelled out. With auto the variable would hold Eigen's lazy expression
        // and could draw new random numbers whenever a coefficient is read.
        const Eigen::Vector3d a = Eigen::Vector3d::NullaryExpr([&] { return uniform(random); });
        const Eigen::Vector3d b = Eigen::Vector3d::NullaryExpr([&] { return uniform(random); });
        const Eigen::Vector3d c = Eigen::Vector3d::NullaryExpr([&] { return uniform(random); });
        const Point3 pa(a.x(), a.y(), a.z()), pb(b.x(), b.y(), b.z()), pc(c.x(), c.y(), c.z());
        const Eigen::Vector3d cross = a.cross(b);
        const Point3 mine = Point3::Cross(pa, pb);
        EXPECT_NEAR(mine.x, cross.x(), 1e-12);
        EXPECT_NEAR(mine.y, cross.y(), 1e-12);
        EXPECT_NEAR(mine.z, cross.z(), 1e-12);
        // The determinant of the matrix with rows a, b, c equals a · (b x c). Swapping two rows
        // flips its sign, so this checks the argument order of TripleProduct as well as its size.
        Eigen::Matrix3d rows;
        rows << a.transpose(), b.transpose(), c.transpose();
        EXPECT_NEAR(Point3::TripleProduct(pa, pb, pc), rows.determinant(), 1e-9);
        const double array1[3] = {a.x(), a.y(), a.z()};
        const double array2[3] = {b.x(), b.y(), b.z()};
        EXPECT_NEAR(Dot(array1, array2), a.dot(b), 1e-12);
    }
}

TEST(Point3, RotationAboutAnAxisIsRightHandedAndMatchesEigen)
{
    // A quarter turn about z takes x to y, and one about x takes y to z. An error in the sense of
    // rotation would show as -1 here.
    Point3 p(1, 0, 0);
    RotateAboutAxis(p, {0, 0, 0}, {0, 0, 1}, kPi / 2);
    EXPECT_NEAR(p.x, 0, 1e-15);
    EXPECT_NEAR(p.y, 1, 1e-15);
    Point3 q(0, 1, 0);
    RotateAboutAxis(q, {0, 0, 0}, {1, 0, 0}, kPi / 2);
    EXPECT_NEAR(q.z, 1, 1e-15);
    EXPECT_NEAR(q.y, 0, 1e-15);

    std::mt19937 random(11);
    std::uniform_real_distribution<double> uniform(-5, 5);
    for (int k = 0; k < 50; ++k) {
        const Eigen::Vector3d axis = Eigen::Vector3d::NullaryExpr([&] { return uniform(random); });
        const Eigen::Vector3d centre = Eigen::Vector3d::NullaryExpr([&] { return uniform(random); });
        const Eigen::Vector3d point = Eigen::Vector3d::NullaryExpr([&] { return uniform(random); });
        // The angle comes from the same range of -5 to 5, now in radians, so negative angles and
        // turns beyond half a circle are covered.
        const double angle = uniform(random);
        // AngleAxisd expects a unit axis, so it is normalized for Eigen, while RotateAboutAxis
        // receives the raw axis and has to cope with its length.
        const Eigen::Vector3d expected = centre + Eigen::AngleAxisd(angle, axis.normalized()) * (point - centre);
        Point3 mine(point.x(), point.y(), point.z());
        // The point is changed in place and returned as well; both results must agree.
        const Point3 returned = RotateAboutAxis(mine, {centre.x(), centre.y(), centre.z()},
                                                {axis.x(), axis.y(), axis.z()}, angle);
        EXPECT_EQ(returned, mine);
        EXPECT_NEAR(mine.x, expected.x(), 1e-9);
        EXPECT_NEAR(mine.y, expected.y(), 1e-9);
        EXPECT_NEAR(mine.z, expected.z(), 1e-9);
    }
    // An axis along y has no x-z projection and takes the other branch.
    Point3 r(1, 5, 0);
    // The axis has length 2, which must not scale the result. Turning about y takes x to -z and
    // leaves the height of 5 alone.
    RotateAboutAxis(r, {0, 0, 0}, {0, 2, 0}, kPi / 2);
    EXPECT_NEAR(r.x, 0, 1e-15);
    EXPECT_NEAR(r.y, 5, 1e-15);
    EXPECT_NEAR(r.z, -1, 1e-15);
}

TEST(Point2, RotateAroundTurnsFromXTowardsY)
{
    Point2 p(1, 0);
    p.RotateAround({0, 0}, kPi / 2);
    EXPECT_NEAR(p.x, 0, 1e-15);
    EXPECT_NEAR(p.y, 1, 1e-15);
    Point2 q(3, 2);
    // The offset from the centre is (1, 0); half a turn makes it (-1, 0), which lands on (1, 2).
    q.RotateAround({2, 2}, kPi);
    EXPECT_NEAR(q.x, 1, 1e-15);
    EXPECT_NEAR(q.y, 2, 1e-15);
}

TEST(Point3, ComponentProjectionAndRounding)
{
    Point3 p(1, 2, 3);
    EXPECT_EQ(p.Component(1), 2);
    EXPECT_EQ(p.Component(2), 3);
    // Indices other than 1 and 2 fall back to x instead of failing, as 7 does here.
    EXPECT_EQ(p.Component(7), 1);
    // The plane coordinates are the dot products with the two axes, here x = 1 and z = 3.
    EXPECT_EQ(p.ProjectOntoAxes({1, 0, 0}, {0, 0, 1}), Point2(1, 3));
    Point3 r(1.2345, -1.2345, 0.0004);
    r.RoundToPrecision(1000);
    EXPECT_EQ(r, Point3(1.235, -1.235, 0.0));
    EXPECT_TRUE(Point3::AreIndependent({1, 0, 0}, {0, 1, 0}, {0, 0, 1}));
}

TEST(Point, IsFiniteLooksAtEveryCoordinate)
{
    constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
    constexpr double kInf = std::numeric_limits<double>::infinity();
    // The plane point is the first two coordinates of the space point.
    struct Case {
        Point3 point;
        bool finiteInSpace;
        bool finiteInPlane;
    };
    // 1e300 is finite although its square overflows to infinity, so finiteness can't be judged
    // from a squared length.
    const Case cases[] = {
        {{1.0, -2.0, 1e300}, true, true}, {{kNaN, 0.0, 0.0}, false, false}, {{0.0, -kInf, 0.0}, false, false},
        {{0.0, 0.0, kNaN}, false, true},  {{0.0, 0.0, kInf}, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.point.x << ", " << c.point.y << ", " << c.point.z);
        EXPECT_EQ(c.point.IsFinite(), c.finiteInSpace);
        EXPECT_EQ(Point2(c.point.x, c.point.y).IsFinite(), c.finiteInPlane);
    }
}

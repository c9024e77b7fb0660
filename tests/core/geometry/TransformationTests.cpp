/*
 * Checks the 3D and 2D transformations and the mapping between an image plane and space, using
 * hand-worked points and Eigen as a second opinion. The tests build a transformation by a chain of
 * calls and then look at where points land or at the matrix itself. In these chains each call
 * multiplies on the right, so the operation added last acts first on a point. Other tests pin down
 * the array layouts, the inverse, and what remains after a fit or setup fails.
 */
#include <cmath>
#include <functional>
#include <numbers>
#include <random>

#include <Eigen/Geometry>
#include <gtest/gtest.h>

#include "core/geometry/PlaneMapping.h"
#include "core/geometry/Polygon.h"
#include "core/geometry/Polygon3.h"
#include "core/geometry/Transformation2.h"
#include "core/geometry/Transformation3.h"

using namespace zolib;

namespace {
constexpr double kPi = std::numbers::pi;

// The default tolerance is needed even for whole-number results, because the cosine of kPi / 2 in
// double precision is about 6e-17 and not zero.
void ExpectNear(const Point3& actual, const Point3& expected, double tolerance = 1e-12)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// Copies by row and column index, so the comparison does not depend on how either matrix type
// orders its storage.
Eigen::Matrix4d ToEigen(const Matrix& m)
{
    Eigen::Matrix4d e;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            e(i, j) = m(i, j);
    return e;
}
}

TEST(Transformation3, WorkedExamples)
{
    // One chain of calls with a point and its expected image; the name goes into the failure
    // message through SCOPED_TRACE.
    struct Case {
        const char* name;
        std::function<void(Transformation3&)> build;
        Point3 point;
        Point3 expected;
    };
    // In the first case (1, 0, 0) is turned to (0, 1, 0) and then shifted to (1, 3, 3), although
    // Translate was called first. RotateAroundAxis turns the opposite way to RotateZ for the same
    // angle, and its axis need not have unit length. The tiny-angle case can tell a skipped
    // rotation from a performed one, since 1e-7 is far above the 1e-12 tolerance. For
    // RotateZAround, (1, 0, 0) becomes (2, 1, 0), then (-1, 2, 0), then (-2, 1, 0).
    const Case cases[] = {
        {"Translate then RotateZ", [](Transformation3& t) { t.Translate(1, 2, 3); t.RotateZ(kPi / 2); },
         {1, 0, 0}, {1, 3, 3}},
        {"RotateZ", [](Transformation3& t) { t.RotateZ(kPi / 2); }, {1, 0, 0}, {0, 1, 0}},
        {"RotateX", [](Transformation3& t) { t.RotateX(kPi / 2); }, {0, 1, 0}, {0, 0, 1}},
        {"RotateY", [](Transformation3& t) { t.RotateY(kPi / 2); }, {0, 0, 1}, {1, 0, 0}},
        {"RotateAroundAxis z", [](Transformation3& t) { t.RotateAroundAxis({0, 0, 1}, kPi / 2); },
         {1, 0, 0}, {0, -1, 0}},
        {"RotateAroundAxis y (no x-z projection)", [](Transformation3& t) { t.RotateAroundAxis({0, 3, 0}, kPi / 2); },
         {1, 0, 0}, {0, 0, 1}},
        {"tiny angle does nothing", [](Transformation3& t) { t.RotateAroundAxis({0, 0, 1}, 1e-7); },
         {1, 0, 0}, {1, 0, 0}},
        {"zero axis does nothing", [](Transformation3& t) { t.RotateAroundAxis({0, 0, 0}, 1.0); },
         {1, 0, 0}, {1, 0, 0}},
        {"RotateZAround centre", [](Transformation3& t) { t.RotateZAround({1, 1, 0}, kPi / 2); },
         {1, 0, 0}, {-2, 1, 0}}, // Rz(P + c) - c: the centre enters negated
        {"Scale then Translate", [](Transformation3& t) { t.Scale(2, 3, 4); t.Translate({1, 1, 1}); },
         {0, 0, 0}, {2, 3, 4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Transformation3 t;
        c.build(t);
        ExpectNear(t.TransformPoint(c.point), c.expected);
    }
}

TEST(Transformation3, CompositionMatchesEigenAffineProducts)
{
    std::mt19937 random(5);
    std::uniform_real_distribution<double> uniform(-3, 3);
    for (int k = 0; k < 20; ++k) {
        Transformation3 t;
        Eigen::Affine3d expected = Eigen::Affine3d::Identity();
        // NullaryExpr is a lazy Eigen expression; storing it in a Vector3d draws the three numbers
        // once. With auto, each later access would draw new ones and the two sides would see
        // different axes.
        const Eigen::Vector3d axis = Eigen::Vector3d::NullaryExpr([&] { return uniform(random); });
        const double a = uniform(random), b = uniform(random), c = uniform(random), d = uniform(random);
        const Eigen::Vector3d shift = Eigen::Vector3d::NullaryExpr([&] { return uniform(random); });
        // Each call on t is followed by its Eigen counterpart, which also multiplies on the right.
        // The pairs must stay in step, since these products do not commute.
        t.RotateX(a);
        expected.rotate(Eigen::AngleAxisd(a, Eigen::Vector3d::UnitX()));
        t.Translate(shift.x(), shift.y(), shift.z());
        expected.translate(shift);
        t.RotateY(b);
        expected.rotate(Eigen::AngleAxisd(b, Eigen::Vector3d::UnitY()));
        // The unequal factors make the inverse more than a transposed rotation, and none of them
        // is zero, so the matrix stays invertible.
        t.Scale(1.5, 0.5, 2);
        expected.scale(Eigen::Vector3d(1.5, 0.5, 2));
        // AngleAxisd expects a unit axis, hence the normalisation on the Eigen side only; t
        // receives the raw vector.
        t.RotateAroundAxis({axis.x(), axis.y(), axis.z()}, c);
        expected.rotate(Eigen::AngleAxisd(-c, axis.normalized())); // turns the other way
        t.RotateZ(d);
        expected.rotate(Eigen::AngleAxisd(d, Eigen::Vector3d::UnitZ()));
        EXPECT_TRUE(ToEigen(t).isApprox(expected.matrix(), 1e-12));

        // The inverse by fitting equals the matrix inverse.
        const Transformation3 inverse = t.GetInverse();
        EXPECT_TRUE(ToEigen(inverse).isApprox(expected.inverse().matrix(), 1e-9));
        const Point3 p(uniform(random), uniform(random), uniform(random));
        ExpectNear(inverse.TransformPoint(t.TransformPoint(p)), p, 1e-9);
    }
}

TEST(Transformation3, VectorsIgnoreTheTranslation)
{
    Transformation3 t;
    t.Translate(5, 5, 5);
    EXPECT_EQ(t.TransformVector({1, 0, 0}), Point3(1, 0, 0));
    EXPECT_EQ(t.GetTranslation(), Point3(5, 5, 5));
    // SetTranslation replaces the old shift: adding to it would give (6, 7, 8). The 2D point (1,
    // 1) is taken with z = 0 and lands on (2, 3, 3).
    t.SetTranslation({1, 2, 3});
    EXPECT_EQ(t.TransformPoint2({1, 1}), Point3(2, 3, 3));
    // Through the base class the result is the first argument and the source point the second.
    const trafo::CGenericTransformation& generic = t;
    Point3 mapped;
    generic.TransformPoint(mapped, {0, 0, 0});
    EXPECT_EQ(mapped, Point3(1, 2, 3));
}

TEST(Transformation3, ColumnMajorExchange)
{
    Transformation3 t;
    t.Translate(1, 2, 3);
    double values[16];
    t.GetColumnMajor(values);
    // In column-major order the translation fills elements 12 to 14, and element 3 is the bottom
    // of the first column. A row-major array would hold the x shift, 1, at element 3.
    EXPECT_EQ(values[12], 1.0);
    EXPECT_EQ(values[13], 2.0);
    EXPECT_EQ(values[14], 3.0);
    EXPECT_EQ(values[3], 0.0);
    float floats[16];
    t.GetColumnMajorFloat(floats);
    EXPECT_EQ(floats[14], 3.0f);
    Transformation3 u;
    u.SetColumnMajor(values);
    EXPECT_EQ(u.GetTranslation(), Point3(1, 2, 3));
    // The array constructor reads rows instead, so here the translation sits at elements 3, 7 and
    // 11.
    const double rowMajor[16] = {1, 0, 0, 7, 0, 1, 0, 8, 0, 0, 1, 9, 0, 0, 0, 1};
    EXPECT_EQ(Transformation3(rowMajor).GetTranslation(), Point3(7, 8, 9));
}

TEST(Transformation3, InverseAndFitOfDegenerateInput)
{
    Transformation3 scale;
    scale.Scale(2, 2, 2);
    const Transformation3 half = scale.GetInverse();
    ExpectNear(half.TransformPoint({2, 4, 6}), {1, 2, 3});
    // A zero scale factor leaves no inverse, and GetInverse then gives the identity, exactly so,
    // as the tolerance of 0.0 demands.
    Transformation3 flat;
    flat.Scale(1, 1, 0);
    EXPECT_TRUE(ToEigen(flat.GetInverse()).isIdentity(0.0));

    Transformation3 fitted;
    fitted.Translate(3, 3, 3);
    // The arguments alternate between source and target points. All four sources lie in z = 0 and
    // cannot fix a 3D mapping, so the fit fails and resets the matrix to the identity, dropping
    // the earlier shift by 3. The next fit moves the fourth source to (0, 0, 1), which settles it.
    EXPECT_FALSE(fitted.SetFromPoints({0, 0, 0}, {1, 1, 1}, {1, 0, 0}, {2, 1, 1}, {0, 1, 0}, {1, 2, 1},
                                      {1, 1, 0}, {2, 2, 1}));
    EXPECT_TRUE(ToEigen(fitted).isIdentity(0.0));
    ASSERT_TRUE(fitted.SetFromPoints({0, 0, 0}, {1, 1, 1}, {1, 0, 0}, {2, 1, 1}, {0, 1, 0}, {1, 2, 1},
                                     {0, 0, 1}, {1, 1, 2}));
    EXPECT_EQ(fitted.GetTranslation(), Point3(1, 1, 1));
}

TEST(Transformation2, TurnsTowardsMinusYAndComposesInReverse)
{
    Transformation2 t;
    t.Rotate2D(kPi / 2);
    const Point2 p = t.Transform({1, 0});
    EXPECT_NEAR(p.x, 0, 1e-15);
    EXPECT_NEAR(p.y, -1, 1e-15);
    Transformation2 u;
    u.Translate2D(10, 0);
    u.Scale2D(2, 3);
    // The scale acts first, giving (2, 3), then the shift gives (12, 3); the other order would
    // give (22, 3).
    EXPECT_EQ(u.Transform({1, 1}), Point2(12, 3));
}

TEST(PlaneMapping, MapsBetweenImageAndSpace)
{
    PlaneMapping mapping;
    EXPECT_FALSE(mapping.IsValid());
    // Three collinear image points fail here, and three collinear space points fail below. Either
    // way the mapping stays invalid.
    EXPECT_FALSE(mapping.Setup({0, 0}, {1, 1}, {2, 2}, {0, 0, 0}, {1, 0, 0}, {0, 1, 0}));
    EXPECT_FALSE(mapping.IsValid());
    EXPECT_FALSE(mapping.Setup({0, 0}, {1, 0}, {0, 1}, {0, 0, 0}, {1, 0, 0}, {2, 0, 0}));

    // An image with 0.5 mm pixels on the plane y = 10, image x along +x, image y along -z.
    ASSERT_TRUE(mapping.Setup({0, 0}, {100, 0}, {0, 100}, {0, 10, 0}, {50, 10, 0}, {0, 10, -50}));
    EXPECT_TRUE(mapping.IsValid());
    ExpectNear(mapping.ImageToSpace({20, 40}), {10, 10, -20}, 1e-9);
    const Point2 back = mapping.SpaceToImage({10, 17, -20}); // projected onto the plane first
    EXPECT_NEAR(back.x, 20, 1e-9);
    EXPECT_NEAR(back.y, 40, 1e-9);

    Polygon3 contour;
    contour.AddPoint({0, 10, 0});
    contour.AddPoint({5, 10, -5});
    contour.SetHole(true);
    // The target starts with a point of its own, so the size of 2 shows that the conversion
    // replaces its contents. The hole flag is carried over too.
    Polygon image(std::vector<Point2>{{9, 9}});
    EXPECT_TRUE(mapping.SpaceToImage(contour, image));
    ASSERT_EQ(image.GetSize(), 2);
    EXPECT_NEAR(image.GetPoint(1).x, 10, 1e-9);
    EXPECT_NEAR(image.GetPoint(1).y, 10, 1e-9);
    EXPECT_TRUE(image.IsHole());
    mapping.Reset();
    EXPECT_FALSE(mapping.IsValid());
}

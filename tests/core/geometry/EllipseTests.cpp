#include <cmath>
#include <numbers>
#include <random>

#include <gtest/gtest.h>

#include "core/geometry/Ellipse.h"
#include "core/geometry/Matrix.h"
#include "core/geometry/Rectangle.h"
#include "core/geometry/Vector.h"

using namespace zolib;

namespace {
constexpr double kPi = std::numbers::pi;

struct KnownEllipse {
    double cx, cy, a, b, angle;
    Point2 At(double t) const
    {
        const double x = a * std::cos(t), y = b * std::sin(t);
        return {cx + x * std::cos(angle) - y * std::sin(angle), cy + x * std::sin(angle) + y * std::cos(angle)};
    }
    // Implicit value normalised so that points on the ellipse give 0 and the centre -1.
    double Residual(const Point2& p) const
    {
        const double dx = p.x - cx, dy = p.y - cy;
        const double u = dx * std::cos(angle) + dy * std::sin(angle);
        const double v = -dx * std::sin(angle) + dy * std::cos(angle);
        return u * u / (a * a) + v * v / (b * b) - 1.0;
    }
};

const KnownEllipse kTilted{100, 50, 30, 10, kPi / 6};

Vector Conic(std::initializer_list<double> values)
{
    Vector v(static_cast<int>(values.size()), 0.0);
    int i = 0;
    for (const double x : values)
        v.At(i++) = x;
    return v;
}
}

TEST(Ellipse, RecoversAKnownEllipseFrom150NoisyPoints)
{
    std::mt19937 random(2024);
    std::normal_distribution<double> noise(0.0, 0.1);
    Ellipse ellipse;
    for (int i = 0; i < 150; ++i) {
        const Point2 p = kTilted.At(2 * kPi * i / 150);
        ellipse.AddPoint({p.x + noise(random), p.y + noise(random)});
    }
    std::vector<Point2> fitted;
    ASSERT_TRUE(ellipse.FitPoints(fitted, 150, 0.0));
    ASSERT_EQ(fitted.size(), 150u);
    // Every produced point lies on the known ellipse within 1% of the implicit value and the
    // points go once around it (their mean is the centre).
    Point2 mean;
    for (const Point2& p : fitted) {
        EXPECT_LT(std::fabs(kTilted.Residual(p)), 0.02) << p.x << "," << p.y;
        mean += p;
    }
    mean = mean / 150.0;
    EXPECT_NEAR(mean.x, 100, 0.05);
    EXPECT_NEAR(mean.y, 50, 0.05);

    // Through a generous maximum size the fit still passes; at 20 the semi-major axis of 30
    // (and the centre) exceed it.
    std::vector<Point2> untouched{{1, 2}};
    EXPECT_TRUE(ellipse.FitPoints(fitted, 150, 200.0));
    EXPECT_FALSE(ellipse.FitPoints(untouched, 150, 20.0));
    EXPECT_EQ(untouched.size(), 1u);
}

TEST(Ellipse, ExactPointsGiveTheExactParameters)
{
    Ellipse ellipse;
    for (int i = 0; i < 150; ++i)
        ellipse.AddPoint(kTilted.At(2 * kPi * i / 150));
    Matrix points(2, 150);
    ASSERT_TRUE(ellipse.Fit(points, 0.0));
    for (int j = 0; j < 150; ++j)
        EXPECT_NEAR(kTilted.Residual({points(0, j), points(1, j)}), 0.0, 1e-6);
    // The conic of the tilted ellipse, written out by hand from its rotation.
    const double c = std::cos(kPi / 6), s = std::sin(kPi / 6);
    const double a2 = 900, b2 = 100;
    const double A = c * c / a2 + s * s / b2, B = 2 * c * s * (1 / a2 - 1 / b2), C = s * s / a2 + c * c / b2;
    const double D = -2 * A * 100 - B * 50, E = -2 * C * 50 - B * 100;
    const double F = A * 1e4 + B * 5000 + C * 2500 - 1;
    EllipseParameters parameters;
    ASSERT_TRUE(Ellipse::ConicParameters(Conic({A, B, C, D, E, F}), parameters));
    EXPECT_NEAR(parameters.centre.x, 100, 1e-9);
    EXPECT_NEAR(parameters.centre.y, 50, 1e-9);
    EXPECT_NEAR(parameters.semiMajor, 30, 1e-9);
    EXPECT_NEAR(parameters.semiMinor, 10, 1e-9);
    EXPECT_TRUE(Ellipse::IsEllipseConic(Conic({A, B, C, D, E, F})));
}

TEST(Ellipse, RejectsTooFewPointsLinesAndHyperbolas)
{
    Ellipse five;
    for (int i = 0; i < 5; ++i)
        five.AddPoint(kTilted.At(i));
    Matrix points(2, 10);
    EXPECT_FALSE(five.Fit(points, 0.0));

    Ellipse line;
    for (int i = 0; i < 20; ++i)
        line.AddPoint({i * 1.0, 2.0 * i + 1});
    EXPECT_FALSE(line.Fit(points, 0.0));

    Ellipse hyperbola;
    for (int i = 1; i <= 20; ++i) {
        hyperbola.AddPoint({i * 0.5, 1.0 / (i * 0.5)});
        hyperbola.AddPoint({-i * 0.5, -1.0 / (i * 0.5)});
    }
    EXPECT_FALSE(hyperbola.Fit(points, 0.0));

    EXPECT_FALSE(Ellipse::IsEllipseConic(Conic({1, 0, -1, 0, 0, -1}))); // hyperbola
    EXPECT_FALSE(Ellipse::IsEllipseConic(Conic({0, 0, 0, 0, 0, 0})));
    EXPECT_FALSE(Ellipse::IsEllipseConic(Conic({1, 0, 1})));
    EXPECT_TRUE(Ellipse::IsEllipseConic(Conic({1, 0, 4, 0, 0, -4})));
    EllipseParameters parameters;
    // Axis-aligned with B exactly 0: one eigenvalue minus A vanishes.
    EXPECT_FALSE(Ellipse::ConicParameters(Conic({1, 0, 4, 0, 0, -4}), parameters));
}

TEST(Rectangle, ContainmentAndEmptiness)
{
    const Rectangle r(0, 0, 2, 1);
    for (const Point2& p : {Point2(0, 0), Point2(2, 1), Point2(1, 0.5), Point2(2, 0)})
        EXPECT_TRUE(r.Contains(p));
    EXPECT_FALSE(r.Contains({2.0001, 0.5}));
    EXPECT_FALSE(Rectangle(2, 0, 0, 1).Contains({1, 0.5}));
    EXPECT_TRUE(Rectangle(1, 1, 1, 5).IsEmpty());
    EXPECT_FALSE(Rectangle(1, 1, 1, 5).IsZero());
    EXPECT_TRUE(Rectangle().IsZero());
    EXPECT_EQ(r.Width(), 2.0);
    Rectangle copy;
    EXPECT_EQ(copy.Assign(Rectangle({1, 2}, {4, 8})).Height(), 6.0);
    EXPECT_EQ(copy.GetMax(), Point2(4, 8));
}

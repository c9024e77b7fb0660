/*
 * Turns collected points into one conic and back into points on its curve. Fit forms sums over the
 * points, solves a constrained eigenvalue problem for the six coefficients, and passes them
 * through IsEllipseConic, ConicToPoints and ConicParameters in that order; a failure at one stage
 * ends the fit. The static helpers take bare coefficients and share no state. The collected points
 * are only read here, so a fit can be repeated after adding more.
 */
#include "core/geometry/Ellipse.h"

#include <algorithm>
#include <cmath>

#include "core/geometry/Matrix.h"
#include "core/geometry/Vector.h"

namespace zolib {

namespace {
constexpr double kTiny = 1e-10;
constexpr double kMinSemiAxis = 0.01;
constexpr double kPi = 3.141592653589793;

double LargestMagnitude(const double* values, int count)
{
    double largest = 0.0;
    for (int i = 0; i < count; ++i)
        largest = std::max(largest, std::fabs(values[i]));
    return largest;
}
}

bool Ellipse::IsEllipseConic(const Vector& conic)
{
    if (conic.GetSize() != 6)
        return false;
    // A conic may be multiplied by any nonzero factor, so divide by the largest coefficient to
    // give the absolute limit kTiny the same meaning for each input.
    const double largest = LargestMagnitude(conic.Data(), 6);
    if (largest == 0.0)
        return false;
    double a = conic.At(0) / largest;
    const double b = conic.At(1) / largest;
    double c = conic.At(2) / largest;
    double d = conic.At(3) / largest;
    double e = conic.At(4) / largest;
    double f = conic.At(5) / largest;
    if (std::fabs(b) > kTiny) {
        // Rotate the xy term away.
        const double h = (c - a) / b;
        // Substituting x = m u + v, y = -u + m v cancels the uv term, as m * m - 2 h m - 1 = 0.
        // Lengths scale by sqrt(m * m + 1), which leaves the signs tested below unchanged. For x^2
        // + xy + y^2, m = 1 gives u^2 + 3 v^2.
        const double m = h + std::sqrt(h * h + 1.0);
        const double a2 = a * m * m + c - m * b;
        const double c2 = c * m * m + a + m * b;
        const double d2 = d * m - e;
        const double e2 = e * m + d;
        a = a2;
        c = c2;
        d = d2;
        e = e2;
    }
    if (std::fabs(c) <= kTiny) {
        std::swap(a, c);
        std::swap(d, e);
    }
    if (std::fabs(e) > kTiny)
        f -= e * e / (4.0 * c);
    if (std::fabs(a) <= kTiny)
        return false;
    if (std::fabs(d) > kTiny)
        f -= d * d / (4.0 * a);
    if (std::fabs(f) > kTiny) {
        // Scaled to a u^2 + c v^2 = 1, both factors must be positive, whatever the sign of the
        // input: (x - 1)^2 + y^2 = 4 gives 0.25 twice.
        a /= -f;
        c /= -f;
    }
    return a > 0.0 && c > 0.0;
}

bool Ellipse::ConicToPoints(const Vector& conic, Matrix& points)
{
    const double mValues[4] = {conic.At(0), conic.At(1) / 2.0, conic.At(1) / 2.0, conic.At(2)};
    const Matrix m(2, 2, mValues);
    Matrix inverse(2, 2);
    if (!m.Invert(inverse))
        return false;
    const double cx = conic.At(3);
    const double cy = conic.At(4);
    const double mcx = inverse(0, 0) * cx + inverse(0, 1) * cy;
    const double mcy = inverse(1, 0) * cx + inverse(1, 1) * cy;
    const double r = cx * mcx + cy * mcy - 4.0 * conic.At(5);
    const int half = points.GetColumns() / 2;
    for (int i = 0; i < half; ++i) {
        const double t = i * kPi / half;
        const double ux = std::cos(t);
        const double uy = std::sin(t);
        const double quadratic = ux * (inverse(0, 0) * ux + inverse(0, 1) * uy) +
                                 uy * (inverse(1, 0) * ux + inverse(1, 1) * uy);
        // With M the 2 x 2 matrix m, the point p with normal direction (ux, uy) solves 2 M p + (D,
        // E) = l (ux, uy), and s is the square of l. For x^2 + y^2 - 4 = 0, r = 16 and l = 4, so t
        // = 0 gives (2, 0).
        const double s = r / quadratic;
        // Written this way round the test also refuses NaN. For x^2 + y^2 + 4 = 0, which has no
        // real points, s is -16.
        if (!(s > 0.0))
            return false;
        const double l = std::sqrt(s);
        // The second half mirrors the first through the centre.
        for (const double sign : {1.0, -1.0}) {
            const double vx = sign * l * ux - cx;
            const double vy = sign * l * uy - cy;
            const int column = sign > 0.0 ? i : half + i;
            points(0, column) = (inverse(0, 0) * vx + inverse(0, 1) * vy) / 2.0;
            points(1, column) = (inverse(1, 0) * vx + inverse(1, 1) * vy) / 2.0;
        }
    }
    return true;
}

bool Ellipse::ConicParameters(const Vector& conic, EllipseParameters& parameters)
{
    const double a = conic.At(0);
    const double b = conic.At(1) / 2.0;
    const double c = conic.At(2);
    const double d = conic.At(3) / 2.0;
    const double e = conic.At(4) / 2.0;
    const double g = a * c - b * b;
    if (g == 0.0)
        return false;
    const double x0 = (b * e - c * d) / g;
    const double y0 = (b * d - a * e) / g;
    const double o = std::sqrt((a - c) * (a - c) + 4.0 * b * b);
    const double t1 = (a + c + o) / 2.0 - a;
    const double t2 = (a + c - o) / 2.0 - a;
    if (std::fabs(t1) <= kTiny || std::fabs(t2) <= kTiny)
        return false;
    Point2 directions[2];
    const double ts[2] = {t1, t2};
    for (int k = 0; k < 2; ++k) {
        const double t = ts[k];
        // (b / t, 1) is an eigenvector with eigenvalue a + t, and w is the matrix applied to it,
        // so it keeps that direction; t divides, hence the test above. a = c = 2, b = 1 give t = 1
        // and -1 and the directions (3, 3) and (-1, 1).
        const Point2 w(b * (a + t) / t, b * b / t + c);
        const double length = w.Norm();
        if (length < kTiny)
            return false;
        directions[k] = w / length;
    }
    const double largest = LargestMagnitude(conic.Data(), 6);
    if (largest < kTiny)
        return false;
    double q[6];
    for (int i = 0; i < 6; ++i)
        q[i] = conic.At(i) / largest;
    double semiAxes[2];
    for (int k = 0; k < 2; ++k) {
        // Substitute (x0, y0) + s w: R s^2 + Q s + S = 0.
        const Point2 w = directions[k];
        const double rr = q[0] * w.x * w.x + q[1] * w.x * w.y + q[2] * w.y * w.y;
        const double qq = 2.0 * q[0] * x0 * w.x + q[1] * (x0 * w.y + y0 * w.x) + 2.0 * q[2] * y0 * w.y +
                          q[3] * w.x + q[4] * w.y;
        const double ss = q[0] * x0 * x0 + q[1] * x0 * y0 + q[2] * y0 * y0 + q[3] * x0 + q[4] * y0 + q[5];
        if (k == 0 && std::fabs(2.0 * rr) < kTiny)
            return false;
        // Both roots lie at the same distance on either side of the centre, so half their gap is
        // the semi-axis.
        const double root = std::sqrt(qq * qq - 4.0 * rr * ss);
        semiAxes[k] = std::fabs(root / (2.0 * rr));
    }
    parameters.centre = {x0, y0};
    parameters.semiMajor = std::max(semiAxes[0], semiAxes[1]);
    parameters.semiMinor = std::min(semiAxes[0], semiAxes[1]);
    return true;
}

bool Ellipse::Fit(Matrix& points, double maximumSize) const
{
    const int n = static_cast<int>(m_points.size());
    // Fewer than six rows would leave the 6 x 6 scatter matrix singular.
    if (n < 6)
        return false;
    Matrix constraint(6, 6);
    constraint.SetIdentity();
    for (int i = 0; i < 6; ++i)
        constraint(i, i) = 0.0;
    // With zeros elsewhere, the quadratic form of this matrix is B^2 - 4AC, which is negative for
    // an ellipse; a circle with A = C = 1 gives -4.
    constraint(0, 2) = -2.0;
    constraint(1, 1) = 1.0;
    constraint(2, 0) = -2.0;

    Matrix design(n, 6);
    for (int i = 0; i < n; ++i) {
        const Point2& p = m_points[static_cast<std::size_t>(i)];
        const double row[6] = {p.x * p.x, p.x * p.y, p.y * p.y, p.x, p.y, 1.0};
        for (int j = 0; j < 6; ++j)
            design(i, j) = row[j];
    }
    Matrix scatter(6, 6);
    scatter.SetProductTransposedLeft(design, design);
    Matrix lower(6, 6);
    if (!scatter.Cholesky(lower))
        return false;
    Matrix lowerInverse(6, 6);
    if (!lower.Invert(lowerInverse))
        return false;
    // Multiplying the constraint by the inverse factor on both sides gives a symmetric matrix with
    // the eigenvalues of the generalised problem, so the symmetric solver serves. The eigenvectors
    // are mapped back into general afterwards.
    Matrix right(6, 6);
    right.SetProductTransposedRight(constraint, lowerInverse);
    Matrix reduced(6, 6);
    reduced.SetProduct(lowerInverse, right);
    Matrix eigenvectors(6, 6);
    Vector eigenvalues(6, 0.0);
    if (!reduced.EigenSymmetric(eigenvectors, eigenvalues))
        return false;
    Matrix general(6, 6);
    general.SetProductTransposedLeft(lowerInverse, eigenvectors);
    for (int k = 0; k < 6; ++k) {
        double length = 0.0;
        for (int i = 0; i < 6; ++i)
            length += general(i, k) * general(i, k);
        length = std::sqrt(length);
        for (int i = 0; i < 6; ++i)
            general(i, k) /= length;
    }
    int chosen = 0;
    // The scatter matrix is positive definite, so an eigenvalue has the sign of B^2 - 4AC and the
    // negative one belongs to the ellipse; the limit leaves out zeros blurred by rounding. If none
    // qualifies, column 0 is taken and left to IsEllipseConic.
    for (int k = 0; k < 6; ++k)
        if (eigenvalues.At(k) < 0.0 && std::fabs(eigenvalues.At(k)) > kTiny)
            chosen = k;
    Vector conic(6, 0.0);
    for (int i = 0; i < 6; ++i)
        conic.At(i) = general(i, chosen);

    if (!IsEllipseConic(conic) || !ConicToPoints(conic, points))
        return false;
    EllipseParameters parameters;
    if (!ConicParameters(conic, parameters))
        return false;
    // A size of 0 or less switches off the lower limit on the axes as well.
    if (maximumSize > 0.0) {
        const auto within = [maximumSize](double axis) { return axis >= kMinSemiAxis && axis <= maximumSize; };
        if (std::fabs(parameters.centre.x) > maximumSize || std::fabs(parameters.centre.y) > maximumSize ||
            !within(parameters.semiMajor) || !within(parameters.semiMinor))
            return false;
    }
    return true;
}

bool Ellipse::FitPoints(std::vector<Point2>& output, int count, double maximumSize) const
{
    Matrix points(2, count);
    for (int j = 0; j < count; ++j)
        points(0, j) = points(1, j) = 0.0;
    if (!Fit(points, maximumSize))
        return false;
    output.clear();
    for (int j = 0; j < count; ++j)
        output.emplace_back(points(0, j), points(1, j));
    return true;
}

}

#pragma once
#include <vector>

#include "core/geometry/Point2.h"

namespace zolib {

class Matrix;
class Vector;

// The centre and semi-axes of an ellipse given as a conic.
struct EllipseParameters {
    Point2 centre;
    double semiMajor = 0.0;
    double semiMinor = 0.0;
};

// Collects 2D points and fits an ellipse to them by direct least squares (Fitzgibbon, Pilu and
// Fisher 1999). Conics are the six coefficients (A, B, C, D, E, F) of
// A x^2 + B x y + C y^2 + D x + E y + F = 0.
class Ellipse {
public:
    Ellipse() = default;
    virtual ~Ellipse() = default;

    void AddPoint(const Point2& p) { m_points.push_back(p); }

    // Fills the 2 x N matrix (row 0 x, row 1 y) with points of the fitted ellipse. A positive
    // maximum size also rejects a centre or semi-axis beyond it. On failure the matrix may be
    // partly filled.
    [[nodiscard]] bool Fit(Matrix& points, double maximumSize) const;
    // On success replaces the list by N points of the ellipse; on failure leaves it untouched.
    [[nodiscard]] bool FitPoints(std::vector<Point2>& output, int count, double maximumSize) const;

    static bool IsEllipseConic(const Vector& conic);
    // Fills 2 floor(N / 2) columns running once around the ellipse.
    static bool ConicToPoints(const Vector& conic, Matrix& points);
    static bool ConicParameters(const Vector& conic, EllipseParameters& parameters);

private:
    std::vector<Point2> m_points;
};

}

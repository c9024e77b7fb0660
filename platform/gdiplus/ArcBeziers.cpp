/*
 * Turns the arc's two end directions into ellipse parameters, cuts the span between them into
 * steps of at most a quarter turn and emits one cubic per step, neighbours sharing their joint.
 */
#include "platform/gdiplus/ArcBeziers.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace platform::gdiplus {
namespace {

// The ellipse's parameter at the direction `angle` (radians) from its centre, continuous in
// the angle: both lie in the same quadrant, so they never differ by half a turn.
double ParameterAt(double angle, double rx, double ry)
{
    const double parameter = std::atan2(rx * std::sin(angle), ry * std::cos(angle));
    // The remainder removes whole turns only: with rx 2 and ry 1, 45 degrees becomes about 63.4
    // and 405 becomes about 423.4.
    return angle + std::remainder(parameter - angle, 2 * std::numbers::pi);
}

}

std::vector<FigurePoint> ArcBeziers(double x, double y, double width, double height, double startDegrees,
                                    double sweepDegrees)
{
    if (!(width > 0) || !(height > 0) || sweepDegrees == 0)
        return {};
    const double rx = width / 2, ry = height / 2;
    const double cx = x + rx, cy = y + ry;
    const double pi = std::numbers::pi;
    const double sweep = std::clamp(sweepDegrees, -360.0, 360.0) * pi / 180;
    const double startAngle = startDegrees * pi / 180;
    const double t0 = ParameterAt(startAngle, rx, ry);
    const double t1 = std::fabs(sweep) >= 2 * pi ? t0 + sweep : ParameterAt(startAngle + sweep, rx, ry);
    // The small subtraction keeps rounding from adding a segment to an exact quarter turn; a 270
    // degree circle arc gives 3 segments and 10 points.
    const int segments = std::max(1, static_cast<int>(std::ceil(std::fabs(t1 - t0) / (pi / 2) - 1e-9)));
    const double step = (t1 - t0) / segments;
    // Handle length along the tangent, about 0.5523 for a quarter turn. It takes the sign of the
    // step, so backward sweeps get handles pointing backward.
    const double k = 4.0 / 3.0 * std::tan(step / 4);
    std::vector<FigurePoint> points;
    points.reserve(static_cast<std::size_t>(3 * segments + 1));
    const auto at = [&](double t) { return FigurePoint{cx + rx * std::cos(t), cy + ry * std::sin(t)}; };
    points.push_back(at(t0));
    for (int i = 0; i < segments; ++i) {
        const double a = t0 + i * step;
        const double b = a + step;
        points.push_back({cx + rx * (std::cos(a) - k * std::sin(a)), cy + ry * (std::sin(a) + k * std::cos(a))});
        points.push_back({cx + rx * (std::cos(b) + k * std::sin(b)), cy + ry * (std::sin(b) - k * std::cos(b))});
        points.push_back(at(b));
    }
    return points;
}

}

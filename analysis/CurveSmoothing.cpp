#include "analysis/CurveSmoothing.h"

#include <algorithm>
#include <cmath>

namespace {

using Gdiplus::PointF;

// The end slope of a segment with rise dy over run t, next to a neighbouring segment of rise
// `neighbourRise` over run `neighbourRun`: the harmonic mean of the two slopes, or 0 where the
// curve turns (the rises differ in sign) or either segment is flat.
double EndSlope(double t, double dy, double neighbourRun, double neighbourRise)
{
    if (neighbourRise == 0.0 || dy == 0.0 || dy * neighbourRise < 0.0)
        return 0.0;
    const double sum = t / dy + neighbourRun / neighbourRise;
    return sum == 0.0 ? 0.0 : 2.0 / sum;
}

// The number of points inserted into the segment: none for a segment under 2 pixels in x or y.
unsigned InsertedCount(const PointF& from, const PointF& to, unsigned step)
{
    const double dx = static_cast<double>(to.X) - from.X;
    const double dy = static_cast<double>(to.Y) - from.Y;
    if (step == 0 || std::abs(dx) < 2.0 || std::abs(dy) < 2.0)
        return 0;
    return static_cast<unsigned>(std::ceil(std::hypot(dx, dy))) / step;
}

// Whether `candidate` goes on from the output's last point almost in the line from the point
// before it: (N - L) + |N - L| (M - L) / |M - L| is the offset of N from the straight
// continuation of M -> L at N's distance.
bool ContinuesStraight(const std::vector<PointF>& output, const PointF& candidate, double tolerance)
{
    if (output.size() < 2)
        return false;
    const PointF& last = output.back();
    const PointF& before = output[output.size() - 2];
    const double backX = static_cast<double>(before.X) - last.X;
    const double backY = static_cast<double>(before.Y) - last.Y;
    const double back = std::hypot(backX, backY);
    if (back == 0.0)
        return false;
    const double onX = static_cast<double>(candidate.X) - last.X;
    const double onY = static_cast<double>(candidate.Y) - last.Y;
    const double on = std::hypot(onX, onY);
    const double offsetX = onX + on * backX / back;
    const double offsetY = onY + on * backY / back;
    return offsetX * offsetX + offsetY * offsetY < tolerance;
}

}

CubicSegment FitConstrainedCubic(const PointF& previous, const PointF& start, const PointF& end, const PointF& next)
{
    const double x0 = previous.X, y0 = previous.Y;
    const double x1 = start.X, y1 = start.Y;
    const double x2 = end.X, y2 = end.Y;
    const double x3 = next.X, y3 = next.Y;

    CubicSegment segment;
    segment.dx = x2 - x1;
    // A vertical segment still gets a finite cubic.
    const double t = segment.dx != 0.0 ? segment.dx : 0.001;
    const double dy = y2 - y1;
    const double s1 = EndSlope(t, dy, x1 - x0, y1 - y0);
    const double s2 = EndSlope(t, dy, x3 - x2, y3 - y2);

    // Half the second derivatives at the two ends.
    const double h1 = 3.0 * dy / (t * t) - (2.0 * s1 + s2) / t;
    const double h2 = (2.0 * s2 + s1) / t - 3.0 * dy / (t * t);
    segment.d = (h2 - h1) / (3.0 * t);
    segment.c = (h1 * x2 - h2 * x1) / t;
    segment.b = (dy - segment.c * (x2 * x2 - x1 * x1) - segment.d * (x2 * x2 * x2 - x1 * x1 * x1)) / t;
    segment.a = y1 - segment.b * x1 - segment.c * x1 * x1 - segment.d * x1 * x1 * x1;
    segment.startX = x1;
    segment.minimumY = std::min(y1, y2);
    segment.maximumY = std::max(y1, y2);
    return segment;
}

void SmoothCurve(const PointF* points, std::size_t count, unsigned step, double tolerance, std::vector<PointF>& output)
{
    if (count < 3) {
        output.assign(points, points + count);
        return;
    }
    std::size_t inserted = 0;
    for (std::size_t i = 0; i + 1 < count; ++i)
        inserted += InsertedCount(points[i], points[i + 1], step);
    output.clear();
    output.reserve(count + inserted);
    output.push_back(points[0]);

    // Phantom neighbours beyond the ends continue the first and last segments straight.
    const PointF before(2.0f * points[0].X - points[1].X, 2.0f * points[0].Y - points[1].Y);
    const PointF after(2.0f * points[count - 1].X - points[count - 2].X,
                       2.0f * points[count - 1].Y - points[count - 2].Y);
    for (std::size_t i = 0; i + 1 < count; ++i) {
        const PointF& from = points[i];
        const PointF& to = points[i + 1];
        if (const unsigned k = InsertedCount(from, to, step); k > 0) {
            const CubicSegment cubic =
                FitConstrainedCubic(i == 0 ? before : points[i - 1], from, to, i + 2 < count ? points[i + 2] : after);
            for (unsigned j = 1; j <= k; ++j) {
                const double x = from.X + static_cast<double>(j) / (k + 1) * cubic.dx;
                const double y = std::clamp(cubic.a + cubic.b * x + cubic.c * x * x + cubic.d * x * x * x,
                                            cubic.minimumY, cubic.maximumY);
                const PointF candidate(static_cast<float>(x), static_cast<float>(y));
                if (!ContinuesStraight(output, candidate, tolerance))
                    output.push_back(candidate);
            }
        }
        output.push_back(to);
    }
}

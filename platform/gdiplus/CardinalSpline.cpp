/*
 * Turns a list of points into a chain of cubic Béziers in one walk over the segments, reading each
 * one's outer neighbours through an index helper that wraps or clamps.
 */
#include "platform/gdiplus/CardinalSpline.h"

namespace platform::gdiplus {

std::vector<FigurePoint> CardinalBeziers(const std::vector<FigurePoint>& points, double tension, bool closed)
{
    const auto count = static_cast<long>(points.size());
    if (count < 2)
        return {};
    // C++'s remainder keeps the sign, hence the second one: with count 4, i = -1 gives -1, then 3,
    // the last point. An open curve clamps -1 to 0.
    const auto at = [&](long i) -> const FigurePoint& {
        if (closed)
            return points[static_cast<std::size_t>(((i % count) + count) % count)];
        return points[static_cast<std::size_t>(i < 0 ? 0 : (i >= count ? count - 1 : i))];
    };
    const double k = tension / 3.0;
    const long segments = closed ? count : count - 1;
    std::vector<FigurePoint> beziers;
    beziers.reserve(static_cast<std::size_t>(3 * segments + 1));
    beziers.push_back(at(0));
    for (long i = 0; i < segments; ++i) {
        const FigurePoint& before = at(i - 1);
        const FigurePoint& from = at(i);
        const FigurePoint& to = at(i + 1);
        const FigurePoint& after = at(i + 2);
        beziers.push_back({from.x + k * (to.x - before.x), from.y + k * (to.y - before.y)});
        beziers.push_back({to.x - k * (after.x - from.x), to.y - k * (after.y - from.y)});
        beziers.push_back(to);
    }
    return beziers;
}

}

/*
 * Builds a path as a list of figures, then replays it into cairo, counts it or measures it. Lines
 * and Béziers enter through Continued, which picks the figure to extend from m_startNew and the
 * last figure's closed flag; closing a figure sets both. Neither Continued nor AddFigure stores a
 * figure without points, which is why the readers use points[0] with no test.
 */
#include "platform/gdiplus/PathFigures.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>

namespace platform::gdiplus {

// The result refers into m_figures, so it holds only until another figure is pushed.
PathFigure& PathFigures::Continued(const FigurePoint& first)
{
    if (m_startNew || m_figures.empty() || m_figures.back().closed) {
        m_figures.push_back(PathFigure{{first}, {PointType::Start}, false});
        m_startNew = false;
        return m_figures.back();
    }
    PathFigure& figure = m_figures.back();
    const FigurePoint& last = figure.points.back();
    // The comparison is exact. After a figure that ends at (10, 0), lines from (10, 0) to (10, 5)
    // add one point, while lines from (20, 0) to (20, 5) add two, the first being the joining
    // line.
    if (last.x != first.x || last.y != first.y) {
        figure.points.push_back(first);
        figure.types.push_back(PointType::Line);
    }
    return figure;
}

void PathFigures::AddLines(const std::vector<FigurePoint>& points)
{
    if (points.empty())
        return;
    PathFigure& figure = Continued(points.front());
    for (std::size_t i = 1; i < points.size(); ++i) {
        figure.points.push_back(points[i]);
        figure.types.push_back(PointType::Line);
    }
}

void PathFigures::AddBeziers(const std::vector<FigurePoint>& points)
{
    if (points.empty())
        return;
    PathFigure& figure = Continued(points.front());
    // Four points make one segment and seven make two. Points left over after the last full three
    // are not taken: with six, the loop stops at i = 4 because 6 < 6 fails.
    for (std::size_t i = 1; i + 2 < points.size(); i += 3) {
        for (std::size_t k = 0; k < 3; ++k) {
            figure.points.push_back(points[i + k]);
            figure.types.push_back(PointType::Bezier);
        }
    }
}

void PathFigures::AddClosedLines(const std::vector<FigurePoint>& points)
{
    // Set first so that Continued cannot join these points to a figure that is still open.
    m_startNew = true;
    AddLines(points);
    CloseFigure();
}

void PathFigures::AddClosedBeziers(const std::vector<FigurePoint>& points)
{
    m_startNew = true;
    AddBeziers(points);
    CloseFigure();
}

void PathFigures::CloseFigure()
{
    if (!m_figures.empty())
        m_figures.back().closed = true;
    m_startNew = true;
}

void PathFigures::AddFigure(PathFigure figure)
{
    if (figure.points.empty())
        return;
    m_figures.push_back(std::move(figure));
    // Without this, the next line would be joined to the end of the figure just appended if that
    // one is open.
    m_startNew = true;
}

int PathFigures::PointCount() const
{
    std::size_t count = 0;
    for (const PathFigure& figure : m_figures)
        count += figure.points.size();
    return static_cast<int>(count);
}

bool PathFigures::AllClosed() const
{
    // Also true when there are no figures, so test IsEmpty first where that matters.
    return std::all_of(m_figures.begin(), m_figures.end(), [](const PathFigure& f) { return f.closed; });
}

std::vector<FigurePoint> PathFigures::AllPoints() const
{
    std::vector<FigurePoint> points;
    for (const PathFigure& figure : m_figures)
        points.insert(points.end(), figure.points.begin(), figure.points.end());
    return points;
}

void PathFigures::AppendTo(cairo_t* context) const
{
    for (const PathFigure& figure : m_figures) {
        cairo_move_to(context, figure.points[0].x, figure.points[0].y);
        for (std::size_t i = 1; i < figure.points.size(); ++i) {
            const FigurePoint& p = figure.points[i];
            // The curve's first point is cairo's current point, left by the step before. The index
            // test keeps q and r inside the vector; a shorter tail is drawn as lines.
            if (figure.types[i] == PointType::Bezier && i + 2 < figure.points.size()) {
                const FigurePoint& q = figure.points[i + 1];
                const FigurePoint& r = figure.points[i + 2];
                cairo_curve_to(context, p.x, p.y, q.x, q.y, r.x, r.y);
                // The loop's own increment supplies the third step.
                i += 2;
            } else {
                cairo_line_to(context, p.x, p.y);
            }
        }
        if (figure.closed)
            cairo_close_path(context);
    }
}

Gdiplus::RectF PathFigures::FlatBounds() const
{
    if (m_figures.empty())
        return {};
    double left = m_figures[0].points[0].x, right = left;
    double top = m_figures[0].points[0].y, bottom = top;
    const auto take = [&](double x, double y) {
        left = std::min(left, x);
        right = std::max(right, x);
        top = std::min(top, y);
        bottom = std::max(bottom, y);
    };
    // Enough steps that the polygon of a quarter ellipse of any size a screen shows lies within
    // a small fraction of a pixel of its curve.
    constexpr int kSteps = 64;
    for (const PathFigure& figure : m_figures) {
        take(figure.points[0].x, figure.points[0].y);
        for (std::size_t i = 1; i < figure.points.size(); ++i) {
            if (figure.types[i] != PointType::Bezier || i + 2 >= figure.points.size()) {
                take(figure.points[i].x, figure.points[i].y);
                continue;
            }
            // The point before the three is the curve's start, whatever its own type is.
            const FigurePoint& p0 = figure.points[i - 1];
            const FigurePoint& p1 = figure.points[i];
            const FigurePoint& p2 = figure.points[i + 1];
            const FigurePoint& p3 = figure.points[i + 2];
            // Step 0 is left out because p0 has already been taken; step 64 gives t = 1, which is
            // p3 itself.
            for (int s = 1; s <= kSteps; ++s) {
                const double t = static_cast<double>(s) / kSteps;
                const double u = 1 - t;
                // Bernstein weights. For (0, 0), (0, 4), (4, 4), (4, 0) the middle step weighs
                // 1/8, 3/8, 3/8, 1/8 and gives y = 3, so the box is 3 high although the control
                // points reach 4.
                const double a = u * u * u, b = 3 * u * u * t, c = 3 * u * t * t, d = t * t * t;
                take(a * p0.x + b * p1.x + c * p2.x + d * p3.x, a * p0.y + b * p1.y + c * p2.y + d * p3.y);
            }
            i += 2;
        }
    }
    return Gdiplus::RectF(static_cast<Gdiplus::REAL>(left), static_cast<Gdiplus::REAL>(top),
                          static_cast<Gdiplus::REAL>(right - left), static_cast<Gdiplus::REAL>(bottom - top));
}

}

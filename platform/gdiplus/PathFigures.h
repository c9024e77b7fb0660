#pragma once
// The figures of a path in world coordinates: each a start point followed by lines and cubic
// Béziers, open or closed. Filling closes open figures for the fill only; stroking draws them
// open.
#include "platform/gdiplus/FigurePoint.h"
#include "platform/gdiplus/GdiplusTypes.h"

#include <vector>

struct _cairo;

namespace platform::gdiplus {

enum class PointType : unsigned char { Start, Line, Bezier };

struct PathFigure {
    std::vector<FigurePoint> points;
    std::vector<PointType> types;   // one per point: Start first, then Line, or Bézier in threes
    bool closed = false;
};

class PathFigures {
public:
    // Lines through the points. They continue the open figure, joined to its last point by a
    // line, unless a new figure was asked for; at least one point.
    void AddLines(const std::vector<FigurePoint>& points);
    // Béziers P0, c, c, P1, c, c, P2, ... (3n + 1 points), continuing the open figure likewise.
    void AddBeziers(const std::vector<FigurePoint>& points);
    // A figure of its own, closed, after which the next addition starts a new figure.
    void AddClosedLines(const std::vector<FigurePoint>& points);
    void AddClosedBeziers(const std::vector<FigurePoint>& points);
    // The next addition starts a new figure.
    void StartFigure() { m_startNew = true; }
    // Closes the open figure (if any); the next addition starts a new one.
    void CloseFigure();
    // Appends figures made elsewhere as they are.
    void AddFigure(PathFigure figure);

    int PointCount() const;
    bool IsEmpty() const { return m_figures.empty(); }
    bool AllClosed() const;
    // Every point, control points included: their hull holds the figures.
    std::vector<FigurePoint> AllPoints() const;
    // Adds the figures to the context's path in its user space.
    void AppendTo(_cairo* context) const;
    // The bounds of the outline with its curves flattened; empty for no points.
    Gdiplus::RectF FlatBounds() const;

private:
    // The figure that an addition continues, with `first` as its start when it is new; a
    // line joins `first` to an open figure's last point.
    PathFigure& Continued(const FigurePoint& first);

    std::vector<PathFigure> m_figures;
    bool m_startNew = true;
};

}

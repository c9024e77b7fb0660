#pragma once
// Cardinal splines as cubic Bézier segments. Segment P[i] -> P[i+1] has the inner control
// points P[i] + (T / 3)(P[i+1] - P[i-1]) and P[i+1] - (T / 3)(P[i+2] - P[i]); an open curve
// takes its end points as their own outer neighbours, a closed one wraps around. Tension 0
// gives the polygon, 0.5 the Catmull-Rom spline; the curve passes through every point.
#include "platform/gdiplus/FigurePoint.h"

#include <vector>

namespace platform::gdiplus {

// The Bézier points P0, c, c, P1, c, c, P2, ...: 3n + 1 of them for n segments (n = count - 1
// open, count closed, ending back at P0). Empty for fewer than 2 points.
std::vector<FigurePoint> CardinalBeziers(const std::vector<FigurePoint>& points, double tension, bool closed);

}

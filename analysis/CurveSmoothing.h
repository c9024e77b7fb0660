#pragma once
// Smooth polylines through graph points (x increasing, in pixels) by a constrained cubic spline:
// each segment is a cubic that does not overshoot its neighbours and is flat at local extremes,
// so a smoothed curve never shows a peak or dip the data does not have.
#include "platform/gdiplus/GdiplusTypes.h"

#include <cstddef>
#include <vector>

// y = a + b x + c x^2 + d x^3 over one segment, in the graph's own x (not from the segment's
// start).
struct CubicSegment {
    double a = 0.0;
    double b = 0.0;
    double c = 0.0;
    double d = 0.0;
    double dx = 0.0; // the segment's x extent, as given (may be 0)
    double startX = 0.0;
    double minimumY = 0.0; // the lower of its end points' heights
    double maximumY = 0.0; // the higher
};

// The cubic of the segment from `start` to `end`, whose end slopes follow from the points
// before and after it.
CubicSegment FitConstrainedCubic(const Gdiplus::PointF& previous, const Gdiplus::PointF& start,
                                 const Gdiplus::PointF& end, const Gdiplus::PointF& next);

// Replaces `output` with the smoothed polyline: every input point, with points about `step`
// pixels apart inserted between them; an inserted point that continues the line drawn so far
// almost straight (the squared distance to its straight continuation below `tolerance`) is left
// out. Fewer than three points, or a step of 0, give the input unchanged.
void SmoothCurve(const Gdiplus::PointF* points, std::size_t count, unsigned step, double tolerance,
                 std::vector<Gdiplus::PointF>& output);

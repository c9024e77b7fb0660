#pragma once
// Where a primitive's figures can paint, as bands of rows: a thin diagonal line touches a sliver
// of its bounding box, and the pixels a drawing converts in and out of a packed bitmap are those
// of its area. Internal to the module.
#include "platform/gdi/DeviceContext.h"
#include "platform/gdiplus/FigurePoint.h"

#include <vector>

namespace platform::gdiplus {

// A figure flattened to line segments.
struct FlatFigure {
    std::vector<FigurePoint> points;
    bool closed = false;
};

enum class CoverKind {
    Stroke, // paints within `reach` of its segments, and `joinReach` of the joins between them
    Fill,   // paints between its edges on a row (every figure closed), and `reach` beyond
};

// The device pixels the figures may paint, within `bounds` (the box that already holds them),
// as a union of rectangles a few rows tall; null when the figures have too many segments for the
// bands to pay, and the box is then the cover.
UniqueRegion CoverBands(const std::vector<FlatFigure>& figures, CoverKind kind, double reach, double joinReach,
                        const RECT& bounds);

}

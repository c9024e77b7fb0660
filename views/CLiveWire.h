#pragma once
// The live-wire path of the contour tool: an active contour from the last point of the contour
// being drawn towards the mouse, pulled onto the edges of the displayed image. The view gives it
// the image once per contour and asks for the path on every mouse move.
#include "core/geometry/Point2.h"
#include "core/geometry/Polygon.h"

class CLiveWire {
public:
    CLiveWire();
    ~CLiveWire();
    CLiveWire(const CLiveWire&) = delete;
    CLiveWire& operator=(const CLiveWire&) = delete;

    // `rows`: height + 2 pointers to rows of width + 2 values, the image with a one-pixel border
    // the caller filled. A width or height below 1 keeps the previous grid.
    void SetCostGrid(const double* const* rows, int width, int height);
    // The path to append to `contour` after its last point, towards `target`; with `closing` it
    // ends at the contour's first point. Points in normalised image coordinates.
    [[nodiscard]] zolib::Polygon FindPath(const zolib::Point2& target, const zolib::Polygon& contour, bool closing);
};

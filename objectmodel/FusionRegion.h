#pragma once
// The part of a view in which a fused image is shown, in units of the view's client rectangle:
// 0 is its left or top edge, 1 its right or bottom edge. Regions compare value by value; a
// region whose two corners coincide is degenerate and stands for "the default of the display
// type".
#include "platform/base/Types.h"

#include <cstdint>

class FusionRegion {
public:
    FusionRegion() = default;
    FusionRegion(double left, double top, double right, double bottom) : x0(left), y0(top), x1(right), y1(bottom) {}

    bool IsDegenerate() const { return x0 == x1 && y0 == y1; }

    // The region inside the pixel rectangle; each product is truncated toward zero before it is
    // added to the rectangle's left or top edge.
    RECT ToPixels(const RECT& pixels) const;
    // The part of `outer` that `inner` covers, with `inner` clipped to `outer`; an outer
    // rectangle of no width or height counts as one pixel wide or high.
    static FusionRegion FromPixels(const RECT& outer, const RECT& inner);

    friend bool operator==(const FusionRegion&, const FusionRegion&) = default;

    double x0 = 0.0;
    double y0 = 0.0;
    double x1 = 1.0;
    double y1 = 1.0;
};

// The region a display type starts with: 1 the right half, 2 the lower half, 3 the centre
// square from 0.4 to 0.6, any other type the whole view.
FusionRegion MakeFusionRegion(std::int32_t displayType);

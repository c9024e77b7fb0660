#include "objectmodel/FusionRegion.h"

#include <algorithm>

namespace {

// The product of an extent and a relative position, truncated toward zero.
LONG ScaledOffset(LONG extent, double position)
{
    return static_cast<LONG>(static_cast<double>(extent) * position);
}

}

RECT FusionRegion::ToPixels(const RECT& pixels) const
{
    const LONG width = pixels.right - pixels.left;
    const LONG height = pixels.bottom - pixels.top;
    return RECT{pixels.left + ScaledOffset(width, x0), pixels.top + ScaledOffset(height, y0),
                pixels.left + ScaledOffset(width, x1), pixels.top + ScaledOffset(height, y1)};
}

FusionRegion FusionRegion::FromPixels(const RECT& outer, const RECT& inner)
{
    const LONG width = outer.right - outer.left;
    const LONG height = outer.bottom - outer.top;
    const double w = width != 0 ? static_cast<double>(width) : 1.0;
    const double h = height != 0 ? static_cast<double>(height) : 1.0;
    return FusionRegion{static_cast<double>(std::max(inner.left, outer.left) - outer.left) / w,
                        static_cast<double>(std::max(inner.top, outer.top) - outer.top) / h,
                        static_cast<double>(std::min(inner.right, outer.right) - outer.left) / w,
                        static_cast<double>(std::min(inner.bottom, outer.bottom) - outer.top) / h};
}

FusionRegion MakeFusionRegion(std::int32_t displayType)
{
    switch (displayType) {
    case 1:
        return {0.5, 0.0, 1.0, 1.0};
    case 2:
        return {0.0, 0.5, 1.0, 1.0};
    case 3:
        return {0.4, 0.4, 0.6, 0.6};
    default:
        return {};
    }
}

// Owner: the bitmap view's zoom and pan. The pan computations the views make about a fixed image
// point and for an orientation.
#include "imagedata/ZoomPanGeometry.h"

#include <algorithm>
#include <cmath>

namespace ImageData {

namespace {

// The constant part of an orientation's mapping from (u, v) to what the view shows: 1 along a
// displayed axis that runs against the stored image, 0 along one that runs with it.
DataProperties::Vector ReversedAxes(std::int32_t orientation)
{
    switch (orientation) {
    case 1:
    case 6:
        return {0, 1};
    case 2:
    case 5:
        return {1, 0};
    case 4:
    case 7:
        return {1, 1};
    default:
        return {0, 0};
    }
}

double Clamp(double value, double first, double second)
{
    return std::clamp(value, std::min(first, second), std::max(first, second));
}

}

DataProperties::Vector ComputeFixedPointPan(double to, double from, double scale, const DataProperties::Vector& pan,
                                            const DataProperties::Vector* limitLow,
                                            const DataProperties::Vector* limitHigh, const DataProperties::Rect& client,
                                            double imageWidth, double imageHeight, const DataProperties::Vector& point,
                                            std::int32_t alignment)
{
    if (!(to > 0) || !(from > 0) || !(scale > 0) || !(imageWidth > 0) || !(imageHeight > 0) || !std::isfinite(to) ||
        !std::isfinite(from))
        return pan;
    // The stage keeps the alignment anchor in place for its scale with this shift; the point
    // stays where it is only when the shift is part of the pan being scaled.
    DataProperties::Vector anchorShift;
    ShiftPanForZoomChange(1.0, scale, anchorShift, client, imageWidth, imageHeight, alignment);
    // The view shows a point at zoom z at z x (its place - pan): keeping it fixed scales the
    // distance by from / to, which is the zoom-about-point rule taken from the new zoom back.
    DataProperties::Vector result = pan;
    ZoomPanAboutPoint(to, from, result, scale, anchorShift, client, imageWidth, imageHeight,
                      DataProperties::Vector{point.x / imageWidth, point.y / imageHeight});
    if (limitLow != nullptr && limitHigh != nullptr) {
        result.x = Clamp(result.x, limitLow->x, limitHigh->x);
        result.y = Clamp(result.y, limitLow->y, limitHigh->y);
    }
    return result;
}

DataProperties::Vector ComputeOrientationOffset(double zoom, const DataProperties::Rect& client, double imageWidth,
                                                double imageHeight, std::int32_t orientation)
{
    if (!(zoom > 0) || !std::isfinite(zoom) || !(imageWidth > 0) || !(imageHeight > 0))
        return {};
    // Along a reversed axis a pan p shows what the unreversed view shows at (offset - p): at zoom
    // 1 the fitted image is its own mirror (offset 0); zoomed in, the mirror of the start of the
    // image is its far end, the extent less what one view holds.
    const DataProperties::Vector reversed = ReversedAxes(orientation);
    const DataProperties::Vector extents = GetNormalizedExtents(imageWidth, imageHeight, client);
    const double visible = 1.0 - 1.0 / zoom;
    return {reversed.x * extents.x * visible, reversed.y * extents.y * visible};
}
}

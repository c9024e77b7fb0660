#pragma once
// The area, perimeter and pixel statistics of an axis-parallel rectangle on an image's frame,
// pixels on its edges weighted by the part of them inside. A pure function of its inputs, callable
// from any thread: two passes over the rectangle, stored pixel values (before rescale), no
// allocation.
#include "core/geometry/Point2.h"
#include "measurements/objects/BoxMeasures.h"
#include "measurements/objects/PixelStatisticsFrame.h"

#include <cstdint>

namespace measurements {

// Pixels on the rectangle's edges count with their weights.
using RectangleStatistics = BoxMeasures;

// `corner1` and `corner2` are normalised image coordinates (fractions of `width` and `height`);
// they come back ordered: corner 1 with the smaller x and the larger y, corner 2 with the larger x
// and the smaller y. Area and perimeter are in cm² and cm when both spacings (mm) are above 0,
// else in pixels, and are written even when no pixel is read. A rectangle reaching past the image,
// or one whose pixels do not lie inside the frame's own size or its bytes, leaves the four pixel values
// undefined.
void ComputeRectangleStatistics(const PixelStatisticsFrame& frame, zolib::Point2& corner1, zolib::Point2& corner2,
                                std::int32_t width, std::int32_t height, double spacingX, double spacingY,
                                RectangleStatistics& out);

}

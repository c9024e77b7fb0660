#pragma once
// The area, perimeter and pixel statistics of the ellipse inscribed in a box on an image's frame.
// A pure function of its inputs, callable from any thread: it makes two passes over the box, reads
// the stored pixel values (before rescale) and allocates nothing.
#include "core/geometry/Point2.h"
#include "measurements/objects/BoxMeasures.h"
#include "measurements/objects/PixelStatisticsFrame.h"

#include <cstdint>

namespace measurements {

// Each pixel inside counts once.
using EllipseStatistics = BoxMeasures;

// `corner1` and `corner2` are normalised image coordinates (fractions of `width` and `height`);
// they come back sorted: corner 1 left and lower (the larger y), corner 2 right and upper. The
// area and perimeter are in cm^2 and cm when both spacings (mm) are above 0, else in pixels; they
// are written even when no pixel is examined. A box reaching beyond the image, the frame or its bytes, or an
// ellipse with no pixel inside, leaves the four pixel values undefined. Corners that are not finite
// leave all six undefined (and unsorted).
void ComputeEllipseStatistics(const PixelStatisticsFrame& frame, zolib::Point2& corner1, zolib::Point2& corner2,
                              std::int32_t width, std::int32_t height, double spacingX, double spacingY,
                              EllipseStatistics& out);
}

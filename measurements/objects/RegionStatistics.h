#pragma once
// The size and pixel statistics of a region given as a mask over its bounding box. A pure function
// of its inputs, callable from any thread: two passes over the mask, reading the stored pixel
// values (before rescale), no allocation.
#include "measurements/objects/PixelStatisticsFrame.h"

#include <cstdint>

namespace zolib {
class Bitmap;
}

namespace measurements {

// The bounding box of a region's chain code in image pixels, both ends included.
struct RegionBounds {
    std::int32_t minX = 0;
    std::int32_t minY = 0;
    std::int32_t maxX = 0;
    std::int32_t maxY = 0;
};

struct RegionStatistics {
    // Each is kMissingMeasurementValue while undefined.
    double area;
    double minimum;
    double maximum;
    double mean;
    double deviation; // the population deviation (divisor n)
};

// Mask pixel (i, j) stands for image pixel (minX - 1 + i, minY - 1 + j); any non-zero byte is
// inside. The area counts every inside pixel, also those outside the image, in cm^2 when both
// spacings (mm) are above 0, else in pixels. The four pixel values stay undefined unless every
// inside pixel lies on the image (width x height) and on the frame; minimum and maximum start from
// the first pixel read. Without a mask all five are undefined.
void ComputeRegionStatistics(const PixelStatisticsFrame& frame, const zolib::Bitmap* mask, std::int32_t minX,
                             std::int32_t minY, std::int32_t width, std::int32_t height, double spacingX,
                             double spacingY, RegionStatistics& out);

}

#pragma once
// The imaging kit's resize: a source image mapped onto a target rectangle by a scale factor and a
// shift per axis, as the zoom stage shows the visible part of an image in view pixels.
//
// Geometry: target pixel (x, y) covers the target area [x, x + 1) x [y, y + 1); its centre
// x + 0.5 lies at source position (x + 0.5 - shiftX) / factorX (y likewise), where source pixel
// i covers [i, i + 1). A shift is the (negative) position of the source origin in target pixels;
// factors above 1 enlarge. Positions outside the source take the nearest border pixel.
#include <cstddef>
#include <cstdint>

enum class ResizeInterpolation {
    // The source pixel that holds the target centre.
    Nearest,
    // Bilinear between the four source pixel centres around the target centre.
    Linear,
    // Separable cubic convolution over 4 x 4 source pixels with the Catmull-Rom kernel
    // (a = -0.5): it passes through the source samples and reproduces ramps exactly.
    Cubic,
    // Area averaging: each target pixel is the mean of the source area it covers, each source
    // pixel weighted by the part of it inside that area. Meant for shrinking.
    Supersample,
};

// One resize request. Strides are in bytes and may exceed a row; `channels` samples per pixel
// (1, 3 or 4) are resampled independently. Results are rounded to nearest and saturated to the
// sample range.
struct ResizeGeometry {
    int sourceWidth = 0;
    int sourceHeight = 0;
    int targetWidth = 0;
    int targetHeight = 0;
    int channels = 1;
    double factorX = 1.0;
    double factorY = 1.0;
    double shiftX = 0.0;
    double shiftY = 0.0;
};

// Resizes 8-bit samples. False (target untouched) when a size is not positive, the channel count
// is not 1, 3 or 4, a factor is not positive and finite, a shift is not finite or a buffer is
// null. Source and target must not overlap.
[[nodiscard]] bool ResizeImage8(const ResizeGeometry& geometry, const std::uint8_t* source, std::size_t sourceStride,
                                std::uint8_t* target, std::size_t targetStride, ResizeInterpolation interpolation);
// The same for 16-bit samples.
[[nodiscard]] bool ResizeImage16(const ResizeGeometry& geometry, const std::uint16_t* source,
                                 std::size_t sourceStride, std::uint16_t* target, std::size_t targetStride,
                                 ResizeInterpolation interpolation);

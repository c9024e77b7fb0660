#pragma once
// The imaging kit's general 2-D filter: an integer kernel convolved with an image of 8- or 16-bit
// samples, the weighted sum divided by an integer divisor.
#include <cstddef>
#include <cstdint>

// A kernel of width x height 16-bit coefficients, row by row. The kernel is convolved (applied
// turned by a half turn, which changes nothing for symmetric kernels) with its element
// (width / 2, height / 2) over the target pixel.
struct FilterKernel {
    int width = 0;
    int height = 0;
    const std::int16_t* coefficients = nullptr;
    int divisor = 1;
};

// target := saturate(round(sum(kernel x source) / divisor)) for every sample of width x height
// pixels of `channels` (1, 3 or 4) interleaved samples, each channel on its own. Pixels outside
// the image are copies of the nearest border pixel. Quotients are rounded to the nearest integer,
// halves upwards; negative results become 0. Strides are in bytes and may exceed a row; source
// and target must not overlap. False (target untouched) when a size, the channel count, the
// kernel (no coefficients, a side below 1, a divisor below 1), a stride or a buffer is unusable.
[[nodiscard]] bool FilterImage8(int width, int height, int channels, const std::uint8_t* source,
                                std::size_t sourceStride, std::uint8_t* target, std::size_t targetStride,
                                const FilterKernel& kernel);
// The same for 16-bit samples.
[[nodiscard]] bool FilterImage16(int width, int height, int channels, const std::uint16_t* source,
                                 std::size_t sourceStride, std::uint16_t* target, std::size_t targetStride,
                                 const FilterKernel& kernel);

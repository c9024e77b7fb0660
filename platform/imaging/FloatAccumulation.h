#pragma once
// The imaging kit's float planes: samples set into or added to a 32-bit float plane as
// `offset + scale * sample`, and a float plane converted back to samples. Strides are in bytes
// and may exceed a row; source and target must not overlap. A scale or offset that is not
// finite writes nothing.
#include <cstddef>
#include <cstdint>

// target := offset + scale * source.
void FloatSet(int width, int height, const std::uint8_t* source, std::size_t sourceStride, float* target,
              std::size_t targetStride, double scale, double offset);
void FloatSet(int width, int height, const std::uint16_t* source, std::size_t sourceStride, float* target,
              std::size_t targetStride, double scale, double offset);

// target += offset + scale * source.
void FloatAccumulate(int width, int height, const std::uint8_t* source, std::size_t sourceStride, float* target,
                     std::size_t targetStride, double scale, double offset);
void FloatAccumulate(int width, int height, const std::uint16_t* source, std::size_t sourceStride, float* target,
                     std::size_t targetStride, double scale, double offset);

// target := the source value rounded to nearest and saturated to the target's range.
void FloatToInteger(int width, int height, const float* source, std::size_t sourceStride, std::uint8_t* target,
                    std::size_t targetStride);
void FloatToInteger(int width, int height, const float* source, std::size_t sourceStride, std::uint16_t* target,
                    std::size_t targetStride);

#pragma once
// The imaging kit's scaled sample arithmetic: every source sample is mapped by
// `sample * scale + offset`, saturated to the target's range and rounded to nearest, then
// copied into the target or combined with what the target holds. Rounding rather than
// truncation keeps a value that is whole in exact arithmetic (the top of a mapped range) from
// dropping one step through the float error of the scale. Strides are in bytes and may
// exceed a row; source and target must not overlap. A scale or offset that is not finite
// writes nothing, since no target sample could stand for it.
#include <cstddef>
#include <cstdint>

// target := saturate(source * scale + offset). A plain row copy (or widening copy) when scale
// lies within 1/65536 of 1 and |offset| < 0.5.
void ScaledCopy(int width, int height, const std::uint8_t* source, std::size_t sourceStride, std::uint8_t* target,
                std::size_t targetStride, double scale, double offset);
void ScaledCopy(int width, int height, const std::uint8_t* source, std::size_t sourceStride, std::uint16_t* target,
                std::size_t targetStride, double scale, double offset);
void ScaledCopy(int width, int height, const std::uint16_t* source, std::size_t sourceStride, std::uint16_t* target,
                std::size_t targetStride, double scale, double offset);

// target := max(target, saturate(source * scale + offset)); a plain maximum when scale is 1 and
// offset 0.
void ScaledMax(int width, int height, const std::uint8_t* source, std::size_t sourceStride, std::uint8_t* target,
               std::size_t targetStride, double scale, double offset);
void ScaledMax(int width, int height, const std::uint8_t* source, std::size_t sourceStride, std::uint16_t* target,
               std::size_t targetStride, double scale, double offset);
void ScaledMax(int width, int height, const std::uint16_t* source, std::size_t sourceStride, std::uint16_t* target,
               std::size_t targetStride, double scale, double offset);

// target := min(target, saturate(source * scale + offset)); a plain minimum when scale is 1 and
// offset 0.
void ScaledMin(int width, int height, const std::uint8_t* source, std::size_t sourceStride, std::uint8_t* target,
               std::size_t targetStride, double scale, double offset);
void ScaledMin(int width, int height, const std::uint8_t* source, std::size_t sourceStride, std::uint16_t* target,
               std::size_t targetStride, double scale, double offset);
void ScaledMin(int width, int height, const std::uint16_t* source, std::size_t sourceStride, std::uint16_t* target,
               std::size_t targetStride, double scale, double offset);

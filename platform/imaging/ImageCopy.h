#pragma once
// The imaging kit's rectangle copies: rows of samples copied between two strided regions.
#include <cstddef>
#include <cstdint>

// Copies height rows of width samples; strides are in bytes and may exceed a row. The regions
// must not overlap unless source and target are the same rows (then nothing moves).
void CopyImage8(int width, int height, const std::uint8_t* source, std::size_t sourceStride, std::uint8_t* target,
                std::size_t targetStride);
void CopyImage16(int width, int height, const std::uint16_t* source, std::size_t sourceStride,
                 std::uint16_t* target, std::size_t targetStride);

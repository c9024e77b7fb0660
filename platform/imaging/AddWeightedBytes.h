#pragma once
// The imaging kit's weighted sum of two byte planes in 16-bit fixed point, the blend of the
// fusion display.
#include <cstddef>
#include <cstdint>

// Every output byte := min(255, ((a × wa) >> 16) + ((b × wb) >> 16)), where wa and wb are the
// weights times 65536 rounded to the nearest integer; a weight below 0 counts as 0 and one
// above 256 as 256. `widthBytes` bytes of `rows` rows; strides in bytes. The output may be
// either input (same rows and stride); other overlaps are not supported.
void AddWeightedBytes(int widthBytes, int rows, const std::uint8_t* planeA, std::size_t strideA, double weightA,
                      const std::uint8_t* planeB, std::size_t strideB, double weightB, std::uint8_t* output,
                      std::size_t outputStride);

// A weight in the fixed-point form AddWeightedBytes uses.
std::uint32_t FixedPointWeight(double weight);

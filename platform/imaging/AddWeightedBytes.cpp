#include "platform/imaging/AddWeightedBytes.h"

#include <cmath>

namespace {

// One row; plain indexed loop so that GCC vectorises it 16 bytes at a time. The pointers may
// alias (output over an input), so no __restrict here: each byte is read before it is written
// at the same index, which keeps the in-place form exact.
void AddWeightedRow(int width, const std::uint8_t* a, std::uint32_t weightA, const std::uint8_t* b,
                    std::uint32_t weightB, std::uint8_t* out)
{
    for (int x = 0; x < width; ++x) {
        const std::uint32_t sum = ((a[x] * weightA) >> 16) + ((b[x] * weightB) >> 16);
        out[x] = static_cast<std::uint8_t>(sum > 255u ? 255u : sum);
    }
}

}

std::uint32_t FixedPointWeight(double weight)
{
    if (!(weight > 0.0))
        return 0;   // also NaN
    if (weight >= 256.0)
        return 256u << 16;
    return static_cast<std::uint32_t>(std::lround(weight * 65536.0));
}

void AddWeightedBytes(int widthBytes, int rows, const std::uint8_t* planeA, std::size_t strideA, double weightA,
                      const std::uint8_t* planeB, std::size_t strideB, double weightB, std::uint8_t* output,
                      std::size_t outputStride)
{
    if (widthBytes <= 0 || rows <= 0 || planeA == nullptr || planeB == nullptr || output == nullptr)
        return;
    const std::uint32_t fixedA = FixedPointWeight(weightA);
    const std::uint32_t fixedB = FixedPointWeight(weightB);
    for (int y = 0; y < rows; ++y) {
        const auto row = static_cast<std::size_t>(y);
        AddWeightedRow(widthBytes, planeA + row * strideA, fixedA, planeB + row * strideB, fixedB,
                       output + row * outputStride);
    }
}

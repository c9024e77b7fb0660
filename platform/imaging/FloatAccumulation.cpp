/*
 * Converts between integer sample planes and 32-bit float planes. The FloatSet and FloatAccumulate
 * overloads lead to ToFloat, which rejects unusable arguments and hands the rows to FloatRows; the
 * FloatToInteger overloads lead to ToInteger, which checks, clamps and rounds by itself. The only
 * state is the caller's float plane: a sum over several images has to begin with a set or a
 * cleared plane, since accumulation reads what is already there.
 */
#include "platform/imaging/FloatAccumulation.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// The planes arrive as byte pointers because the strides count bytes; a row gets its sample type
// after the offset is applied, so a stride must keep the rows aligned for that type.
template <typename In, bool Accumulate>
void FloatRows(int width, int height, const std::uint8_t* __restrict source, std::size_t sourceStride,
               std::uint8_t* __restrict target, std::size_t targetStride, float scale, float offset)
{
    for (int y = 0; y < height; ++y) {
        const auto* __restrict in = reinterpret_cast<const In*>(source + std::size_t(y) * sourceStride);
        auto* __restrict out = reinterpret_cast<float*>(target + std::size_t(y) * targetStride);
        for (int x = 0; x < width; ++x) {
            // Sample 100 with scale 0.5 and offset 10 gives 60, and accumulating that onto 5
            // leaves 65. The offset is part of the value, so n accumulating calls add it n times.
            const float value = offset + scale * static_cast<float>(in[x]);
            if constexpr (Accumulate)
                out[x] += value;
            else
                out[x] = value;
        }
    }
}

template <typename In, bool Accumulate>
void ToFloat(int width, int height, const In* source, std::size_t sourceStride, float* target,
             std::size_t targetStride, double scale, double offset)
{
    if (width <= 0 || height <= 0 || source == nullptr || target == nullptr)
        return;
    // One NaN or infinite factor could spoil the whole target, and when accumulating also the sums
    // of earlier calls, so such a call leaves the plane as it was.
    if (!std::isfinite(scale) || !std::isfinite(offset))
        return;
    FloatRows<In, Accumulate>(width, height, reinterpret_cast<const std::uint8_t*>(source), sourceStride,
                              reinterpret_cast<std::uint8_t*>(target), targetStride, static_cast<float>(scale),
                              static_cast<float>(offset));
}

template <typename Out>
void ToInteger(int width, int height, const float* source, std::size_t sourceStride, Out* target,
               std::size_t targetStride)
{
    if (width <= 0 || height <= 0 || source == nullptr || target == nullptr)
        return;
    // 255 and 65535 are both exact in a float, so the clamp limit itself cannot round up past the
    // range of Out.
    constexpr float kMaximum = static_cast<float>(std::numeric_limits<Out>::max());
    const auto* rows = reinterpret_cast<const std::uint8_t*>(source);
    auto* targetRows = reinterpret_cast<std::uint8_t*>(target);
    for (int y = 0; y < height; ++y) {
        const auto* __restrict in = reinterpret_cast<const float*>(rows + std::size_t(y) * sourceStride);
        auto* __restrict out = reinterpret_cast<Out*>(targetRows + std::size_t(y) * targetStride);
        for (int x = 0; x < width; ++x) {
            // Saturate first, so that the half added for rounding cannot leave the range.
            const float v = std::min(std::max(in[x], 0.0f), kMaximum);
            // The cast truncates, so the added half sends halves upwards: 2.5 becomes 3. At the
            // top of the 8-bit range 255.5 still truncates to 255.
            out[x] = static_cast<Out>(v + 0.5f);
        }
    }
}

}

void FloatSet(int width, int height, const std::uint8_t* source, std::size_t sourceStride, float* target,
              std::size_t targetStride, double scale, double offset)
{
    ToFloat<std::uint8_t, false>(width, height, source, sourceStride, target, targetStride, scale, offset);
}

void FloatSet(int width, int height, const std::uint16_t* source, std::size_t sourceStride, float* target,
              std::size_t targetStride, double scale, double offset)
{
    ToFloat<std::uint16_t, false>(width, height, source, sourceStride, target, targetStride, scale, offset);
}

void FloatAccumulate(int width, int height, const std::uint8_t* source, std::size_t sourceStride, float* target,
                     std::size_t targetStride, double scale, double offset)
{
    ToFloat<std::uint8_t, true>(width, height, source, sourceStride, target, targetStride, scale, offset);
}

void FloatAccumulate(int width, int height, const std::uint16_t* source, std::size_t sourceStride, float* target,
                     std::size_t targetStride, double scale, double offset)
{
    ToFloat<std::uint16_t, true>(width, height, source, sourceStride, target, targetStride, scale, offset);
}

void FloatToInteger(int width, int height, const float* source, std::size_t sourceStride, std::uint8_t* target,
                    std::size_t targetStride)
{
    ToInteger(width, height, source, sourceStride, target, targetStride);
}

void FloatToInteger(int width, int height, const float* source, std::size_t sourceStride, std::uint16_t* target,
                    std::size_t targetStride)
{
    ToInteger(width, height, source, sourceStride, target, targetStride);
}

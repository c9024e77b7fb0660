/*
 * Applies a scale and an offset to rows of 8- or 16-bit samples and stores the result, or keeps
 * the larger or smaller of it and the target's sample. The public overloads only fix the sample
 * types and the way of combining; a shared template then drops unusable requests and picks a float
 * loop or a cheaper one without arithmetic. Strides are in bytes, and source and target must not
 * overlap, since both loops take them as restrict.
 */
#include "platform/imaging/ScaledArithmetic.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// Max and Min read the target's samples, so the target must be filled beforehand; Copy only
// writes. The choice is a template argument, which keeps the branch out of the pixel loop.
enum class Combine { Copy, Max, Min };

// 255 and 65535 are both exact in float, so the upper bound itself carries no rounding error.
template <typename Out>
constexpr float kTargetMaximum = static_cast<float>(std::numeric_limits<Out>::max());

template <typename In, typename Out, Combine How>
void ScaledRows(int width, int height, const std::uint8_t* __restrict source, std::size_t sourceStride,
                std::uint8_t* __restrict target, std::size_t targetStride, float scale, float offset)
{
    for (int y = 0; y < height; ++y) {
        // The row address is worked out in bytes before the cast to the sample type, and y is
        // widened first so that the product is not formed in int.
        const auto* __restrict in = reinterpret_cast<const In*>(source + std::size_t(y) * sourceStride);
        auto* __restrict out = reinterpret_cast<Out*>(target + std::size_t(y) * targetStride);
        for (int x = 0; x < width; ++x) {
            // Saturate first, so that the half added for rounding cannot leave the range.
            const float v = std::min(std::max(static_cast<float>(in[x]) * scale + offset, 0.0f), kTargetMaximum<Out>);
            // v is not negative here, so adding a half and truncating rounds to nearest. With
            // scale 1.5 and offset 0.3, sample 100 gives 150.3, then 150.8, stored as 150. For an
            // 8-bit target, sample 200 gives 300.3, is cut to 255, and 255.5 still truncates to
            // 255.
            const auto mapped = static_cast<Out>(v + 0.5f);
            if constexpr (How == Combine::Copy)
                out[x] = mapped;
            else if constexpr (How == Combine::Max)
                out[x] = std::max(out[x], mapped);
            else
                out[x] = std::min(out[x], mapped);
        }
    }
}

// The unscaled forms: a widening copy, maximum or minimum.
template <typename In, typename Out, Combine How>
void PlainRows(int width, int height, const std::uint8_t* __restrict source, std::size_t sourceStride,
               std::uint8_t* __restrict target, std::size_t targetStride)
{
    for (int y = 0; y < height; ++y) {
        const auto* __restrict in = reinterpret_cast<const In*>(source + std::size_t(y) * sourceStride);
        auto* __restrict out = reinterpret_cast<Out*>(target + std::size_t(y) * targetStride);
        for (int x = 0; x < width; ++x) {
            // The forms used here never narrow, so the cast keeps the number: an 8-bit 200 becomes
            // 200 in 16 bits and is not spread over the wider range.
            const auto value = static_cast<Out>(in[x]);
            if constexpr (How == Combine::Copy)
                out[x] = value;
            else if constexpr (How == Combine::Max)
                out[x] = std::max(out[x], value);
            else
                out[x] = std::min(out[x], value);
        }
    }
}

// Callers get no status: a refused request returns with the target untouched.
template <typename In, typename Out, Combine How>
void Scaled(int width, int height, const In* source, std::size_t sourceStride, Out* target, std::size_t targetStride,
            double scale, double offset)
{
    if (width <= 0 || height <= 0 || source == nullptr || target == nullptr)
        return;
    // A NaN would pass through the minimum and maximum in the float loop, and converting it to an
    // integer is undefined.
    if (!std::isfinite(scale) || !std::isfinite(offset))
        return;
    // A copy treats a scale less than 1/65536 away from 1 and an offset below half a step as no
    // change; such a scale alone moves even 65535 by less than 1. An offset of 0.4 at scale 1 thus
    // gives a plain copy, while 0.5 goes through the float loop. Max and Min take the plain loop
    // only for exactly 1 and 0.
    const bool plain = How == Combine::Copy ? std::fabs(scale - 1.0) < 1.0 / 65536.0 && std::fabs(offset) < 0.5
                                            : scale == 1.0 && offset == 0.0;
    const auto* in = reinterpret_cast<const std::uint8_t*>(source);
    auto* out = reinterpret_cast<std::uint8_t*>(target);
    if (plain)
        PlainRows<In, Out, How>(width, height, in, sourceStride, out, targetStride);
    else
        ScaledRows<In, Out, How>(width, height, in, sourceStride, out, targetStride, static_cast<float>(scale),
                                 static_cast<float>(offset));
}

}

void ScaledCopy(int width, int height, const std::uint8_t* source, std::size_t sourceStride, std::uint8_t* target,
                std::size_t targetStride, double scale, double offset)
{
    Scaled<std::uint8_t, std::uint8_t, Combine::Copy>(width, height, source, sourceStride, target, targetStride, scale,
                                                       offset);
}

// The result saturates at the target's 65535, not at 255: a scale of 257 takes 255 to 65535.
void ScaledCopy(int width, int height, const std::uint8_t* source, std::size_t sourceStride, std::uint16_t* target,
                std::size_t targetStride, double scale, double offset)
{
    Scaled<std::uint8_t, std::uint16_t, Combine::Copy>(width, height, source, sourceStride, target, targetStride,
                                                        scale, offset);
}

void ScaledCopy(int width, int height, const std::uint16_t* source, std::size_t sourceStride, std::uint16_t* target,
                std::size_t targetStride, double scale, double offset)
{
    Scaled<std::uint16_t, std::uint16_t, Combine::Copy>(width, height, source, sourceStride, target, targetStride,
                                                         scale, offset);
}

// The source is scaled before the comparison and the target's sample is not. Over a target of
// zeros this gives the scaled source, so zeros are the neutral start for a maximum over several
// sources.
void ScaledMax(int width, int height, const std::uint8_t* source, std::size_t sourceStride, std::uint8_t* target,
               std::size_t targetStride, double scale, double offset)
{
    Scaled<std::uint8_t, std::uint8_t, Combine::Max>(width, height, source, sourceStride, target, targetStride, scale,
                                                      offset);
}

void ScaledMax(int width, int height, const std::uint8_t* source, std::size_t sourceStride, std::uint16_t* target,
               std::size_t targetStride, double scale, double offset)
{
    Scaled<std::uint8_t, std::uint16_t, Combine::Max>(width, height, source, sourceStride, target, targetStride, scale,
                                                       offset);
}

void ScaledMax(int width, int height, const std::uint16_t* source, std::size_t sourceStride, std::uint16_t* target,
               std::size_t targetStride, double scale, double offset)
{
    Scaled<std::uint16_t, std::uint16_t, Combine::Max>(width, height, source, sourceStride, target, targetStride,
                                                        scale, offset);
}

// The neutral start for a minimum is the target type's largest value, 255 here and 65535 for the
// 16-bit targets. A scaled result below zero becomes 0 before the comparison and so sets the
// target to 0.
void ScaledMin(int width, int height, const std::uint8_t* source, std::size_t sourceStride, std::uint8_t* target,
               std::size_t targetStride, double scale, double offset)
{
    Scaled<std::uint8_t, std::uint8_t, Combine::Min>(width, height, source, sourceStride, target, targetStride, scale,
                                                      offset);
}

void ScaledMin(int width, int height, const std::uint8_t* source, std::size_t sourceStride, std::uint16_t* target,
               std::size_t targetStride, double scale, double offset)
{
    Scaled<std::uint8_t, std::uint16_t, Combine::Min>(width, height, source, sourceStride, target, targetStride, scale,
                                                       offset);
}

void ScaledMin(int width, int height, const std::uint16_t* source, std::size_t sourceStride, std::uint16_t* target,
               std::size_t targetStride, double scale, double offset)
{
    Scaled<std::uint16_t, std::uint16_t, Combine::Min>(width, height, source, sourceStride, target, targetStride,
                                                        scale, offset);
}

#include "platform/imaging/InverseDct.h"

#include "platform/imaging/ImagingKit.h"
#include "platform/imaging/ProcessorFeatures.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstring>
#include <numbers>

namespace {

// basis[u][x] = c(u) / 2 * cos((2x + 1) u pi / 16), c(0) = 1 / sqrt(2), else 1: one pass of the
// separable transform, done once over the rows and once over the columns.
struct Basis {
    float k[8][8];
};

Basis MakeBasis()
{
    Basis basis{};
    for (int u = 0; u < 8; ++u)
        for (int x = 0; x < 8; ++x) {
            const double scale = u == 0 ? std::sqrt(0.5) : 1.0;
            basis.k[u][x] = static_cast<float>(scale / 2.0 * std::cos((2 * x + 1) * u * std::numbers::pi / 16.0));
        }
    return basis;
}

const Basis kBasis = MakeBasis();

// The transform in float over the first `Size` rows and columns of coefficients (the others
// are zero), each pass a sum of basis rows so that the eight samples of a row form one vector.
template <int Size>
[[gnu::always_inline]] inline void Transform(const std::int16_t* __restrict in, float* __restrict out)
{
    float rows[64];
    for (int v = 0; v < Size; ++v) {
        float* __restrict t = rows + v * 8;
        for (int x = 0; x < 8; ++x)
            t[x] = 0.0f;
        for (int u = 0; u < Size; ++u) {
            const auto f = static_cast<float>(in[v * 8 + u]);
            for (int x = 0; x < 8; ++x)
                t[x] += f * kBasis.k[u][x];
        }
    }
    for (int y = 0; y < 8; ++y) {
        float* __restrict o = out + y * 8;
        for (int x = 0; x < 8; ++x)
            o[x] = 0.0f;
        for (int v = 0; v < Size; ++v) {
            const float k = kBasis.k[v][y];
            for (int x = 0; x < 8; ++x)
                o[x] += k * rows[v * 8 + x];
        }
    }
}

// Rounded to nearest (halves away from zero) and saturated to [Low, High].
template <int Low, int High>
[[gnu::always_inline]] inline int RoundSaturate(float v)
{
    const float rounded = v >= 0.0f ? v + 0.5f : v - 0.5f;
    return static_cast<int>(std::min(std::max(rounded, static_cast<float>(Low)), static_cast<float>(High)));
}

template <int Size>
[[gnu::always_inline]] inline void ToResidual(const std::int16_t* __restrict in, std::int16_t* __restrict out)
{
    float samples[64];
    Transform<Size>(in, samples);
    for (int i = 0; i < 64; ++i)
        out[i] = static_cast<std::int16_t>(RoundSaturate<-256, 255>(samples[i]));
}

[[gnu::always_inline]] inline void ToSamples(const std::int16_t* __restrict in, std::uint8_t* __restrict out,
                                              std::ptrdiff_t stride)
{
    float samples[64];
    Transform<8>(in, samples);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            out[y * stride + x] = static_cast<std::uint8_t>(RoundSaturate<0, 255>(samples[y * 8 + x]));
}

// Each form compiled for AVX2 and for every processor; the kit's set-up picks one. Both do the
// same float operations (no fused multiply-add), so they give the same samples.
QV_TARGET_AVX2 void Samples8x8Avx2(const std::int16_t* in, std::uint8_t* out, std::ptrdiff_t stride)
{
    ToSamples(in, out, stride);
}

void Samples8x8Plain(const std::int16_t* in, std::uint8_t* out, std::ptrdiff_t stride)
{
    ToSamples(in, out, stride);
}

template <int Size>
QV_TARGET_AVX2 void ResidualAvx2(const std::int16_t* in, std::int16_t* out)
{
    ToResidual<Size>(in, out);
}

template <int Size>
void ResidualPlain(const std::int16_t* in, std::int16_t* out)
{
    ToResidual<Size>(in, out);
}

}

void InverseDct8x8To8u(const std::int16_t* coefficients, std::uint8_t* destination,
                       std::ptrdiff_t destinationStride)
{
    assert(coefficients != nullptr && destination != nullptr);
    (ImagingKitUsesAvx2() ? Samples8x8Avx2 : Samples8x8Plain)(coefficients, destination, destinationStride);
}

void InverseDctDcOnlyTo8u(const std::int16_t* coefficients, std::uint8_t* destination,
                          std::ptrdiff_t destinationStride)
{
    assert(coefficients != nullptr && destination != nullptr);
    const int value = std::clamp(coefficients[0] / 8, 0, 255);
    for (int y = 0; y < 8; ++y)
        std::memset(destination + y * destinationStride, value, 8);
}

void InverseDct8x8To16s(const std::int16_t* coefficients, std::int16_t* residual)
{
    assert(coefficients != nullptr && residual != nullptr);
    (ImagingKitUsesAvx2() ? ResidualAvx2<8> : ResidualPlain<8>)(coefficients, residual);
}

void InverseDct4x4To16s(const std::int16_t* coefficients, std::int16_t* residual)
{
    assert(coefficients != nullptr && residual != nullptr);
    (ImagingKitUsesAvx2() ? ResidualAvx2<4> : ResidualPlain<4>)(coefficients, residual);
}

void AddConstantSaturate8x8(int value, std::uint8_t* block, std::ptrdiff_t stride)
{
    assert(block != nullptr);
    for (int y = 0; y < 8; ++y) {
        std::uint8_t* __restrict row = block + y * stride;
        for (int x = 0; x < 8; ++x)
            row[x] = static_cast<std::uint8_t>(std::clamp(row[x] + value, 0, 255));
    }
}

void AddResidualSaturate8x8(const std::int16_t* residual, std::uint8_t* block, std::ptrdiff_t stride)
{
    assert(residual != nullptr && block != nullptr);
    for (int y = 0; y < 8; ++y) {
        const std::int16_t* __restrict in = residual + y * 8;
        std::uint8_t* __restrict row = block + y * stride;
        for (int x = 0; x < 8; ++x)
            row[x] = static_cast<std::uint8_t>(std::clamp(row[x] + in[x], 0, 255));
    }
}

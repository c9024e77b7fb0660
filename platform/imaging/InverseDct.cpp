#include "platform/imaging/InverseDct.h"

#include "platform/imaging/ImagingKit.h"
#include "platform/imaging/ProcessorFeatures.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstring>
#include <limits>
#include <numbers>

namespace {

// Eight floats, one row of a block: the transform works on whole rows, one vector operation each
// (two on processors without AVX2).
using Row = float __attribute__((vector_size(32)));
using IntRow = std::int32_t __attribute__((vector_size(32)));
using ShortRow = std::int16_t __attribute__((vector_size(16)));
using ByteRow = std::uint8_t __attribute__((vector_size(8)));

// K[k][n] = c(k) / 2 * cos((2n + 1) k pi / 16), c(0) = 1 / sqrt(2), else 1: the basis of one
// 8-point pass. The transform is K' F K, done as one pass down the columns of the coefficients
// and one along their rows.
double BasisValue(int k, int n)
{
    const double scale = k == 0 ? std::sqrt(0.5) : 1.0;
    return scale / 2.0 * std::cos((2 * n + 1) * k * std::numbers::pi / 16.0);
}

// The numbers of one pass. Even frequencies are symmetric about the block's centre and odd ones
// antisymmetric (K[k][7 - n] = (-1)^k K[k][n]), so outputs n and 7 - n share their products;
// K[0][n] and K[4][n] have one magnitude, and K[2][n], K[6][n] take two.
struct Basis {
    float dc;       // K[0][n] = |K[4][n]|
    float near;     // K[2][0] = K[6][2]
    float far;      // K[2][1] = K[6][0]
    float odd[4][4]; // odd[n][j] = K[2j + 1][n]
};

Basis MakeBasis()
{
    Basis basis{};
    basis.dc = static_cast<float>(BasisValue(0, 0));
    basis.near = static_cast<float>(BasisValue(2, 0));
    basis.far = static_cast<float>(BasisValue(2, 1));
    for (int n = 0; n < 4; ++n)
        for (int j = 0; j < 4; ++j)
            basis.odd[n][j] = static_cast<float>(BasisValue(2 * j + 1, n));
    return basis;
}

const Basis kBasis = MakeBasis();

// One 8-point pass on eight blocks' worth of lanes at once: out[n] = sum over k of K[k][n] in[k].
// Inputs from `Size` on are zero and left out.
template <int Size>
[[gnu::always_inline]] inline void Pass(const Row* __restrict in, Row* __restrict out)
{
    const float dc = kBasis.dc, near = kBasis.near, far = kBasis.far;
    Row sum0, difference0, b0, b1;
    if constexpr (Size == 8) {
        sum0 = dc * (in[0] + in[4]);
        difference0 = dc * (in[0] - in[4]);
        b0 = near * in[2] + far * in[6];
        b1 = far * in[2] - near * in[6];
    } else {
        sum0 = dc * in[0];
        difference0 = sum0;
        b0 = near * in[2];
        b1 = far * in[2];
    }
    const Row even[4] = {sum0 + b0, difference0 + b1, difference0 - b1, sum0 - b0};
    for (int n = 0; n < 4; ++n) {
        const float* k = kBasis.odd[n];
        Row odd = k[0] * in[1] + k[1] * in[3];
        if constexpr (Size == 8)
            odd += k[2] * in[5] + k[3] * in[7];
        out[n] = even[n] + odd;
        out[7 - n] = even[n] - odd;
    }
}

// Rows become columns.
[[gnu::always_inline]] inline void Transpose(const Row* __restrict in, Row* __restrict out)
{
    using Mask = std::int32_t __attribute__((vector_size(32)));
    constexpr Mask kLow = {0, 8, 1, 9, 4, 12, 5, 13}, kHigh = {2, 10, 3, 11, 6, 14, 7, 15};
    constexpr Mask kLowPairs = {0, 1, 8, 9, 4, 5, 12, 13}, kHighPairs = {2, 3, 10, 11, 6, 7, 14, 15};
    constexpr Mask kLowHalves = {0, 1, 2, 3, 8, 9, 10, 11}, kHighHalves = {4, 5, 6, 7, 12, 13, 14, 15};
    Row t[8], u[8];
    for (int i = 0; i < 8; i += 2) {
        t[i] = __builtin_shuffle(in[i], in[i + 1], kLow);
        t[i + 1] = __builtin_shuffle(in[i], in[i + 1], kHigh);
    }
    for (int i = 0; i < 8; i += 4) {
        u[i] = __builtin_shuffle(t[i], t[i + 2], kLowPairs);
        u[i + 1] = __builtin_shuffle(t[i], t[i + 2], kHighPairs);
        u[i + 2] = __builtin_shuffle(t[i + 1], t[i + 3], kLowPairs);
        u[i + 3] = __builtin_shuffle(t[i + 1], t[i + 3], kHighPairs);
    }
    for (int i = 0; i < 4; ++i) {
        out[i] = __builtin_shuffle(u[i], u[i + 4], kLowHalves);
        out[i + 4] = __builtin_shuffle(u[i], u[i + 4], kHighHalves);
    }
}

// The transform over the first `Size` rows and columns of coefficients (the others are zero):
// a pass down the columns with the lanes along the rows, a transpose, a pass along the rows,
// and a transpose back.
template <int Size>
[[gnu::always_inline]] inline void Transform(const std::int16_t* __restrict in, Row* __restrict out)
{
    Row coefficients[8] = {};
    for (int v = 0; v < Size; ++v) {
        if constexpr (Size == 8) {
            ShortRow packed;
            std::memcpy(&packed, in + v * 8, sizeof packed);
            coefficients[v] = __builtin_convertvector(packed, Row);
        } else {
            for (int u = 0; u < Size; ++u)
                coefficients[v][u] = static_cast<float>(in[v * 8 + u]);
        }
    }
    Row columns[8], turned[8], rows[8];
    Pass<Size>(coefficients, columns);
    Transpose(columns, turned);
    Pass<Size>(turned, rows);
    Transpose(rows, out);
}

// Rounded to nearest (halves to even: adding and taking away 1.5 x 2^23 leaves the nearest whole
// number of any |v| below 2^22, far beyond a block's range), then saturated to [low, high].
[[gnu::always_inline]] inline void RoundSaturate(const Row& v, std::int32_t low, std::int32_t high, IntRow& out)
{
    constexpr float kRounder = 12582912.0f;
    IntRow whole = __builtin_convertvector((v + kRounder) - kRounder, IntRow);
    whole = whole < low ? low : whole;
    out = whole > high ? high : whole;
}

template <int Size>
[[gnu::always_inline]] inline void ToResidual(const std::int16_t* __restrict in, std::int16_t* __restrict out)
{
    Row samples[8];
    Transform<Size>(in, samples);
    for (int y = 0; y < 8; ++y) {
        IntRow whole;
        RoundSaturate(samples[y], -256, 255, whole);
        const ShortRow narrow = __builtin_convertvector(whole, ShortRow);
        std::memcpy(out + y * 8, &narrow, sizeof narrow);
    }
}

[[gnu::always_inline]] inline void ToSamples(const std::int16_t* __restrict in, std::uint8_t* __restrict out,
                                              std::ptrdiff_t stride)
{
    Row samples[8];
    Transform<8>(in, samples);
    for (int y = 0; y < 8; ++y) {
        IntRow whole;
        RoundSaturate(samples[y], 0, 255, whole);
        const ByteRow narrow = __builtin_convertvector(__builtin_convertvector(whole, ShortRow), ByteRow);
        std::memcpy(out + y * stride, &narrow, sizeof narrow);
    }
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
    // Chosen once: a block takes tens of nanoseconds, and asking the kit each time would add a call.
    static const auto transform = ImagingKitUsesAvx2() ? Samples8x8Avx2 : Samples8x8Plain;
    transform(coefficients, destination, destinationStride);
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
    static const auto transform = ImagingKitUsesAvx2() ? ResidualAvx2<8> : ResidualPlain<8>;
    transform(coefficients, residual);
}

void InverseDct4x4To16s(const std::int16_t* coefficients, std::int16_t* residual)
{
    assert(coefficients != nullptr && residual != nullptr);
    static const auto transform = ImagingKitUsesAvx2() ? ResidualAvx2<4> : ResidualPlain<4>;
    transform(coefficients, residual);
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

// The kit's 8 x 8 inverse DCT per block against the double-precision transform its accuracy is
// measured by (and that transform in two passes), on the same blocks of coefficients in the same
// run.
#include "platform/imaging/InverseDct.h"

#include "tests/platform/imaging/ReferenceDct.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

namespace {

constexpr int kBlocks = 1024;

// Coefficients of random sample blocks in -256 .. 255, as a decoder sees them.
std::vector<std::int16_t> Coefficients()
{
    std::mt19937 random(7);
    std::uniform_int_distribution<int> sample(-256, 255);
    std::vector<std::int16_t> blocks(std::size_t{kBlocks} * 64);
    for (int b = 0; b < kBlocks; ++b) {
        double samples[64], forward[64];
        for (double& s : samples)
            s = sample(random);
        referencedct::Forward(samples, forward);
        for (int i = 0; i < 64; ++i)
            blocks[std::size_t(b) * 64 + std::size_t(i)] =
                static_cast<std::int16_t>(std::clamp(std::floor(forward[i] + 0.5), -2048.0, 2047.0));
    }
    return blocks;
}

void KitInverseDct16s(benchmark::State& state)
{
    const std::vector<std::int16_t> blocks = Coefficients();
    std::int16_t residual[64];
    for (auto _ : state) {
        for (int b = 0; b < kBlocks; ++b) {
            InverseDct8x8To16s(blocks.data() + std::size_t(b) * 64, residual);
            benchmark::DoNotOptimize(residual);
        }
    }
    state.SetItemsProcessed(state.iterations() * kBlocks);
}
BENCHMARK(KitInverseDct16s);

void KitInverseDct8u(benchmark::State& state)
{
    const std::vector<std::int16_t> blocks = Coefficients();
    std::uint8_t samples[8 * 16];
    for (auto _ : state) {
        for (int b = 0; b < kBlocks; ++b) {
            InverseDct8x8To8u(blocks.data() + std::size_t(b) * 64, samples, 16);
            benchmark::DoNotOptimize(samples);
        }
    }
    state.SetItemsProcessed(state.iterations() * kBlocks);
}
BENCHMARK(KitInverseDct8u);

// The baselines: the double transforms, rounded and clipped as the kit's 16-bit form is; the
// textbook sum the accuracy test measures by, and the same sum in two passes.
template <void (*Inverse)(const double*, double*)>
void DoubleInverseDct(benchmark::State& state)
{
    const std::vector<std::int16_t> blocks = Coefficients();
    std::int16_t residual[64];
    for (auto _ : state) {
        for (int b = 0; b < kBlocks; ++b) {
            double in[64], out[64];
            const std::int16_t* block = blocks.data() + std::size_t(b) * 64;
            for (int i = 0; i < 64; ++i)
                in[i] = block[i];
            Inverse(in, out);
            for (int i = 0; i < 64; ++i)
                residual[i] = static_cast<std::int16_t>(std::clamp(std::floor(out[i] + 0.5), -256.0, 255.0));
            benchmark::DoNotOptimize(residual);
        }
    }
    state.SetItemsProcessed(state.iterations() * kBlocks);
}
BENCHMARK(DoubleInverseDct<referencedct::Inverse>)->Name("ReferenceInverseDct");
BENCHMARK(DoubleInverseDct<referencedct::InverseSeparable>)->Name("ReferenceInverseDctSeparable");

}

// AlphaBlend of a small 32-bit source with per-pixel alpha, as the skinned controls draw their
// state images every frame: a 5 x 23 slice stretched into 200 x 30, and a 200 x 30 source at 1:1.
#include "bench/platform/gdi/BenchSurface.h"
#include "platform/gdi/BlitFunctions.h"

#include <benchmark/benchmark.h>

#include <cstdint>

namespace {

// A source of premultiplied pixels whose alpha runs over the whole range.
void FillBlendSource(gdibench::BenchSurface& surface, int width, int height)
{
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const std::uint32_t alpha = static_cast<std::uint32_t>((x * 37 + y * 11) % 256);
            const std::uint32_t red = alpha * 3 / 4;
            const std::uint32_t green = alpha / 2;
            const std::uint32_t blue = alpha / 5;
            surface.pixels[y * width + x] = alpha << 24 | red << 16 | green << 8 | blue;
        }
}

constexpr int kBlendWidth = 200;
constexpr int kBlendHeight = 30;

// Arguments: the source's width and height.
void AlphaBlendInto200x30(benchmark::State& state)
{
    const int width = static_cast<int>(state.range(0));
    const int height = static_cast<int>(state.range(1));
    gdibench::BenchSurface source(width, height);
    FillBlendSource(source, width, height);
    gdibench::BenchSurface target(kBlendWidth, kBlendHeight);
    for (int i = 0; i < kBlendWidth * kBlendHeight; ++i)
        target.pixels[i] = 0xFF808080u;
    const BLENDFUNCTION blend{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
    for (auto _ : state) {
        AlphaBlend(target.dc, 0, 0, kBlendWidth, kBlendHeight, source.dc, 0, 0, width, height, blend);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kBlendWidth * kBlendHeight);
}

}

BENCHMARK(AlphaBlendInto200x30)->Args({5, 23})->Args({200, 30})->Unit(benchmark::kMicrosecond);

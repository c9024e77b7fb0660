// The cubic resize of a 16-bit image through its plan with the kit's thread count at 1 and at 4,
// for a 2048 x 2048 image, a 1024 x 1024 one (the split size of the kit's row bands, set from
// these figures) and a 512 x 512 one, where splitting stops paying. The kit splits only from its
// split size on, so the 512 x 512 runs show the split only in a build with that size lowered.
#include "platform/imaging/ImageResize.h"
#include "platform/imaging/ImagingKit.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

namespace {

// Arguments: the side of the source and target, the thread count.
void CubicResize16(benchmark::State& state)
{
    const auto side = static_cast<int>(state.range(0));
    const auto threads = static_cast<int>(state.range(1));
    std::vector<std::uint16_t> source(std::size_t(side) * std::size_t(side));
    for (std::size_t i = 0; i < source.size(); ++i)
        source[i] = static_cast<std::uint16_t>((i * 2654435761u) >> 16);
    std::vector<std::uint16_t> target(source.size());
    ResizePlan plan;
    // A zoomed view: enlarged by a quarter, shifted so that rows and columns interpolate.
    if (!plan.Build({side, side, side, side, 1, 1.25, 1.25, -side / 8.0, -side / 8.0}, ResizeInterpolation::Cubic)) {
        state.SkipWithError("plan refused");
        return;
    }
    const std::size_t stride = std::size_t(side) * sizeof(std::uint16_t);
    SetImagingThreadCount(threads);
    for (auto _ : state) {
        plan.Run(source.data(), stride, target.data(), stride, ResizeRegion{0, side, 0, side});
        benchmark::DoNotOptimize(target.data());
        benchmark::ClobberMemory();
    }
    SetImagingThreadCount(1);
    state.SetItemsProcessed(state.iterations() * side * side);
}
BENCHMARK(CubicResize16)
    ->Args({2048, 1})
    ->Args({2048, 4})
    ->Args({1024, 1})
    ->Args({1024, 4})
    ->Args({512, 1})
    ->Args({512, 4})
    ->UseRealTime()->Unit(
    benchmark::kMillisecond);

}

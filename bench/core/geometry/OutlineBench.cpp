// Outline tracing, region filling and region growing on 512 x 512 images, beside a plain
// breadth-first flood fill as the baseline.
#include <cmath>
#include <cstdint>
#include <deque>
#include <vector>

#include <benchmark/benchmark.h>

#include "core/geometry/Bitmap.h"
#include "core/geometry/FreemanCode.h"
#include "core/geometry/RegionGrowing_C.h"

namespace {

// Five benchmarks work on one synthetic shape, drawn by MakeMask and turned into grey values by
// MakeImage. Tracing is timed by itself; painting and filling take outlines traced once before
// their loops. Region growing and the flood fill start from the same seed with the same grey band,
// and each reports its region's size as "pixels", so the two results can be set side by side.
constexpr int kSize = 512;

// A disc of radius 200 with a wavy rim and a round hole, away from the border.
zolib::Bitmap MakeMask()
{
    zolib::Bitmap mask(kSize, kSize, true);
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            const double dx = x - 256.0, dy = y - 256.0;
            const double r = std::sqrt(dx * dx + dy * dy);
            // Eight waves move the rim between radius 180 and 220. Around the centre at 256 the
            // shape therefore stays within 36 to 476, clear of the border.
            const double rim = 200.0 + 20.0 * std::sin(8.0 * std::atan2(dy, dx));
            if (r <= rim && r >= 40.0)
                mask.SetAt(y * kSize + x, 1);
        }
    return mask;
}

// A smooth 8-bit image: the region within [100, 160] around the centre is the disc above.
std::vector<std::uint8_t> MakeImage()
{
    const zolib::Bitmap mask = MakeMask();
    std::vector<std::uint8_t> image(kSize * kSize);
    // Inside the mask the greys cycle within 100 to 159, index 10 giving 100 + 70 % 60 = 110. Hole
    // and surroundings get 20, below the band the fills accept.
    for (int i = 0; i < kSize * kSize; ++i)
        image[static_cast<std::size_t>(i)] = mask.GetAt(i) ? static_cast<std::uint8_t>(100 + (i * 7) % 60) : 20;
    return image;
}

// Spreads over the four direct neighbours and returns the number of pixels reached. `out` must be
// as large as the image and serves as both result and visited map. The seed must lie inside the
// image; it is marked and counted without a test of its grey value.
std::size_t FloodFill(const std::vector<std::uint8_t>& image, std::vector<std::uint8_t>& out, int sx, int sy,
                      std::uint8_t low, std::uint8_t high)
{
    std::fill(out.begin(), out.end(), 0);
    std::deque<int> queue{sy * kSize + sx};
    out[static_cast<std::size_t>(sy * kSize + sx)] = 255;
    std::size_t count = 1;
    while (!queue.empty()) {
        const int i = queue.front();
        queue.pop_front();
        const int x = i % kSize, y = i / kSize;
        // The x tests stop a step from wrapping into another row: index 511 ends row 0, and 512
        // would begin row 1.
        const int neighbours[4] = {x > 0 ? i - 1 : -1, x < kSize - 1 ? i + 1 : -1, y > 0 ? i - kSize : -1,
                                   y < kSize - 1 ? i + kSize : -1};
        for (const int j : neighbours) {
            if (j < 0 || out[static_cast<std::size_t>(j)])
                continue;
            const std::uint8_t v = image[static_cast<std::size_t>(j)];
            if (v >= low && v <= high) {
                // Marked on entering the queue, not on leaving it, so no pixel is queued or
                // counted twice.
                out[static_cast<std::size_t>(j)] = 255;
                queue.push_back(j);
                ++count;
            }
        }
    }
    return count;
}

void TraceOutlines(benchmark::State& state)
{
    const zolib::Bitmap mask = MakeMask();
    for (auto _ : state) {
        zolib::FreemanCodeArray outlines;
        mask.TraceOutlines(outlines, 1, zolib::Bitmap::TraceMode::Equal, true, 0, zolib::Bitmap::CleanUp::None);
        benchmark::DoNotOptimize(outlines.GetSize());
    }
}
BENCHMARK(TraceOutlines)->Unit(benchmark::kMillisecond);

void PaintOutlines(benchmark::State& state)
{
    const zolib::Bitmap mask = MakeMask();
    zolib::FreemanCodeArray outlines;
    mask.TraceOutlines(outlines, 1, zolib::Bitmap::TraceMode::Equal, true, 0, zolib::Bitmap::CleanUp::None);
    zolib::Bitmap painted(kSize, kSize, true);
    for (auto _ : state) {
        painted.PaintFreemanCodes(outlines, 100, true, false);
        benchmark::DoNotOptimize(painted.GetPixels());
    }
}
BENCHMARK(PaintOutlines)->Unit(benchmark::kMillisecond);

void FillRegionParity(benchmark::State& state)
{
    const zolib::Bitmap mask = MakeMask();
    zolib::FreemanCodeArray outlines;
    mask.TraceOutlines(outlines, 1, zolib::Bitmap::TraceMode::Equal, false, 0, zolib::Bitmap::CleanUp::None);
    zolib::Bitmap filled(kSize, kSize, true);
    for (auto _ : state) {
        // The bitmap is reused, so clearing it is part of the timed work.
        filled.Fill(0);
        benchmark::DoNotOptimize(filled.FillRegion(*outlines.GetAt(0), 1));
    }
}
BENCHMARK(FillRegionParity)->Unit(benchmark::kMillisecond);

void RegionGrowing(benchmark::State& state)
{
    const std::vector<std::uint8_t> image = MakeImage();
    zolib::RegionGrowing_C grower(image.data(), kSize, kSize);
    grower.low = 100;
    grower.high = 160;
    for (auto _ : state) {
        // The seed lies 196 above the centre, where the rim is at 200, so it is just inside the
        // shape; its grey is 152.
        grower.Grow(256, 60, true);
        benchmark::DoNotOptimize(grower.count);
    }
    state.counters["pixels"] = grower.count;
}
BENCHMARK(RegionGrowing)->Unit(benchmark::kMillisecond);

void BreadthFirstFloodFillBaseline(benchmark::State& state)
{
    const std::vector<std::uint8_t> image = MakeImage();
    std::vector<std::uint8_t> out(image.size());
    std::size_t count = 0;
    for (auto _ : state) {
        count = FloodFill(image, out, 256, 60, 100, 160);
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["pixels"] = static_cast<double>(count);
}
BENCHMARK(BreadthFirstFloodFillBaseline)->Unit(benchmark::kMillisecond);

}

// The kit's YCbCr to BGR conversion of a 1920 x 1080 4:2:0 picture into 3-byte pixels, against a
// plain scalar loop of the same integer formula in the same run.
#include "platform/imaging/VideoConversion.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <vector>

namespace {

// Times ConvertYCbCrToBgr and a hand-written loop on identical synthetic planes. Each benchmark
// fills a Picture and sizes its packed target outside the timed loop, converts the whole picture
// once per iteration and reports pixels as items, so the two rates compare directly.
constexpr int kWidth = 1920;
constexpr int kHeight = 1080;
constexpr int kStride = kWidth * 3;

struct Picture {
    std::vector<std::uint8_t> y, cb, cr;
    // The chroma sizes are read from y, so y has to stay declared before cb and cr. The picture
    // has 2073600 luma bytes and 518400, or 960 x 540, in each chroma plane.
    Picture() : y(std::size_t{kWidth} * kHeight), cb(y.size() / 4), cr(y.size() / 4)
    {
        // The ramps stay in video range: luma runs from 16 to 235, chroma from 16 to 240.
        for (std::size_t i = 0; i < y.size(); ++i)
            y[i] = static_cast<std::uint8_t>(16 + (i * 7) % 220);
        for (std::size_t i = 0; i < cb.size(); ++i) {
            cb[i] = static_cast<std::uint8_t>(16 + (i * 13) % 225);
            cr[i] = static_cast<std::uint8_t>(16 + (i * 5) % 225);
        }
    }
};

void KitConvert420(benchmark::State& state)
{
    const Picture picture;
    std::vector<std::uint8_t> target(std::size_t{kStride} * kHeight);
    const YCbCrPlanes planes{picture.y.data(), kWidth, picture.cb.data(), kWidth / 2, picture.cr.data(), kWidth / 2};
    for (auto _ : state) {
        if (!ConvertYCbCrToBgr(ChromaFormat::Yuv420, planes, kWidth, kHeight, target.data(), kStride, 3))
            state.SkipWithError("conversion refused");
        benchmark::DoNotOptimize(target.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kWidth * kHeight);
}
BENCHMARK(KitConvert420)->Unit(benchmark::kMillisecond);

std::uint8_t Clamp(int value)
{
    return static_cast<std::uint8_t>(value < 0 ? 0 : value > 255 ? 255 : value);
}

// The baseline: pixel by pixel, chroma looked up per pixel.
void PlainConvert420(benchmark::State& state)
{
    const Picture picture;
    std::vector<std::uint8_t> target(std::size_t{kStride} * kHeight);
    for (auto _ : state) {
        for (int row = 0; row < kHeight; ++row)
            for (int x = 0; x < kWidth; ++x) {
                const int y = picture.y[std::size_t(row) * kWidth + std::size_t(x)] - 16;
                // One chroma sample serves a 2 x 2 block of pixels: row 3, x 5 reads index 1 * 960
                // + 2 = 962.
                const std::size_t c = std::size_t(row / 2) * (kWidth / 2) + std::size_t(x / 2);
                const int cb = picture.cb[c] - 128;
                const int cr = picture.cr[c] - 128;
                std::uint8_t* pixel = &target[std::size_t(row) * kStride + std::size_t(x) * 3];
                // The factors are scaled by 65536, and adding 32768 rounds to nearest before the
                // shift. Luma 235 with neutral chroma gives 76284 * 219 + 32768 = 16738964, which
                // shifts to 255; without the rounding term it would be 254. Strong chroma can
                // leave 0 to 255, hence Clamp.
                pixel[0] = Clamp((76284 * y + 132186 * cb + 32768) >> 16);
                pixel[1] = Clamp((76284 * y - 53281 * cr - 25690 * cb + 32768) >> 16);
                pixel[2] = Clamp((76284 * y + 104595 * cr + 32768) >> 16);
            }
        benchmark::DoNotOptimize(target.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kWidth * kHeight);
}
BENCHMARK(PlainConvert420)->Unit(benchmark::kMillisecond);

}

// The scan behind the window/level of a rectangle over 512 x 512 stored values (16-bit, with
// rows padded as the pipeline pads them, and 8-bit): the vector path beside the plain loop in
// the same run, each checked to give the same extremes. The ratio counter is the vector path
// over the plain loop; it should stay at 0.5 or below.
#include "bench/imagedata/AlternateTiming.h"
#include "platform/imaging/ImagingKit.h"
#include "views/image/RectangleValueRange.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <random>
#include <vector>

namespace {

constexpr int kScanSide = 512;

// A 12-bit CT-like frame of kScanSide x kScanSide samples of `bytes` bytes, rows padded to 16 bytes and
// one more block, as the pipeline's nodes lay them out.
struct ScanFrame {
    std::vector<std::uint8_t> bytes;
    std::size_t stride = 0;
};

ScanFrame MakeScanFrame(int bytesPerPixel)
{
    ScanFrame frame;
    frame.stride = ((std::size_t(kScanSide) * std::size_t(bytesPerPixel) + 15) & ~std::size_t{15}) + 16;
    frame.bytes.assign(frame.stride * kScanSide, 0);
    std::mt19937 random(7);
    std::uniform_int_distribution<int> value(0, bytesPerPixel == 1 ? 255 : 4095);
    for (int y = 0; y < kScanSide; ++y)
        for (int x = 0; x < kScanSide; ++x) {
            const auto sample = static_cast<std::uint16_t>(value(random));
            std::uint8_t* at = frame.bytes.data() + std::size_t(y) * frame.stride + std::size_t(x) * bytesPerPixel;
            if (bytesPerPixel == 1)
                *at = static_cast<std::uint8_t>(sample);
            else
                std::memcpy(at, &sample, sizeof(sample));
        }
    return frame;
}

void ScanBesidePlain(benchmark::State& state, int bytesPerPixel)
{
    if (!ImagingKitUsesAvx2()) {
        state.SkipWithError("the processor does not run the vector path");
        return;
    }
    const ScanFrame frame = MakeScanFrame(bytesPerPixel);
    const views::ValueRegion region{frame.bytes.data(), frame.stride, bytesPerPixel, 0, kScanSide, 0, kScanSide};
    views::ValueRange vector;
    views::ValueRange plain;
    QvBench::Alternate(
        state, "vector", "plain",
        [&] {
            vector = views::ScanValueRangeVector(region);
            benchmark::DoNotOptimize(vector);
            return true;
        },
        [&] {
            plain = views::ScanValueRangePlain(region);
            benchmark::DoNotOptimize(plain);
            return vector == plain;
        });
}

void RectangleScan16Bit(benchmark::State& state)
{
    ScanBesidePlain(state, 2);
}

void RectangleScan8Bit(benchmark::State& state)
{
    ScanBesidePlain(state, 1);
}

}

BENCHMARK(RectangleScan16Bit)->Unit(benchmark::kMicrosecond);
BENCHMARK(RectangleScan8Bit)->Unit(benchmark::kMicrosecond);

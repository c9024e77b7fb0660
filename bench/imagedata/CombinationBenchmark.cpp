// A slab of eight 512 x 512 16-bit frames with two different rescales, combined into one frame
// by the combination source (maximum and mean, through the imaging kit's scaled rows), against a
// plain per-pixel loop in double precision over the same frames in the same run.
#include "imagedata/Combination.h"
#include "imagedata/MemoryBudgets.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace {

constexpr std::uint32_t kSide = 512;
constexpr int kSlab = 8;

// A source lending one fixed frame without owner; the benchmark keeps the pixels alive.
class FixedFrameSource final : public ImageData::Source {
public:
    FixedFrameSource(std::vector<std::uint16_t>& pixels, double slope, double intercept) : m_pixels(pixels)
    {
        geometry.width = kSide;
        geometry.height = kSide;
        geometry.rowStride = kSide * 2;
        geometry.bitsAllocated = 16;
        geometry.highBit = 15;
        SetRescaleSlope(slope);
        SetRescaleIntercept(intercept);
    }
    ~FixedFrameSource() override { Unlink(); }
    ImageData::FrameData GetFrame(unsigned) override
    {
        return ImageData::FrameData(this, m_pixels.data(), m_pixels.size() * 2, 16, nullptr);
    }
    bool IsLoading() override { return false; }
    utility::intrusive_ptr<ImageData::Source> Clone() override { return nullptr; }

private:
    std::vector<std::uint16_t>& m_pixels;
};

struct Slab {
    std::vector<std::vector<std::uint16_t>> frames;
    std::vector<utility::intrusive_ptr<ImageData::Source>> sources;

    Slab()
    {
        frames.resize(kSlab);
        for (int i = 0; i < kSlab; ++i) {
            frames[i].resize(std::size_t{kSide} * kSide);
            for (std::size_t p = 0; p < frames[i].size(); ++p)
                frames[i][p] = static_cast<std::uint16_t>((p * 13 + static_cast<std::size_t>(i) * 977) % 4096);
            // Half the slab with intercept -1024, half with 0: the scaled path.
            sources.emplace_back(new FixedFrameSource(frames[i], 1.0, i % 2 == 0 ? -1024.0 : 0.0));
        }
    }
};

void Combined(benchmark::State& state, std::int32_t mode)
{
    ImageData::SetMemoryBudgets(1ull << 30, 1ull << 30, 1ull << 28);
    Slab slab;
    utility::intrusive_ptr<ImageData::Combination> combination(new ImageData::Combination(slab.sources, mode));
    for (auto _ : state) {
        combination->Release();
        ImageData::FrameData frame = combination->GetFrame(0);
        benchmark::DoNotOptimize(frame.pixels);
    }
    state.SetItemsProcessed(state.iterations() * kSlab * kSide * kSide);
}

// The same combination written the plain way: every pixel of every frame rescaled in double
// precision and rounded with the library.
void PlainLoop(benchmark::State& state, std::int32_t mode)
{
    Slab slab;
    // The common rescale the combination arrives at for this slab.
    const double lowest = -1024.0;
    const double slope = (65535.0 - lowest + 1.0) / 65536.0;
    std::vector<std::uint16_t> output(std::size_t{kSide} * kSide);
    std::vector<double> sum(output.size());
    for (auto _ : state) {
        std::fill(sum.begin(), sum.end(), 0.0);
        for (int i = 0; i < kSlab; ++i) {
            const double intercept = i % 2 == 0 ? -1024.0 : 0.0;
            const std::vector<std::uint16_t>& frame = slab.frames[i];
            for (std::size_t p = 0; p < frame.size(); ++p) {
                const double v = std::clamp((frame[p] + intercept - lowest) / slope, 0.0, 65535.0);
                sum[p] = mode == ImageData::Combination::Maximum ? std::max(sum[p], std::round(v)) : sum[p] + v / kSlab;
            }
        }
        for (std::size_t p = 0; p < output.size(); ++p)
            output[p] = static_cast<std::uint16_t>(std::lround(sum[p]));
        benchmark::DoNotOptimize(output.data());
    }
    state.SetItemsProcessed(state.iterations() * kSlab * kSide * kSide);
}

BENCHMARK_CAPTURE(Combined, Maximum, ImageData::Combination::Maximum)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(PlainLoop, Maximum, ImageData::Combination::Maximum)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Combined, Mean, ImageData::Combination::Mean)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(PlainLoop, Mean, ImageData::Combination::Mean)->Unit(benchmark::kMillisecond);

}

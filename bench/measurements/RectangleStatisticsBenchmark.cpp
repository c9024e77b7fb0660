// The statistics of a 400 x 400 rectangle of a 512 x 512 16-bit frame, its edges half-way into their
// pixels, beside, in the same run, a plain loop over the same 400 x 400 pixels that sums their
// values and their squares. The ratio counter is the time of the rectangle's statistics over the
// time of the plain loop; what the statistics add is the second pass, the edge weights and the
// extremes.
#include "bench/imagedata/AlternateTiming.h"
#include "bench/measurements/TexturedRampFrame.h"
#include "measurements/objects/RectangleStatistics.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace rectanglestatisticsbench {

constexpr std::int32_t kSize = 512;
constexpr std::int32_t kSide = 400;
// The rectangle's left and top edges in pixels: columns and rows 56 to 456, the first and the last
// covered by half.
constexpr double kEdge = 56.5;

void RectangleStatisticsBesideAPlainSumOfValuesAndSquares(benchmark::State& state)
{
    const measurementsbench::TexturedRampFrame ramp(kSize);
    const measurements::PixelStatisticsFrame pixels = ramp.Frame();
    const std::vector<std::uint16_t>& frame = ramp.Values();
    const auto first = static_cast<std::int32_t>(kEdge);

    QvBench::Alternate(
        state, "rectangle_statistics", "plain_sum_and_squares",
        [&] {
            zolib::Point2 corner1{kEdge / kSize, (kEdge + kSide) / kSize};
            zolib::Point2 corner2{(kEdge + kSide) / kSize, kEdge / kSize};
            measurements::RectangleStatistics out{};
            measurements::ComputeRectangleStatistics(pixels, corner1, corner2, kSize, kSize, 0.0, 0.0, out);
            benchmark::DoNotOptimize(out);
            return out.mean > 0 && out.deviation > 0;
        },
        [&] {
            std::int64_t sum = 0;
            double squares = 0;
            for (std::int32_t row = first; row < first + kSide; ++row) {
                const std::uint16_t* values = frame.data() + static_cast<std::ptrdiff_t>(row) * kSize;
                for (std::int32_t column = first; column < first + kSide; ++column) {
                    const std::uint16_t value = values[column];
                    sum += value;
                    squares += static_cast<double>(value) * value;
                }
            }
            const double count = static_cast<double>(kSide) * kSide;
            const double mean = static_cast<double>(sum) / count;
            const double deviation = std::sqrt(std::fmax(0.0, squares / count - mean * mean));
            benchmark::DoNotOptimize(deviation);
            return mean > 0 && deviation > 0;
        });
}

BENCHMARK(RectangleStatisticsBesideAPlainSumOfValuesAndSquares)->Unit(benchmark::kMillisecond);

}

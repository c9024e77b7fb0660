// The statistics of an ellipse filling a 512 x 512 box of a 16-bit frame (some 206,000 pixels
// inside), beside, in the same run, a plain two-pass mean and deviation over every pixel of the same
// box without any inside test: a 64-bit sum in the first pass, the squared differences from the
// mean in the second. The ratio counter is the time of the ellipse's statistics over the time of the
// plain passes; what the statistics add is the inside test, the extremes and the four outputs.
#include "bench/imagedata/AlternateTiming.h"
#include "bench/measurements/TexturedRampFrame.h"
#include "measurements/objects/EllipseStatistics.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <vector>

namespace ellipsestatisticsbench {

constexpr std::int32_t kSize = 512;

void EllipseStatisticsBesidePlainTwoPasses(benchmark::State& state)
{
    const measurementsbench::TexturedRampFrame ramp(kSize);
    const measurements::PixelStatisticsFrame pixels = ramp.Frame();
    const std::vector<std::uint16_t>& frame = ramp.Values();

    QvBench::Alternate(
        state, "ellipse_statistics", "plain_two_passes",
        [&] {
            zolib::Point2 first{0.0, 1.0};
            zolib::Point2 second{1.0, 0.0};
            measurements::EllipseStatistics out{};
            measurements::ComputeEllipseStatistics(pixels, first, second, kSize, kSize, 0.0, 0.0, out);
            benchmark::DoNotOptimize(out);
            return out.mean > 0 && out.deviation > 0;
        },
        [&] {
            std::int64_t sum = 0;
            for (const std::uint16_t value : frame)
                sum += value;
            const double mean = static_cast<double>(sum) / static_cast<double>(frame.size());
            double squares = 0;
            for (const std::uint16_t value : frame) {
                const double difference = static_cast<double>(value) - mean;
                squares += difference * difference;
            }
            const double deviation = std::sqrt(squares / static_cast<double>(frame.size()));
            benchmark::DoNotOptimize(deviation);
            return mean > 0 && deviation > 0;
        });
}

BENCHMARK(EllipseStatisticsBesidePlainTwoPasses)->Unit(benchmark::kMillisecond);

}

// The probe tool tip's statistics of a circle of 300 pixels diameter in the middle of a 1024 x 1024
// image view of a 512 x 512 16-bit phantom (about 150 x 150 image pixels, the ellipse test for
// each), beside, in the same run, a plain loop over the same pixels of the circle's bounding square
// taking their minimum, maximum and sum. The ratio counter is the probe over the plain loop; it
// should stay at 3 or below. Measured in the release build at 2.0 to 2.3 (31 to 35 us against
// 15 us).
#include "bench/imagedata/AlternateTiming.h"
#include "bench/views/PhantomViewScene.h"
#include "imagedata/Graph.h"
#include "measurements/objects/CProbeToolTip.h"
#include "measurements/objects/LentFrame.h"
#include "settings/MeasurementToolSettings.h"
#include "tests/MessageQueue.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

namespace probetooltipbench {

// 293 thousandths of 1024 pixels: 300.03, truncated to 300.
constexpr int kProbeSize = 293;
constexpr int kDiameter = 300;

struct SquareSums {
    std::int64_t minimum = std::numeric_limits<std::int64_t>::max();
    std::int64_t maximum = std::numeric_limits<std::int64_t>::min();
    std::int64_t sum = 0;
};

SquareSums SumSquare(const unsigned char* pixels, std::int32_t rowLength, int x0, int x1, int y0, int y1)
{
    SquareSums sums;
    for (int y = y0; y < y1; ++y) {
        const unsigned char* row = pixels + static_cast<std::ptrdiff_t>(y) * rowLength;
        for (int x = x0; x < x1; ++x) {
            std::uint16_t value;
            std::memcpy(&value, row + 2 * static_cast<std::ptrdiff_t>(x), sizeof value);
            sums.minimum = std::min<std::int64_t>(sums.minimum, value);
            sums.maximum = std::max<std::int64_t>(sums.maximum, value);
            sums.sum += value;
        }
    }
    return sums;
}

// The stored probe size of whoever runs the benchmark, given back however the run ends.
class StoredProbeSize {
public:
    StoredProbeSize() : m_stored(Settings::GetProbeTool()) {}
    ~StoredProbeSize() { static_cast<void>(Settings::SetProbeTool(m_stored)); }
    StoredProbeSize(const StoredProbeSize&) = delete;
    StoredProbeSize& operator=(const StoredProbeSize&) = delete;

private:
    int m_stored;
};

void ProbeStatisticsBesideAPlainSquareLoop(benchmark::State& state)
{
    viewbench::PhantomView scene(1, L"probe tool tip");
    if (!scene.shown) {
        state.SkipWithError("the phantom view could not be made");
        return;
    }
    const StoredProbeSize storedSize;
    static_cast<void>(Settings::SetProbeTool(kProbeSize));
    CProbeToolTip probe;
    if (probe.GetDiameter(*scene.view) != kDiameter) {
        state.SkipWithError("the probe's diameter is not 300 pixels");
        return;
    }
    const POINT centre{viewbench::kViewSide / 2, viewbench::kViewSide / 2};
    // The view lends its pixels once its image has loaded.
    if (!qvtest::PumpUntil([&] { return probe.ComputeStatistics(centre, *scene.view, false); }) ||
        GetMeasurementValue(probe.GetValues(), CProbeToolTip::kMeanKey) == kMissingMeasurementValue) {
        state.SkipWithError("the probe read no values on the phantom");
        return;
    }

    ImageData::Graph* graph = scene.view->GetGraph(false);
    const measurements::LentFrame lent =
        graph != nullptr ? measurements::DescribeLentFrame(graph->GetSourceSideFrame()) : measurements::LentFrame{};
    const auto* pixels = static_cast<const unsigned char*>(lent.GetPixels());
    if (pixels == nullptr || lent.pixelFormat != 16 || lent.width != viewbench::kImageSide) {
        state.SkipWithError("the view lends no 16-bit frame of the phantom");
        return;
    }
    // The circle's bounding square in image pixels, as the view maps its corners.
    const int r = kDiameter / 2;
    const zolib::Point2 first = scene.view->ViewToImage(zolib::Point2{double(centre.x - r), double(centre.y - r)});
    const zolib::Point2 second = scene.view->ViewToImage(zolib::Point2{double(centre.x + r), double(centre.y + r)});
    const int x0 = static_cast<int>(std::trunc(std::min(first.x, second.x) * lent.width));
    const int x1 = static_cast<int>(std::ceil(std::max(first.x, second.x) * lent.width));
    const int y0 = static_cast<int>(std::trunc(std::min(first.y, second.y) * lent.height));
    const int y1 = static_cast<int>(std::ceil(std::max(first.y, second.y) * lent.height));
    if (x0 < 0 || y0 < 0 || x1 > lent.width || y1 > lent.height || x1 - x0 < 140) {
        state.SkipWithError("the bounding square is not the expected 150 pixels");
        return;
    }

    QvBench::Alternate(
        state, "probe_statistics", "square_loop", [&] { return probe.ComputeStatistics(centre, *scene.view, false); },
        [&] {
            const SquareSums sums = SumSquare(pixels, lent.rowLength, x0, x1, y0, y1);
            benchmark::DoNotOptimize(sums);
            return sums.maximum >= sums.minimum;
        });
}

BENCHMARK(ProbeStatisticsBesideAPlainSquareLoop)->Unit(benchmark::kMicrosecond);

}

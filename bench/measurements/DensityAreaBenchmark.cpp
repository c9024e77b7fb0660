// The values of a density area drawn freehand as a circle of radius 300 pixels on a 16-bit frame of
// 1024 x 1024 (some 283,000 pixels inside): the whole recomputation as every update makes it (the
// outline's chain code, a fresh region mask filled from it and the two statistics passes over that
// mask), beside, in the same run, the two statistics passes alone over the same mask made once. The
// ratio counter is the time of the whole recomputation over the time of the passes; what it adds is
// the tracing of the outline into a chain code and the allocation and filling of the mask.
#include "bench/imagedata/AlternateTiming.h"
#include "bench/measurements/TexturedRampFrame.h"
#include "core/geometry/Bitmap.h"
#include "core/geometry/FreemanCode.h"
#include "measurements/objects/CMeasurementDensityArea.h"
#include "measurements/objects/CMeasurementPointGroup.h"
#include "measurements/objects/RegionStatistics.h"
#include "tests/objectmodel/ImageCoreTestObject.h"
#include "tests/objectmodel/TestImage.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <numbers>
#include <vector>

namespace densityareabench {

constexpr std::int32_t kSize = 1024;
constexpr double kRadius = 300;

// An area on an image without plane geometry, read as a stored one is: its points are its own,
// normalised, and it answers for them without a view.
class FreehandArea : public CMeasurementDensityArea {
public:
    FreehandArea() : CMeasurementDensityArea(nullptr) { SetLoaded(true); }

    // The outline through the points (in pixels), closed.
    bool Draw(const utility::intrusive_ptr<odm::Image>& image, const std::vector<zolib::Point2>& points)
    {
        auto group = std::make_unique<CMeasurementPointGroup>(0);
        const auto normalised = [](const zolib::Point2& point) {
            return zolib::Point3{point.x / kSize, point.y / kSize, 0.0};
        };
        if (group->AttachToImage(normalised(points.front()), image, 0, *this) < 0)
            return false;
        for (std::size_t k = 1; k < points.size(); ++k)
            group->AppendPoint(normalised(points[k]));
        group->AppendPoint(normalised(points.front()));
        AddGroup(std::move(group));
        return true;
    }
};

void RecomputationBesideTheStatisticsPassesAlone(benchmark::State& state)
{
    const measurementsbench::TexturedRampFrame ramp(kSize);
    const measurements::PixelStatisticsFrame pixels = ramp.Frame();

    const auto image = qvtest::TestImage::Make(imagecoretest::MakeRecordObject());
    image->SetColumns(kSize);
    image->SetRows(kSize);
    // A freehand path: a point every pixel or so along the circle, with a wobble of half a pixel.
    std::vector<zolib::Point2> path;
    const int count = static_cast<int>(2 * std::numbers::pi * kRadius);
    for (int k = 0; k < count; ++k) {
        const double angle = 2 * std::numbers::pi * k / count;
        const double radius = kRadius + 0.5 * std::sin(37 * angle);
        path.emplace_back(kSize / 2.0 + radius * std::cos(angle), kSize / 2.0 + radius * std::sin(angle));
    }
    const utility::intrusive_ptr<FreehandArea> area(new FreehandArea());
    measurements::RegionBounds onceBounds;
    std::unique_ptr<zolib::Bitmap> once;
    if (!area->Draw(image, path) || !(once = area->GetRegionMask(nullptr, onceBounds, 0))) {
        state.SkipWithError("the area gave no region mask");
        return;
    }

    QvBench::Alternate(
        state, "recomputation", "statistics_passes",
        [&] {
            zolib::FreemanCode code;
            if (!area->GetRegionChainCode(nullptr, code, 0))
                return false;
            measurements::RegionBounds bounds;
            const std::unique_ptr<zolib::Bitmap> mask = area->GetRegionMask(nullptr, bounds, 0);
            measurements::RegionStatistics out{};
            measurements::ComputeRegionStatistics(pixels, mask.get(), bounds.minX, bounds.minY, kSize, kSize, 0.0, 0.0,
                                                  out);
            benchmark::DoNotOptimize(out);
            return code.GetLength() > 0 && out.mean > 0 && out.deviation > 0;
        },
        [&] {
            measurements::RegionStatistics out{};
            measurements::ComputeRegionStatistics(pixels, once.get(), onceBounds.minX, onceBounds.minY, kSize, kSize,
                                                  0.0, 0.0, out);
            benchmark::DoNotOptimize(out);
            return out.mean > 0 && out.deviation > 0;
        });
}

BENCHMARK(RecomputationBesideTheStatisticsPassesAlone)->Unit(benchmark::kMillisecond);

}

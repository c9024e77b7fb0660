// The values of a rectangle object ratio whose two regions are 200 x 200 pixels of a 512 x 512
// 16-bit frame, as a measurement read from storage computes them from the frame its view lends
// (both regions' statistics, the pixel values as shown, the six ratios and their texts), beside, in
// the same run, the rectangle statistics of the same two regions alone. The ratio counter is the
// time of the object ratio over the time of the two statistics; what it adds is reading the
// corners, converting the values and storing the ratios.
#include "bench/imagedata/AlternateTiming.h"
#include "bench/measurements/TexturedRampFrame.h"
#include "frames/neighbours/MeasurementTypes.h"
#include "measurements/objects/CMeasurementObjectRatio.h"
#include "measurements/objects/CMeasurementPointGroup.h"
#include "measurements/objects/RectangleStatistics.h"
#include "measurements/objects/RegionValueKeys.h"
#include "tests/objectmodel/ImageCoreTestObject.h"
#include "tests/objectmodel/TestImage.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>

namespace objectratiobench {

constexpr std::int32_t kSize = 512;
// The regions' corners in pixels: A from (56, 56) to (256, 256), B from (256, 256) to (456, 456).
constexpr double kCorners[4][2] = {{56, 56}, {256, 256}, {256, 256}, {456, 456}};

// A ratio on an image without plane geometry, read as a stored one is: its points are its own,
// normalised, and it answers for them without a view.
class StoredRatio : public CMeasurementObjectRatio {
public:
    StoredRatio() : CMeasurementObjectRatio(nullptr, frames::RECTANGLE_RATIO) { SetLoaded(true); }

    bool Place(const utility::intrusive_ptr<odm::Image>& image)
    {
        for (int region = 0; region < 2; ++region) {
            auto group = std::make_unique<CMeasurementPointGroup>(region);
            if (group->AttachToImage(Normalised(2 * region), image, 0, *this) < 0)
                return false;
            group->AppendPoint(Normalised(2 * region + 1));
            AddGroup(std::move(group));
        }
        return HasBothRegions();
    }

    static zolib::Point3 Normalised(int corner)
    {
        return zolib::Point3{kCorners[corner][0] / kSize, kCorners[corner][1] / kSize, 0.0};
    }
};

void ObjectRatioBesideTwoRectangleStatistics(benchmark::State& state)
{
    const measurementsbench::TexturedRampFrame ramp(kSize);
    const measurements::PixelStatisticsFrame pixels = ramp.Frame();
    const auto image = qvtest::TestImage::Make(imagecoretest::MakeRecordObject());
    image->SetColumns(kSize);
    image->SetRows(kSize);
    const utility::intrusive_ptr<StoredRatio> ratio(new StoredRatio());
    if (!ratio->Place(image) || !ratio->ComputeStatistics(pixels, nullptr, true, 0) ||
        ratio->GetGroup(0)->GetValues().count(measurements::kRegionMeanKey) == 0) {
        state.SkipWithError("the ratio computed no mean ratio");
        return;
    }

    QvBench::Alternate(
        state, "object_ratio", "two_rectangle_statistics",
        [&] {
            const bool computed = ratio->ComputeStatistics(pixels, nullptr, true, 0);
            benchmark::DoNotOptimize(ratio->GetGroup(0)->GetValues());
            return computed;
        },
        [&] {
            bool measured = true;
            for (int region = 0; region < 2; ++region) {
                const zolib::Point3 first = StoredRatio::Normalised(2 * region);
                const zolib::Point3 second = StoredRatio::Normalised(2 * region + 1);
                zolib::Point2 corner1{first.x, first.y};
                zolib::Point2 corner2{second.x, second.y};
                measurements::RectangleStatistics out{};
                measurements::ComputeRectangleStatistics(pixels, corner1, corner2, kSize, kSize, 0.0, 0.0, out);
                benchmark::DoNotOptimize(out);
                measured = measured && out.mean > 0;
            }
            return measured;
        });
}

BENCHMARK(ObjectRatioBesideTwoRectangleStatistics)->Unit(benchmark::kMillisecond);

}

// GetVisiblePoints of 1,000 measurements of the tests' kind for one image view, as the manager
// asks before every paint, beside 1,000 odm::IsSameImage comparisons of the shown image with each
// measurement's group image, in the same loop. The measurements lie on the images of a 500-image
// series, two of them on the shown one; the view is an image view that answers its image and
// series itself, without a pane or segment (so no slab). The ratio counter is the visibility
// queries over the comparisons; it should stay at 3 or below: a query adds the kind of view (a
// dynamic_cast, a fifth of the query), the view's series and image, the load state of the image's
// object and the slab check to the comparison it is built on.
#include "bench/imagedata/AlternateTiming.h"
#include "objectmodel/Image.h"
#include "objectmodel/IsSameImage.h"
#include "objectmodel/SeriesBase_C.h"
#include "studies/Study_C.h"
#include "tests/measurements/TestMeasurementKind.h"
#include "tests/objectmodel/ImageCoreTestObject.h"
#include "tests/objectmodel/TestImage.h"
#include "views/image/CImageView.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace visibilitybench {

constexpr int kImages = 500;
constexpr int kMeasurements = 1000;

using ImagePtr = utility::intrusive_ptr<odm::Image>;

// An image view showing one image of one series.
class ShowingView final : public CImageView {
public:
    ImagePtr GetCurrentImage() override { return image; }
    utility::intrusive_ptr<odm::SeriesBase_C> GetSeriesObject() const override { return series; }

    ImagePtr image;
    utility::intrusive_ptr<odm::SeriesBase_C> series;
};

void VisiblePointsBesideImageComparisons(benchmark::State& state)
{
    const utility::intrusive_ptr<odm::SeriesBase_C> series = odm::SeriesBase_C::Create(nullptr);
    std::vector<ImagePtr> images;
    images.reserve(kImages);
    for (int i = 0; i < kImages; ++i)
        images.emplace_back(qvtest::TestImage::Make(imagecoretest::MakeRecordObject(), series));

    std::vector<std::unique_ptr<measurementtest::TestMeasurementKind>> measurements;
    measurements.reserve(kMeasurements);
    for (int i = 0; i < kMeasurements; ++i) {
        auto measurement = std::make_unique<measurementtest::TestMeasurementKind>();
        measurement->SetLine({0.2, 0.2}, {0.4, 0.3});
        measurement->AttachToImage(images[static_cast<std::size_t>(i % kImages)], 0);
        measurements.push_back(std::move(measurement));
    }

    ShowingView view;
    view.image = images.front();
    view.series = series;
    const odm::Image* shown = view.image.get();
    const int expected = (kMeasurements + kImages - 1) / kImages;

    QvBench::Alternate(
        state, "visibility", "comparisons",
        [&] {
            int visible = 0;
            // The base's query, not the answer the tests' kind gives in its place.
            for (const std::unique_ptr<measurementtest::TestMeasurementKind>& measurement : measurements)
                visible += measurement->CMeasurement::GetVisiblePoints(&view, 0) > 0 ? 1 : 0;
            return visible == expected;
        },
        [&] {
            int same = 0;
            for (const std::unique_ptr<measurementtest::TestMeasurementKind>& measurement : measurements)
                same += odm::IsSameImage(measurement->GetGroupImage(0).get(), shown) ? 1 : 0;
            benchmark::DoNotOptimize(same);
            return same == expected;
        });
}

BENCHMARK(VisiblePointsBesideImageComparisons)->Unit(benchmark::kMicrosecond);

}

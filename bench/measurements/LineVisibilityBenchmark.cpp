// Where the ends of 50 distances show while a user scrolls a 500-slice stack: every distance asked
// for its visible ends on the shown slice at every position of the stack (25,000 questions), beside,
// in the same run, the same arithmetic in a plain loop: one zolib::Plane::DistanceTo of each end
// from the shown slice's plane per question (50,000 evaluations over the series' planes). The
// slices are 1 mm apart and each end lies on a slice of its own, so a question for another slice
// ends at the distance: only an end within 0.01 mm of the shown plane makes the query search the
// series for a nearer image. The ratio counter is the time of the questions over the time of the
// plain loop. A question takes no lock and counts no object; what it adds to the arithmetic is
// the virtual call, reaching each end through its measurement's group (a pointer to the group and
// one to its point, where the plain loop walks two flat arrays) and the group's tests of series,
// frame and image.
#include "bench/imagedata/AlternateTiming.h"
#include "objectmodel/Image.h"
#include "objectmodel/ImageList_C.h"
#include "objectmodel/ImagePlaneGeometry.h"
#include "objectmodel/SeriesBase_C.h"
#include "tests/measurements/lines3d/Line3DKind.h"
#include "tests/objectmodel/ImageCoreTestObject.h"
#include "tests/objectmodel/ListTestImages.h"
#include "tests/objectmodel/TestImage.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace linevisibilitybench {

constexpr int kSlices = 500;
constexpr int kDistances = 50;
constexpr double kSliceGap = 1.0;

using ImagePtr = utility::intrusive_ptr<odm::Image>;

void DistanceEndsOnEverySliceBesidePlaneDistances(benchmark::State& state)
{
    // Geometry only: images without pixels, each with the plane of its slice.
    const utility::intrusive_ptr<odm::SeriesBase_C> series = odm::SeriesBase_C::Create(nullptr);
    std::vector<ImagePtr> slices;
    std::vector<zolib::Plane> planes;
    slices.reserve(kSlices);
    planes.reserve(kSlices);
    for (int k = 0; k < kSlices; ++k) {
        const auto image = qvtest::TestImage::Make(imagecoretest::MakeRecordObject(), series);
        const std::string uid = "1.2.3.4." + std::to_string(k + 1);
        image->SetInstanceKey({uid, -1, 0});
        image->SetSopInstanceKey({uid, -1, 1});
        image->SetPlaneGeometry(listtest::MakePlane({0.0, 0.0, kSliceGap * k}));
        if (series->AddImage(image, false) < 0) {
            state.SkipWithError("the series took no image");
            return;
        }
        slices.emplace_back(image);
        planes.push_back(image->GetPlaneGeometry()->GetPlane());
    }
    const utility::intrusive_ptr<odm::ImageList_C> list = series->GetImageList();
    if (!list || list->size() != kSlices) {
        state.SkipWithError("the series' list is not the slices");
        return;
    }

    // Distance i runs from slice 7i to slice 7i + 3, 4 mm across and 3 mm through the stack.
    std::vector<std::unique_ptr<lines3dtest::Line3DKind>> distances;
    std::vector<zolib::Point3> ends;
    for (int i = 0; i < kDistances; ++i) {
        auto distance = std::make_unique<lines3dtest::Line3DKind>();
        const int first = (7 * i) % kSlices;
        const int second = (7 * i + 3) % kSlices;
        ends.emplace_back(20.0, 30.0, kSliceGap * first);
        ends.emplace_back(24.0, 30.0, kSliceGap * second);
        distance->AddOnImage(ends[ends.size() - 2], slices[static_cast<std::size_t>(first)]);
        distance->AddOnImage(ends.back(), slices[static_cast<std::size_t>(second)]);
        distances.push_back(std::move(distance));
    }
    // Each end shows on its own slice only.
    constexpr int expected = 2 * kDistances;

    QvBench::Alternate(
        state, "visible_points", "plane_distances",
        [&] {
            int shown = 0;
            for (const ImagePtr& slice : slices)
                for (const std::unique_ptr<lines3dtest::Line3DKind>& distance : distances) {
                    const std::int32_t mask = distance->GetVisiblePointsOnImage(slice.get(), 0, 0);
                    shown += mask > 0 ? (mask & 1) + ((mask >> 1) & 1) : 0;
                }
            return shown == expected;
        },
        [&] {
            int onPlane = 0;
            for (const zolib::Plane& plane : planes)
                for (const zolib::Point3& end : ends)
                    onPlane += plane.DistanceTo(end) == 0 ? 1 : 0;
            benchmark::DoNotOptimize(onPlane);
            return onPlane == expected;
        });
}

BENCHMARK(DistanceEndsOnEverySliceBesidePlaneDistances)->Unit(benchmark::kMillisecond);

}

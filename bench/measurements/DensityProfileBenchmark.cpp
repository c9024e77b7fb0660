// A density profile's curve along the 1024-pixel diagonal of a 16-bit frame of 1024 x 1024, handed
// on every iteration to the graph windows open on three views, beside, in the same run, a plain loop
// that reads the same 1024 pixels and computes the same four statistics (minimum, maximum, mean,
// population deviation) in two passes. The ratio counter is the profile's computation over the plain
// loop; what the computation adds is finding the line's ends and the image size, the rescale of
// every sample and the hand-over: the samples are read into the last window's vector and copied
// into the other two, and each window is invalidated. The target is 1.5 or below. Measured in the
// release build at 1.26 (6.4 us against 5.1 us); a window that already waits to paint all of its
// client area is invalidated at the cost of one look at its update region.
#include "bench/imagedata/AlternateTiming.h"
#include "bench/measurements/TexturedRampFrame.h"
#include "measurements/objects/CMeasurementDensityProfile.h"
#include "measurements/objects/CMeasurementDensityProfileWnd.h"
#include "measurements/objects/CMeasurementPointGroup.h"
#include "tests/measurements/label/MappedViews.h"
#include "tests/objectmodel/ImageCoreTestObject.h"
#include "tests/objectmodel/TestImage.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

namespace densityprofilebench {

constexpr std::int32_t kSize = 1024;

// A profile read as a stored one is: its ends are its own, normalised, and it answers for them on
// every view.
class DiagonalProfile : public CMeasurementDensityProfile {
public:
    DiagonalProfile() : CMeasurementDensityProfile(nullptr) { SetLoaded(true); }

    // The next curve goes to every window again, as after a change of the image.
    void MarkWindowsDirty() { MarkGraphWindowsDirty(); }

    // From the centre of the first pixel to the centre of the last one.
    bool Draw(const utility::intrusive_ptr<odm::Image>& image)
    {
        auto group = std::make_unique<CMeasurementPointGroup>(0);
        const double first = 0.5 / kSize;
        const double last = (kSize - 0.5) / kSize;
        if (group->AttachToImage(zolib::Point3{first, first, 0.0}, image, 0, *this) < 0)
            return false;
        group->AppendPoint(zolib::Point3{last, last, 0.0});
        AddGroup(std::move(group));
        return true;
    }
};

void ProfileBesidePlainStatistics(benchmark::State& state)
{
    const measurementsbench::TexturedRampFrame ramp(kSize);
    const measurements::PixelStatisticsFrame pixels = ramp.Frame();
    const std::vector<std::uint16_t>& frame = ramp.Values();

    const auto image = qvtest::TestImage::Make(imagecoretest::MakeRecordObject());
    image->SetColumns(kSize);
    image->SetRows(kSize);
    const utility::intrusive_ptr<DiagonalProfile> profile(new DiagonalProfile());
    if (!profile->Draw(image)) {
        state.SkipWithError("the profile took no points");
        return;
    }
    std::array<labeltest::LabelImageView, 3> views;
    for (labeltest::LabelImageView& view : views) {
        view.Show(image, 0);
        if (!view.CreateEx(0, nullptr, L"view", WS_POPUP | WS_VISIBLE, 0, 0, 512, 512, nullptr, nullptr) ||
            profile->OpenGraphWindow(&view, 0) != S_OK) {
            state.SkipWithError("no view with a graph window");
            return;
        }
    }
    if (profile->GetGraphWindows().size() != views.size()) {
        state.SkipWithError("not every view has its window");
        return;
    }

    QvBench::Alternate(
        state, "profile", "plain_statistics",
        [&] {
            profile->MarkWindowsDirty();
            const bool computed =
                profile->ComputeProfile(pixels.pixels, pixels.pixelFormat, pixels.rowLength, false, &views[0], 0);
            benchmark::ClobberMemory();
            return computed;
        },
        [&] {
            std::vector<double> samples;
            samples.reserve(kSize);
            for (std::int32_t k = 0; k < kSize; ++k)
                samples.push_back(frame[static_cast<std::size_t>(k) * kSize + static_cast<std::size_t>(k)]);
            double low = samples.front();
            double high = samples.front();
            double sum = 0;
            for (const double sample : samples) {
                low = std::min(low, sample);
                high = std::max(high, sample);
                sum += sample;
            }
            const double mean = sum / kSize;
            double squares = 0;
            for (const double sample : samples)
                squares += (sample - mean) * (sample - mean);
            const double deviation = std::sqrt(squares / kSize);
            benchmark::DoNotOptimize(low);
            benchmark::DoNotOptimize(high);
            benchmark::DoNotOptimize(deviation);
            return high > low && deviation > 0;
        });
    profile->CloseGraphWindows(nullptr);
}

BENCHMARK(ProfileBesidePlainStatistics)->Unit(benchmark::kMicrosecond);

}

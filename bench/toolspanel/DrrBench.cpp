// The reprojection computation of a 256 x 256 detector through a phantom of 128 axial slices of
// 256 x 256 16-bit samples (1 mm apart, a bright box inside a darker volume), beside a plain sum
// of the same volume along the marching axis, timed in turn in one loop:
// - from the top (z marching: one sample per slice along each ray) beside a plain sum of the
//   slices into a 256 x 256 buffer. Target: a ratio of 3 or below.
// - from the right (x marching: one sample per column with the slice searched from the previous
//   one) beside a plain sum along each row into a 128 x 256 buffer. Measured beside it.
// - the same computation for a single detector pixel: what a run costs besides its rays (the
//   slice collection and the smallest sample of the whole volume).
// Before timing, the central detector pixel from the top must equal the box's known sum. The
// rows are shared among the processors; run it as the viewer runs, with OMP_WAIT_POLICY=PASSIVE.
// Measured in the release build on 15 logical processors while other builds kept the machine busy
// (load 3 to 7), with the viewer's memory budgets (without them every run read every frame's
// bytes again), each ray's run of slices or steps inside found by halving and marched without
// tests, rays from the top in neighbouring pairs: from the top 2.2 to 3.0 (1.4 to 2.5 ms against
// 0.5 to 0.9 ms), 11 to 23 on one processor (11.4 to 12.8 ms); from the right 5 to 9 (2.3 to
// 4.3 ms against 0.45 ms), 47 on one processor (21 to 26 ms), where the plain sum along a row is
// a vector sum over contiguous samples. A run costs 0.6 ms besides its rays, mostly the smallest
// sample of the whole volume.
#include "bench/imagedata/AlternateTiming.h"
#include "frames/neighbours/SectionViews.h"
#include "imagedata/MemoryBudgets.h"
#include "objectmodel/ImageList_C.h"
#include "studies/CWorkerThread.h"
#include "tests/frames/fakes/AsFake.h"
#include "tests/toolspanel/drr/DrrPhantom.h"
#include "toolspanel/drr/ComputeDrr.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <memory>
#include <vector>

namespace drrbench {

constexpr std::int32_t kSide = 256;
constexpr std::int32_t kSlices = 128;
constexpr std::int32_t kDetector = 256;

// What the computation reads of a reprojection view and writes into it; there is one view.
struct BenchView {
    ReprojectionParameters parameters;
    odm::SeriesSubset selection;
    std::vector<std::int32_t> result;
};

class BenchSections final : public SectionViewStandIn {
public:
    explicit BenchSections(BenchView& view) : m_view(view) {}
    odm::SeriesSubset GetReprojectionSource(CReprojectionView&) override { return m_view.selection; }
    ReprojectionParameters GetReprojectionParameters(CReprojectionView&) override { return m_view.parameters; }
    std::int32_t GetReprojectionOutputSize(CReprojectionView&) override { return detector; }
    std::int32_t detector = kDetector;
    bool HasReprojectionWindow(CReprojectionView&) override { return true; }
    bool SetReprojectionResult(CReprojectionView&, const std::vector<std::int32_t>& sums, std::int32_t,
                               std::int32_t) override
    {
        m_view.result = sums;
        return true;
    }

private:
    BenchView& m_view;
};

struct Scene {
    Scene()
    {
        // Budgets as the viewer sets them at start-up: with none, every frame's bytes are let go
        // at once and read again by the next run.
        ImageData::SetMemoryBudgets(1ull << 30, 1ull << 30, 1ull << 28);
        drrtest::Phantom phantom;
        phantom.slices = kSlices;
        phantom.width = kSide;
        phantom.height = kSide;
        phantom.inside = 1500;
        phantom.outside = 200;
        phantom.box = {40, 215, 64, 191, 32, 95};
        series = drrtest::MakePhantomSeries(phantom);
        centre = drrtest::CentreOf(series);
        for (const auto& image : *series->GetImageList())
            frames.push_back(image->GetFrameData(0));
        view.selection = odm::SeriesSubset(series);
        view.parameters.windowSize = kSide;
        overridden = std::make_unique<app::ServiceOverride<SectionViewServices>>(OverrideSectionViewServices(sections));
    }
    ~Scene() { series->Clear(); }

    bool Compute(std::int32_t direction)
    {
        const zolib::Point3 offset = direction == 1 ? zolib::Point3{1000.0, 0.0, 0.0} : zolib::Point3{0.0, 0.0, 1000.0};
        view.parameters.viewPoint = centre + offset;
        view.parameters.target = centre;
        view.parameters.direction = direction;
        CWorkerThread worker(nullptr, nullptr);
        worker.progressMaximum = kDetector;
        CReprojectionView& target = *framestest::As<CReprojectionView>(&view);
        toolspanel::DrrJob job = toolspanel::ReadDrrJob(target);
        toolspanel::ComputeDrr(job, worker);
        toolspanel::ApplyDrrJob(job, target);
        return view.result.size() == static_cast<std::size_t>(sections.detector * sections.detector);
    }

    const std::uint16_t* Slice(std::size_t k) const { return static_cast<const std::uint16_t*>(frames[k].pixels); }

    // Every slice added into one 256 x 256 buffer.
    bool PlainSumAlongZ()
    {
        zSums.assign(static_cast<std::size_t>(kSide) * kSide, 0);
        for (std::size_t k = 0; k < frames.size(); ++k) {
            const std::uint16_t* pixels = Slice(k);
            for (std::size_t i = 0; i < zSums.size(); ++i)
                zSums[i] += pixels[i];
        }
        benchmark::DoNotOptimize(zSums.data());
        return true;
    }

    // Every row of every slice summed into one entry.
    bool PlainSumAlongX()
    {
        xSums.assign(static_cast<std::size_t>(kSlices) * kSide, 0);
        for (std::size_t k = 0; k < frames.size(); ++k) {
            const std::uint16_t* pixels = Slice(k);
            for (std::size_t row = 0; row < static_cast<std::size_t>(kSide); ++row) {
                std::int32_t sum = 0;
                for (std::size_t column = 0; column < static_cast<std::size_t>(kSide); ++column)
                    sum += pixels[row * kSide + column];
                xSums[k * kSide + row] = sum;
            }
        }
        benchmark::DoNotOptimize(xSums.data());
        return true;
    }

    utility::intrusive_ptr<odm::SeriesBase_C> series;
    zolib::Point3 centre;
    std::vector<ImageData::FrameData> frames;
    BenchView view;
    BenchSections sections{view};
    std::unique_ptr<app::ServiceOverride<SectionViewServices>> overridden;
    std::vector<std::int32_t> zSums;
    std::vector<std::int32_t> xSums;
};

Scene& TheScene()
{
    static Scene scene;
    return scene;
}

void FromTheTop(benchmark::State& state)
{
    Scene& scene = TheScene();
    // The central ray crosses the box's 64 slices.
    if (!scene.Compute(2) || scene.view.result[kDetector / 2 * kDetector + kDetector / 2] != 200 + 64 * 1300) {
        state.SkipWithError("the reprojection from the top is not the box's sum");
        return;
    }
    QvBench::Alternate(
        state, "drr", "plain", [&] { return scene.Compute(2); }, [&] { return scene.PlainSumAlongZ(); });
}

void FromTheRight(benchmark::State& state)
{
    Scene& scene = TheScene();
    QvBench::Alternate(
        state, "drr", "plain", [&] { return scene.Compute(1); }, [&] { return scene.PlainSumAlongX(); });
}

void Overhead(benchmark::State& state)
{
    Scene& scene = TheScene();
    scene.sections.detector = 1;
    for (auto _ : state)
        scene.Compute(2);
    scene.sections.detector = kDetector;
}
BENCHMARK(Overhead)->Unit(benchmark::kMillisecond);
BENCHMARK(FromTheTop)->Unit(benchmark::kMillisecond);
BENCHMARK(FromTheRight)->Unit(benchmark::kMillisecond);

}

// Line steps of a primary 2D segment through every position of a 500-image axial stack, with four
// 2D segments of their own 500-image series synchronised to it (automatic links), beside the same
// steps of the primary alone. Every segment shows its series in a 2 x 2 pane of stand-in views
// that take what the segment's update gives them. Each run of the synchronised rig starts with
// its secondaries laid out anew, so that every cell a follower shows finds its image again: the
// cost of the lazy filling is part of the measure.
#include <benchmark/benchmark.h>

#include "bench/imagedata/AlternateTiming.h"
#include "bench/workspace/AxialBenchSeries.h"
#include "bench/workspace/AxialStackInPane.h"
#include "tests/objectmodel/SigTemporaryConfig.h"
#include "workspace/segments/CSegmentSyncGroup.h"
#include "workspace/segments/CSegment_Image.h"

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kSyncImageCount = 500;
constexpr std::int32_t kSyncPaneSide = 2;
constexpr int kSyncSecondaryCount = 4;

// A view that shows what the segment's update gives it.
class SyncBenchView : public workspacetest::StandInView {
public:
    void ShowImage(const utility::intrusive_ptr<odm::Image>& image, PackedPosition, std::uint32_t,
                   const ImageData::ViewSettings&, bool) override
    {
        shown = image;
    }
    void ClearView(bool) override { shown.reset(); }
};

// One 2D segment showing its own axial series in a square pane of views.
struct SyncBenchMember {
    explicit SyncBenchMember(const std::string& uidRoot) : pane(kSyncPaneSide)
    {
        series = workspacebench::MakeAxialSeries(uidRoot, kSyncImageCount);
        for (std::int32_t i = 0; i < kSyncPaneSide * kSyncPaneSide; ++i) {
            views.push_back(std::make_unique<SyncBenchView>());
            views.back()->pane = &pane;
            views.back()->segment = &segment;
            pane.views.push_back(views.back().get());
        }
        segment.SetPanes({&pane});
        segment.SetImageSelection(ImageSelection(series, {}), true, nullptr, {0, 0}, nullptr, false, 0, -1.0, false);
    }
    ~SyncBenchMember() { series->Clear(); }
    SyncBenchMember(const SyncBenchMember&) = delete;
    SyncBenchMember& operator=(const SyncBenchMember&) = delete;

    utility::intrusive_ptr<odm::SeriesBase_C> series;
    workspacebench::SquareStandInPane pane;
    std::vector<std::unique_ptr<SyncBenchView>> views;
    // Last, so that it lets go of its pane and views first.
    CSegment_Image segment;
};

struct SyncRig {
    explicit SyncRig(bool synchronised)
        : primary(std::string("1.2.826.0.1.3680043.10.543.130.") + (synchronised ? "1." : "2."))
    {
        primary.views.front()->selected = true;
        if (!synchronised)
            return;
        for (int i = 0; i < kSyncSecondaryCount; ++i) {
            secondaries.push_back(
                std::make_unique<SyncBenchMember>("1.2.826.0.1.3680043.10.543.130.3." + std::to_string(i) + "."));
            linked += primary.segment.LinkSecondary(SyncLink::kAutomatic, &secondaries.back()->segment) ? 1 : 0;
        }
    }
    ~SyncRig()
    {
        // The secondaries leave the group before the primary goes.
        secondaries.clear();
    }
    SyncRig(const SyncRig&) = delete;
    SyncRig& operator=(const SyncRig&) = delete;

    // Every position of the stack from the top down, or back up; the rows the window moved.
    std::int32_t StepThrough()
    {
        if (CSegmentSyncGroup* group = primary.segment.GetSyncGroup())
            group->RelayoutSecondaries(true);
        const std::int32_t start = primary.segment.GetScrollPosition().row;
        const std::int32_t delta = start == 0 ? 1 : -1;
        for (int i = 1; i < kSyncImageCount; ++i)
            primary.segment.Scroll(delta, 0, 1);
        return std::abs(primary.segment.GetScrollPosition().row - start);
    }

    SyncBenchMember primary;
    std::vector<std::unique_ptr<SyncBenchMember>> secondaries;
    int linked = 0;
};

SyncRig& TheRig(bool synchronised)
{
    // The settings the segments read live in a folder of the run's own.
    [[maybe_unused]] static const bool configured = [] {
        qvtest::UseTemporaryConfigFolder();
        return true;
    }();
    static SyncRig alone(false);
    static SyncRig withSecondaries(true);
    return synchronised ? withSecondaries : alone;
}

// How far the last secondary followed: the height of the image its first view shows.
double FollowedHeight(const SyncRig& rig)
{
    if (rig.secondaries.empty())
        return -1.0;
    zolib::Plane plane;
    const auto& shown = rig.secondaries.back()->views.front()->shown;
    return shown && CSegment::GetImagePlane(shown, plane) ? -plane.D() : -1.0;
}

// Steps the rig through the stack in each iteration; the rows of the last run are a counter.
SyncRig& StepThroughRig(benchmark::State& state, bool synchronised)
{
    SyncRig& rig = TheRig(synchronised);
    std::int32_t moved = 0;
    for (auto _ : state)
        moved = rig.StepThrough();
    state.counters["rows"] = moved;
    return rig;
}

void PrimaryAlone(benchmark::State& state)
{
    StepThroughRig(state, false);
}

void PrimaryWithFourSecondaries(benchmark::State& state)
{
    const SyncRig& rig = StepThroughRig(state, true);
    state.counters["linked"] = rig.linked;
    state.counters["followed_z"] = FollowedHeight(rig);
}

// Both rigs back to back in each iteration: their mean times in microseconds and the ratio of the
// synchronised steps to the steps alone.
void SynchronisedPerAlone(benchmark::State& state)
{
    SyncRig& alone = TheRig(false);
    SyncRig& synchronised = TheRig(true);
    const auto stepThrough = [](SyncRig& rig) {
        return [&rig] {
            rig.StepThrough();
            return true;
        };
    };
    QvBench::Alternate(state, "synced", "alone", stepThrough(synchronised), stepThrough(alone));
}

BENCHMARK(PrimaryAlone)->Unit(benchmark::kMillisecond);
BENCHMARK(PrimaryWithFourSecondaries)->Unit(benchmark::kMillisecond);
BENCHMARK(SynchronisedPerAlone)->Unit(benchmark::kMillisecond);

}

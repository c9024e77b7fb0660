// A pinned section view stepped through its whole range (0 to 100 mm, 0.5 mm apart) asking the
// drawing states of 50 measurements at each position, as the measurements do when they draw,
// beside the same number of look-ups in a plain ordered map keyed by measurement and position.
// Each run starts with no states, so every position makes its states once and finds them again.
#include <benchmark/benchmark.h>

#include "bench/imagedata/AlternateTiming.h"
#include "tests/objectmodel/SigTemporaryConfig.h"
#include "tests/workspace/PinnedViewStandIns.h"
#include "workspace/segments/CSegment_Pinned.h"

#include <array>
#include <cstdint>
#include <map>
#include <utility>

namespace {

constexpr int kStatesMeasurementCount = 50;
constexpr double kStatesRangeLength = 100.0;
constexpr double kStatesSpacing = 0.5;
constexpr int kStatesPositionCount = static_cast<int>(kStatesRangeLength / kStatesSpacing) + 1;
// Each position is asked twice: once when the states are made, once when the labels are drawn.
constexpr int kStatesAskedPerPosition = 2;

// A section view whose section plane follows its position along z.
class SteppedSectionView : public pinnedtest::SectionView {
public:
    SteppedSectionView()
    {
        rangeMaximum = kStatesRangeLength;
        sliceSpacing = kStatesSpacing;
        MoveTo(0.0);
    }
    void MoveTo(double value)
    {
        position = value;
        section.plane = zolib::Plane(0.0, 0.0, 1.0, -value);
    }
};

// The pinned segment with its states dropped between runs, as a slab change drops them.
class BenchPinnedSegment : public CSegment_Pinned {
public:
    void DropStates() { ClearPlaneMeasurementStates(); }
};

struct StatesRig {
    StatesRig()
    {
        view.pane = &pane;
        pane.views.push_back(&view);
        segment.AdoptView(&view);
    }
    StatesRig(const StatesRig&) = delete;
    StatesRig& operator=(const StatesRig&) = delete;

    // Every position from the range's start to its end; false when a look-up found nothing.
    bool StepThroughPinned()
    {
        segment.DropStates();
        bool found = true;
        for (int step = 0; step < kStatesPositionCount; ++step) {
            view.MoveTo(step * kStatesSpacing);
            for (int ask = 0; ask < kStatesAskedPerPosition; ++ask)
                for (const int& measurement : measurements)
                    found = segment.GetMeasurementViewState(&view, &measurement, true) != nullptr && found;
        }
        return found;
    }

    bool StepThroughMap()
    {
        plain.clear();
        for (int step = 0; step < kStatesPositionCount; ++step) {
            for (int ask = 0; ask < kStatesAskedPerPosition; ++ask)
                for (const int& measurement : measurements) {
                    MeasurementCellState& found = plain.try_emplace({&measurement, step}).first->second;
                    benchmark::DoNotOptimize(found);
                }
        }
        return plain.size() == static_cast<std::size_t>(kStatesPositionCount * kStatesMeasurementCount);
    }

    std::array<int, kStatesMeasurementCount> measurements{};
    workspacetest::StandInPane pane;
    SteppedSectionView view;
    BenchPinnedSegment segment;
    std::map<std::pair<const void*, int>, MeasurementCellState> plain;
};

StatesRig& TheStatesRig()
{
    [[maybe_unused]] static const bool configured = [] {
        qvtest::UseTemporaryConfigFolder();
        return true;
    }();
    static StatesRig rig;
    return rig;
}

void PinnedMeasurementStates(benchmark::State& state)
{
    StatesRig& rig = TheStatesRig();
    for (auto _ : state)
        benchmark::DoNotOptimize(rig.StepThroughPinned());
    state.counters["states"] = static_cast<double>(rig.segment.GetPlaneMeasurementStateCount());
}

void PinnedMeasurementPlainMap(benchmark::State& state)
{
    StatesRig& rig = TheStatesRig();
    for (auto _ : state)
        benchmark::DoNotOptimize(rig.StepThroughMap());
    state.counters["states"] = static_cast<double>(rig.plain.size());
}

// Both back to back in each iteration: the ratio of the pinned look-ups to the map's.
void PinnedMeasurementPerPlainMap(benchmark::State& state)
{
    StatesRig& rig = TheStatesRig();
    QvBench::Alternate(
        state, "pinned", "map", [&rig] { return rig.StepThroughPinned(); }, [&rig] { return rig.StepThroughMap(); });
}

// One prefix for the three, so that a single filter runs them together.
BENCHMARK(PinnedMeasurementStates)->Unit(benchmark::kMillisecond);
BENCHMARK(PinnedMeasurementPlainMap)->Unit(benchmark::kMillisecond);
BENCHMARK(PinnedMeasurementPerPlainMap)->Unit(benchmark::kMillisecond);

}

// Rebuilding the position table of a 2,000-image axial stack: plain cells in one column (the
// baseline), consecutive slabs and a slab on each slice, all 5 mm thick over 1 mm spacing.
#include <benchmark/benchmark.h>

#include "bench/workspace/AxialBenchSeries.h"
#include "settings/CachedGetters.h"
#include "tests/objectmodel/SigTemporaryConfig.h"
#include "tests/workspace/SegmentStandIns.h"

#include <memory>

namespace {

constexpr int kImageCount = 2000;

struct Stack {
    Stack()
    {
        // The switch is written to a registry of the run's own, never the user's.
        qvtest::UseTemporaryConfigFolder();
        series = workspacebench::MakeAxialSeries("1.2.826.0.1.3680043.10.543.121.9.", kImageCount);
        workspacebench::ShowWholeSeries(segment, series);
        segment.SetMode(SegmentDisplayMode::All);
    }
    ~Stack() { series->Clear(); }
    utility::intrusive_ptr<odm::SeriesBase_C> series;
    workspacetest::TestSegment segment;
};

Stack& TheStack()
{
    static Stack stack;
    return stack;
}

void Rebuild(benchmark::State& state, std::int32_t slabMode, bool onEachSlice)
{
    Stack& stack = TheStack();
    Settings::SetSlabsSlabOnEachSlice(onEachSlice);
    stack.segment.SetSlabState(slabMode, slabMode == 0 ? -1.0 : 5.0);
    for (auto _ : state)
        benchmark::DoNotOptimize(stack.segment.RebuildPositionTable(kImageCount / 2, false));
    state.counters["rows"] = stack.segment.GetTableRows();
}

void PlainColumn(benchmark::State& state)
{
    Rebuild(state, 0, false);
}
void ConsecutiveSlabs(benchmark::State& state)
{
    Rebuild(state, 1, false);
}
void SlabOnEachSlice(benchmark::State& state)
{
    Rebuild(state, 1, true);
}

BENCHMARK(PlainColumn)->Unit(benchmark::kMicrosecond);
BENCHMARK(ConsecutiveSlabs)->Unit(benchmark::kMicrosecond);
BENCHMARK(SlabOnEachSlice)->Unit(benchmark::kMicrosecond);

}

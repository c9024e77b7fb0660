// Bringing the sixteen views of a 4 x 4 pane up to date after a one-row scroll through a
// 2,000-image axial stack, beside a loop that only reads the image index of each view's cell.
// The views are stand-ins: the update measured is the segment's own share of it.
#include <benchmark/benchmark.h>

#include "bench/workspace/AxialStackInPane.h"

#include <cstdint>

namespace {

constexpr int kUpdateImageCount = 2000;
constexpr std::int32_t kPaneSide = 4;

struct UpdateStack {
    UpdateStack() : stack("1.2.826.0.1.3680043.10.543.121.8.", kUpdateImageCount, kPaneSide)
    {
        segment.UpdateAllViews(true, false);
    }

    // One row on, back to the top before the column's end.
    void ScrollOneRow()
    {
        row = row + kPaneSide * kPaneSide < kUpdateImageCount ? row + 1 : 0;
        segment.SetScrollOffset({0, row}, {0, 0});
    }

    workspacebench::AxialStackInPane stack;
    CSegment& segment = stack.segment;
    std::int32_t row = 0;
};

UpdateStack& TheUpdateStack()
{
    static UpdateStack stack;
    return stack;
}

void ReadImageIndexes(benchmark::State& state)
{
    UpdateStack& stack = TheUpdateStack();
    for (auto _ : state) {
        stack.ScrollOneRow();
        for (const auto& entry : stack.segment.GetViewGrid())
            benchmark::DoNotOptimize(stack.segment.GetImageIndexOfView(entry.first));
    }
}

void UpdateAllViews(benchmark::State& state)
{
    UpdateStack& stack = TheUpdateStack();
    for (auto _ : state) {
        stack.ScrollOneRow();
        stack.segment.UpdateAllViews(false, false);
    }
    state.counters["views"] = static_cast<double>(stack.segment.GetViewGrid().size());
}

BENCHMARK(ReadImageIndexes)->Unit(benchmark::kMicrosecond);
BENCHMARK(UpdateAllViews)->Unit(benchmark::kMicrosecond);

}

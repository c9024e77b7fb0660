// Line steps of the segment's window through a 2,000-image axial stack shown in a 2 x 2 pane of
// stand-in views, beside only moving the window to the same positions. A line step also brings
// the views up to date and announces the move; the comparison shows what that costs on top of
// the move itself. The views are stand-ins: the share measured is the segment's own.
#include <benchmark/benchmark.h>

#include "bench/imagedata/AlternateTiming.h"
#include "bench/workspace/AxialStackInPane.h"

#include <cstdint>
#include <cstdlib>

namespace {

constexpr int kScrollImageCount = 2000;
constexpr std::int32_t kScrollSteps = 1000;
constexpr std::int32_t kScrollPaneSide = 2;

struct ScrollStack {
    ScrollStack() : stack("1.2.826.0.1.3680043.10.543.122.8.", kScrollImageCount, kScrollPaneSide)
    {
        stack.views.front()->selected = true;
        segment.SetScrollOffset({0, 0}, {0, 0});
        segment.UpdateAllViews(true, false);
    }

    // 1,000 line steps down from the top, or back up to it from row 1,000; the rows the window
    // moved.
    std::int32_t StepLines()
    {
        const std::int32_t start = segment.GetScrollPosition().row;
        const std::int32_t delta = start == 0 ? 1 : -1;
        for (std::int32_t i = 0; i < kScrollSteps; ++i)
            segment.Scroll(delta, 0, 1);
        return std::abs(segment.GetScrollPosition().row - start);
    }
    // The same positions in the same order, only moving the window.
    void MoveWindow()
    {
        const bool down = segment.GetScrollPosition().row == 0;
        for (std::int32_t i = 1; i <= kScrollSteps; ++i)
            segment.SetScrollOffset({0, down ? i : kScrollSteps - i}, {0, 0});
    }

    workspacebench::AxialStackInPane stack;
    CSegment& segment = stack.segment;
};

ScrollStack& TheScrollStack()
{
    static ScrollStack stack;
    return stack;
}

void LineSteps(benchmark::State& state)
{
    ScrollStack& stack = TheScrollStack();
    std::int32_t moved = 0;
    for (auto _ : state)
        moved = stack.StepLines();
    // 1,000 unless a step stood still.
    state.counters["rows"] = moved;
}

void ScrollOffsets(benchmark::State& state)
{
    ScrollStack& stack = TheScrollStack();
    for (auto _ : state)
        stack.MoveWindow();
}

// Both runs of 1,000 back to back in each iteration: their mean times in microseconds and the
// ratio of line steps to window moves.
void LineStepsPerWindowMove(benchmark::State& state)
{
    ScrollStack& stack = TheScrollStack();
    QvBench::Alternate(
        state, "steps", "moves",
        [&stack] {
            stack.StepLines();
            return true;
        },
        [&stack] {
            stack.MoveWindow();
            return true;
        });
}

BENCHMARK(LineSteps)->Unit(benchmark::kMicrosecond);
BENCHMARK(ScrollOffsets)->Unit(benchmark::kMicrosecond);
BENCHMARK(LineStepsPerWindowMove)->Unit(benchmark::kMicrosecond);

}

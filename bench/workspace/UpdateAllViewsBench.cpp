// Bringing the sixteen views of a 4 x 4 pane up to date after a one-row scroll through a
// 2,000-image axial stack, beside a loop that only reads the image index of each view's cell.
// The views are stand-ins: the update measured is the segment's own share of it.
#include <benchmark/benchmark.h>

#include "bench/workspace/AxialBenchSeries.h"
#include "tests/objectmodel/SigTemporaryConfig.h"
#include "tests/workspace/SegmentStandIns.h"

#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kUpdateImageCount = 2000;
constexpr std::int32_t kPaneSide = 4;

class SquarePane : public workspacetest::StandInPane {
public:
    std::int32_t GetColumns() const override { return kPaneSide; }
    std::int32_t GetRows() const override { return kPaneSide; }
};

// Each view takes the image of its cell, as the image segment's update does first.
class UpdatingSegment : public workspacetest::TestSegment {
public:
    void UpdateView(ISegmentView& view, bool) override
    {
        static_cast<workspacetest::StandInView&>(view).shown = GetImageAtPosition(GetViewPosition(&view));
    }
};

struct UpdateStack {
    UpdateStack()
    {
        qvtest::UseTemporaryConfigFolder();
        series = workspacebench::MakeAxialSeries("1.2.826.0.1.3680043.10.543.121.8.", kUpdateImageCount);
        workspacebench::ShowWholeSeries(segment, series);
        segment.SetMode(CSegment::kStack);
        (void)segment.RebuildPositionTable(-1, false);
        for (std::int32_t i = 0; i < kPaneSide * kPaneSide; ++i) {
            views.push_back(std::make_unique<workspacetest::StandInView>());
            views.back()->pane = &pane;
            pane.views.push_back(views.back().get());
        }
        segment.AddPane(pane);
        segment.RebuildViewMap(false);
        segment.UpdateAllViews(true, false);
    }
    ~UpdateStack() { series->Clear(); }

    // One row on, back to the top before the column's end.
    void ScrollOneRow()
    {
        row = row + kPaneSide * kPaneSide < kUpdateImageCount ? row + 1 : 0;
        segment.SetScrollOffset({0, row}, {0, 0});
    }

    utility::intrusive_ptr<odm::SeriesBase_C> series;
    SquarePane pane;
    std::vector<std::unique_ptr<workspacetest::StandInView>> views;
    UpdatingSegment segment;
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

// The manager's DrawMeasurements of 200 linked measurements of the tests' kind, each drawing its
// label box, on a 1024 x 1024 section stand-in into a 1024 x 1024 memory DC, beside the same
// measurements' PrepareForView and Draw called directly in a loop, in the same run. With the
// views not recording what they paint, the manager adds to the plain loop only the visibility
// query, the value ratio's region answers and two recorder scopes per measurement: the ratio
// counter (the manager over the plain loop) should stay at 1.2 or below; measured at 1.01 in the
// release build (52.2 ms against 51.6 ms, the label boxes' text taking nearly all of both). With
// recording on, the records of the 200 measurements and of every shape they draw are built too;
// that ratio is reported beside, without a bound (measured at 1.13). Recording cannot be switched
// off again, so the benchmark without it runs first and refuses to run once it is on.
#include "bench/imagedata/AlternateTiming.h"
#include "frames/generic/DrawContextSwitch.h"
#include "measurements/manager/CMeasurementManager.h"
#include "measurements/objects/CMeasurementPointGroup.h"
#include "bench/measurements/SectionViewCanvas.h"
#include "tests/measurements/TestMeasurementKind.h"

#include <benchmark/benchmark.h>

#include <json/value.h>

#include <string>
#include <vector>

namespace drawmeasurementsbench {

using measurementsbench::SectionViewCanvas;

constexpr int kSide = 1024;
constexpr int kMeasurements = 200;

using MeasurementPtr = utility::intrusive_ptr<CMeasurement>;

// The manager against the plain loop, with recording as the process has it now.
void DrawMeasurementsBesideDirectDraws(benchmark::State& state)
{
    SectionViewCanvas canvas;
    if (const char* error = canvas.Open(kSide)) {
        state.SkipWithError(error);
        return;
    }
    labeltest::LabelSectionView& view = canvas.view;
    CDC& dc = canvas.dc;
    dc.SetBkMode(TRANSPARENT);

    // In a grid of 10 x 20 over the image square, each with a label of two lines.
    CMeasurementManager manager;
    std::vector<MeasurementPtr> measurements;
    measurements.reserve(kMeasurements);
    for (int i = 0; i < kMeasurements; ++i) {
        const utility::intrusive_ptr<measurementtest::TestMeasurementKind> measurement(
            new measurementtest::TestMeasurementKind(frames::DISTANCE));
        const double x = 0.05 + 0.09 * (i % 10);
        const int row = i / 10;
        const double y = 0.03 + 0.045 * row;
        measurement->SetLine({x, y}, {x + 0.04, y});
        measurement->GetGroup(0)->SetMainLabelText(0, L"Label " + std::to_wstring(i) + L"\n" + std::to_wstring(10 + i) +
                                                          L".5 mm");
        measurement->SetLinkState(kMeasurementLinked);
        manager.GetContainer().Add(measurement);
        measurements.emplace_back(measurement);
    }

    const bool recording = frames::IsDrawContextEnabled();
    QvBench::Alternate(
        state, "manager", "direct",
        [&] {
            // As a paint begins: the records of the last one go.
            view.GetViewJson().removeMember("drawContext");
            manager.DrawMeasurements(dc, &view);
            return !recording ||
                   view.GetDrawContextJson()["annotations"].size() == static_cast<Json::ArrayIndex>(kMeasurements);
        },
        [&] {
            bool drawn = true;
            // In the manager's order: last added first.
            for (auto it = measurements.rbegin(); it != measurements.rend(); ++it) {
                (*it)->PrepareForView(&view, 0);
                drawn = (*it)->Draw(dc, &view, 0) == S_OK && drawn;
            }
            return drawn;
        });
}

void DrawMeasurementsWithoutRecording(benchmark::State& state)
{
    if (frames::IsDrawContextEnabled()) {
        state.SkipWithError("recording is on already: run this benchmark before the one with recording");
        return;
    }
    DrawMeasurementsBesideDirectDraws(state);
}

void DrawMeasurementsWithRecording(benchmark::State& state)
{
    frames::EnableDrawContext();
    DrawMeasurementsBesideDirectDraws(state);
}

BENCHMARK(DrawMeasurementsWithoutRecording)->Unit(benchmark::kMillisecond);
BENCHMARK(DrawMeasurementsWithRecording)->Unit(benchmark::kMillisecond);

}

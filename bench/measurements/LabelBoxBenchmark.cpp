// GetTopLeft and Draw of 200 label boxes, each on a measurement of its own, on a 1024 x 1024
// section stand-in drawn into a 1024 x 1024 memory DC, beside 200 DrawTextW calls of the same
// texts with the same font at the same places, in the same loop. The boxes keep their places from
// the first round, as they do between paints. The ratio counter is the boxes over the plain texts;
// it should stay at 3 or below (the shadow is a second text draw). Measured at 2.5 in the release
// build (27 ms for the boxes against 10.6 ms for the texts), with the measured sizes and fonts the
// boxes keep per thread; making and measuring them on every call gave 3.2.
#include "bench/imagedata/AlternateTiming.h"
#include "measurements/objects/CMeasurementSettings.h"
#include "measurements/objects/CMeasurementText.h"
#include "measurements/objects/LabelFont.h"
#include "bench/measurements/SectionViewCanvas.h"
#include "platform/gdi/GdiHandle.h"
#include "platform/gdi/Text.h"
#include "platform/mfc/core/CDC.h"
#include "tests/measurements/TestMeasurementKind.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

namespace labelboxbench {

using measurementsbench::SectionViewCanvas;

constexpr int kSide = 1024;
constexpr int kBoxes = 200;

// Puts back what the DC held before the font was selected into it, on every way out, so that
// the font is never deleted while selected.
struct SelectionRestore {
    CDC& dc;
    HGDIOBJ previous;
    ~SelectionRestore() { dc.SelectObject(previous); }
};

struct Box {
    std::unique_ptr<measurementtest::TestMeasurementKind> measurement;
    CMeasurementText text;
    RECT drawn{};
};

void LabelBoxesBesidePlainTexts(benchmark::State& state)
{
    SectionViewCanvas canvas;
    if (const char* error = canvas.Open(kSide)) {
        state.SkipWithError(error);
        return;
    }
    labeltest::LabelSectionView& view = canvas.view;
    CDC& dc = canvas.dc;

    // Boxes in a grid of 10 x 20 over the image square, each hanging from its own line.
    std::vector<Box> boxes;
    boxes.reserve(kBoxes);
    for (int i = 0; i < kBoxes; ++i) {
        Box box{std::make_unique<measurementtest::TestMeasurementKind>(frames::DISTANCE),
                CMeasurementText(0, L"Box " + std::to_wstring(i) + L"\n" + std::to_wstring(10 + i) + L".5 mm",
                                 CMeasurementText::TEXT)};
        const double x = 0.05 + 0.09 * (i % 10);
        const int row = i / 10;
        const double y = 0.03 + 0.045 * row;
        box.measurement->SetLine({x, y}, {x + 0.04, y});
        boxes.push_back(std::move(box));
    }
    int height = 0;
    if (!ComputeMeasurementTextHeight(&view, boxes.front().measurement.get(),
                                      boxes.front().measurement->GetSettings().GetFont(), height)) {
        state.SkipWithError("no font height");
        return;
    }
    const platform::GdiHandle<HFONT> font = LabelFont::Create(height);
    const SelectionRestore fontSelected{dc, dc.SelectObject(static_cast<HGDIOBJ>(font.Get()))};
    for (Box& box : boxes) {
        POINT topLeft{};
        if (!box.text.GetTopLeft(&view, *box.measurement, 0, 0, topLeft)) {
            state.SkipWithError("a box has no place");
            return;
        }
        RECT size{};
        dc.DrawText(box.text.GetText(), &size, DT_CALCRECT | LabelFont::kTextFormat);
        box.drawn = RECT{topLeft.x, topLeft.y, topLeft.x + size.right, topLeft.y + size.bottom};
    }
    dc.SetBkMode(TRANSPARENT);
    QvBench::Alternate(
        state, "boxes", "texts",
        [&] {
            bool drawn = true;
            for (Box& box : boxes) {
                POINT topLeft{};
                drawn = box.text.GetTopLeft(&view, *box.measurement, 0, 0, topLeft) && drawn;
                drawn = box.text.Draw(&dc, &view, *box.measurement, 0, 0) == S_OK && drawn;
            }
            return drawn;
        },
        [&] {
            for (Box& box : boxes) {
                RECT place = box.drawn;
                ::DrawTextW(dc.GetSafeHdc(), box.text.GetText().c_str(), static_cast<int>(box.text.GetText().size()),
                            &place, LabelFont::kTextFormat);
            }
            return true;
        });
}

BENCHMARK(LabelBoxesBesidePlainTexts)->Unit(benchmark::kMillisecond);

}

// A thousand shadowed lines of width 1 with diamond ends, as the measurements paint them (each
// pass making and deleting its pen, under a recorder that is not attached), into a 1024 x 1024
// section, beside the same segments drawn as two plain strokes, a black 3-pixel one and a
// coloured 1-pixel one, with pens made once, in the same loop. The ratio counter is the shadowed
// lines over the plain strokes; it should stay at 1.5 or below.
#include "bench/imagedata/AlternateTiming.h"
#include "bench/views/SectionDC.h"
#include "platform/gdi/GdiHandle.h"
#include "platform/gdi/PenFunctions.h"
#include "views/drawers/ShadowDrawing.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

namespace shadowdrawingbench {

constexpr int kSide = 1024;
constexpr int kLines = 1000;
constexpr COLORREF kLineColour = RGB(255, 255, 0);

struct Segment {
    POINT from;
    POINT to;
};

// Segments of 40 to 250 pixels in every direction, the same on every run.
std::vector<Segment> MakeSegments()
{
    std::vector<Segment> segments;
    std::uint32_t state = 12345;
    const auto next = [&state](int range) {
        state = state * 1664525u + 1013904223u;
        return static_cast<int>((state >> 8) % static_cast<std::uint32_t>(range));
    };
    while (static_cast<int>(segments.size()) < kLines) {
        const POINT from{20 + next(kSide - 40), 20 + next(kSide - 40)};
        const POINT to{from.x + next(421) - 210, from.y + next(421) - 210};
        const long long dx = to.x - from.x;
        const long long dy = to.y - from.y;
        const long long squared = dx * dx + dy * dy;
        if (squared < 40 * 40 || squared > 250 * 250 || to.x < 10 || to.y < 10 || to.x >= kSide - 10 ||
            to.y >= kSide - 10)
            continue;
        segments.push_back(Segment{from, to});
    }
    return segments;
}

void ShadowedLinesBesidePlainStrokes(benchmark::State& state)
{
    viewbench::SectionDC target(kSide, kSide);
    if (!target.IsReady()) {
        state.SkipWithError("no memory DC with a 1024 x 1024 section");
        return;
    }
    const std::vector<Segment> segments = MakeSegments();
    const platform::GdiHandle<HPEN> shadowPen(CreatePen(PS_SOLID, 3, RGB(0, 0, 0)));
    const platform::GdiHandle<HPEN> linePen(CreatePen(PS_SOLID, 1, kLineColour));
    if (!shadowPen || !linePen) {
        state.SkipWithError("no pens");
        return;
    }
    const HGDIOBJ previousPen = target.dc.SelectObject(static_cast<HGDIOBJ>(linePen.Get()));
    // In scope but attached to nothing, so every draw looks for a target and finds none.
    const ShadowDrawing::CPrimitivesRecorder recorder;
    QvBench::Alternate(
        state, "shadowed", "plain",
        [&] {
            for (const Segment& segment : segments)
                ShadowDrawing::CLine(segment.from, segment.to, kLineColour, 1, ShadowDrawing::LineStyle::Solid,
                                     ShadowDrawing::EndType::Diamond, ShadowDrawing::EndType::Diamond)
                    .Draw(&target.dc, ShadowDrawing::MODE_OBJECT | ShadowDrawing::MODE_SHADOW);
            return true;
        },
        [&] {
            for (const Segment& segment : segments) {
                target.dc.SelectObject(static_cast<HGDIOBJ>(shadowPen.Get()));
                target.dc.MoveTo(segment.from);
                target.dc.LineTo(segment.to);
                target.dc.SelectObject(static_cast<HGDIOBJ>(linePen.Get()));
                target.dc.MoveTo(segment.from);
                target.dc.LineTo(segment.to);
            }
            return true;
        });
    target.dc.SelectObject(previousPen);
}

BENCHMARK(ShadowedLinesBesidePlainStrokes)->Unit(benchmark::kMillisecond);

}

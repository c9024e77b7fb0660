// Styled lines and mixed fills against their plain forms in the same run: 10,000 one-pixel line
// segments drawn dashed beside the same segments solid, and an R2_XORPEN rectangle band over a
// 1920 x 1080 surface beside a PATCOPY of the same rectangle.
#include "bench/platform/gdi/BenchSurface.h"
#include "platform/gdi/BlitFunctions.h"
#include "platform/gdi/ShapeFunctions.h"
#include "platform/gdi/StockObjects.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;
constexpr int kSegments = 10000;

// Segments of 20 to 140 pixels in every direction, spread over the surface.
const std::vector<POINT>& SegmentEnds()
{
    static const std::vector<POINT> ends = [] {
        std::vector<POINT> points;
        unsigned state = 12345;
        const auto next = [&state] {
            state = state * 1103515245u + 12345u;
            return static_cast<int>((state >> 8) & 0xFFFF);
        };
        for (int i = 0; i < kSegments; ++i) {
            const POINT from{next() % (kWidth - 300) + 150, next() % (kHeight - 300) + 150};
            const int length = 20 + next() % 120;
            const int dx = next() % (2 * length + 1) - length;
            const int dy = next() % (2 * length + 1) - length;
            points.push_back(from);
            points.push_back(POINT{from.x + dx, from.y + dy});
        }
        return points;
    }();
    return ends;
}

void DrawSegments(benchmark::State& state, int style)
{
    gdibench::BenchSurface surface(kWidth, kHeight);
    const HPEN pen = CreatePen(style, 1, RGB(200, 30, 60));
    SelectObject(surface.dc, pen);
    const std::vector<POINT>& ends = SegmentEnds();
    for (auto _ : state) {
        for (std::size_t i = 0; i < ends.size(); i += 2) {
            MoveToEx(surface.dc, ends[i].x, ends[i].y, nullptr);
            LineTo(surface.dc, ends[i + 1].x, ends[i + 1].y);
        }
        GdiFlush();
    }
    SelectObject(surface.dc, GetStockObject(BLACK_PEN));
    DeleteObject(pen);
    state.SetItemsProcessed(state.iterations() * kSegments);
}

void BM_SolidSegments(benchmark::State& state)
{
    DrawSegments(state, PS_SOLID);
}
BENCHMARK(BM_SolidSegments)->Unit(benchmark::kMillisecond);

void BM_DashedSegments(benchmark::State& state)
{
    DrawSegments(state, PS_DASH);
}
BENCHMARK(BM_DashedSegments)->Unit(benchmark::kMillisecond);

// The band a rubber rectangle leaves: a rectangle over the whole surface, outlined with a
// one-pixel pen and filled with the brush, under the mix mode.
void BM_XorRectangle(benchmark::State& state)
{
    gdibench::BenchSurface surface(kWidth, kHeight);
    SetROP2(surface.dc, R2_XORPEN);
    SelectObject(surface.dc, GetStockObject(WHITE_PEN));
    const HBRUSH grey = CreateSolidBrush(RGB(128, 128, 128));
    SelectObject(surface.dc, grey);
    for (auto _ : state) {
        Rectangle(surface.dc, 0, 0, kWidth, kHeight);
        GdiFlush();
    }
    SelectObject(surface.dc, GetStockObject(WHITE_BRUSH));
    DeleteObject(grey);
    state.SetItemsProcessed(state.iterations() * kWidth * kHeight);
}
BENCHMARK(BM_XorRectangle)->Unit(benchmark::kMillisecond);

void BM_PatCopy(benchmark::State& state)
{
    gdibench::BenchSurface surface(kWidth, kHeight);
    const HBRUSH grey = CreateSolidBrush(RGB(128, 128, 128));
    SelectObject(surface.dc, grey);
    for (auto _ : state) {
        PatBlt(surface.dc, 0, 0, kWidth, kHeight, PATCOPY);
        GdiFlush();
    }
    SelectObject(surface.dc, GetStockObject(WHITE_BRUSH));
    DeleteObject(grey);
    state.SetItemsProcessed(state.iterations() * kWidth * kHeight);
}
BENCHMARK(BM_PatCopy)->Unit(benchmark::kMillisecond);

}

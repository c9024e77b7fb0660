// One row of a list painted through an off-screen 24-bit bottom-up DIB section, as an owner-drawn
// row is double-buffered: the section made, eight column fills, each converted between the
// section's packed pixels and the drawing surface, and the row copied to a 32-bit target. Beside
// it the same row through a 32-bit top-down section, which needs no conversion; and a solid fill
// of a full-screen 32-bit surface, as a window's background is painted.
#include "bench/platform/gdi/BenchSurface.h"
#include "platform/gdi/BlitFunctions.h"
#include "platform/gdi/BrushFunctions.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/ShapeFunctions.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int kRowWidth = 1920;
constexpr int kRowHeight = 20;
constexpr int kColumns = 8;

// Argument: the section's bits per pixel, 24 (bottom-up) or 32 (top-down).
void BufferedRow(benchmark::State& state)
{
    const int depth = static_cast<int>(state.range(0));
    gdibench::BenchSurface target(kRowWidth, kRowHeight);
    const HBRUSH brush = CreateSolidBrush(RGB(0xF4, 0xF8, 0xFC));
    const BITMAPINFO info = platform::DibInfo(kRowWidth, depth == 24 ? kRowHeight : -kRowHeight, depth);
    for (auto _ : state) {
        void* bits = nullptr;
        const HBITMAP section = CreateDIBSection(target.dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
        const HDC dc = CreateCompatibleDC(target.dc);
        const HGDIOBJ previous = SelectObject(dc, section);
        for (int column = 0; column < kColumns; ++column) {
            const RECT cell{column * kRowWidth / kColumns, 0, (column + 1) * kRowWidth / kColumns, kRowHeight};
            FillRect(dc, &cell, brush);
        }
        BitBlt(target.dc, 0, 0, kRowWidth, kRowHeight, dc, 0, 0, SRCCOPY);
        SelectObject(dc, previous);
        DeleteDC(dc);
        DeleteObject(section);
        benchmark::ClobberMemory();
    }
    DeleteObject(brush);
    state.SetItemsProcessed(state.iterations() * kRowWidth * kRowHeight);
}

void SolidFillFullScreen(benchmark::State& state)
{
    constexpr int kWidth = 1920;
    constexpr int kHeight = 1080;
    gdibench::BenchSurface target(kWidth, kHeight);
    const HBRUSH brush = CreateSolidBrush(RGB(0xFF, 0xFF, 0xFF));
    const RECT all{0, 0, kWidth, kHeight};
    for (auto _ : state) {
        FillRect(target.dc, &all, brush);
        benchmark::ClobberMemory();
    }
    DeleteObject(brush);
    state.SetItemsProcessed(state.iterations() * kWidth * kHeight);
}

}

BENCHMARK(BufferedRow)->Arg(24)->Arg(32)->Unit(benchmark::kMicrosecond);
BENCHMARK(SolidFillFullScreen)->Unit(benchmark::kMicrosecond);

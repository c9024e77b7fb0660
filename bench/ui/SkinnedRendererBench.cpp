// A skinned renderer's DrawState of a state of the shipped push button BUTTON_METRO_BLUE (5 x 23,
// margins 2, six states, made by its style program, read from the English pack) into 200 x 30 and
// 1920 x 30, beside the least a stretched state could cost:
// one AlphaBlend of the same state image, stretched likewise, from a DC of its own; and the
// inherited Draw of the whole 9-grid.
#include "bench/platform/gdi/BenchSurface.h"
#include "platform/base/BitmapInfo.h"
#include "bench/ui/PaintBenchSupport.h"
#include "platform/gdi/BitmapFunctions.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/mfc/core/CDC.h"
#include "platform/resources/ResourceModule.h"
#include "tests/platform/mfc/CurrentResourceModule.h"
#include "ui/controls/CSkinnedControlRenderer.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <stdexcept>

namespace {

constexpr int kTargetHeight = 30;
constexpr UINT kState = 1;

struct Fixture {
    paintbench::EnglishPack pack;
    mfctest::CurrentResourceModule current{pack.module};
    CSkinnedControlRenderer renderer;
    gdibench::BenchSurface surface{1920, kTargetHeight};
    CDC dc;

    Fixture()
    {
        if (!renderer.Load(L"BUTTON_METRO_BLUE", false))
            throw std::runtime_error("the style did not load");
        dc.Attach(surface.dc);
    }
    ~Fixture() { dc.Detach(); }
};

Fixture& TheFixture()
{
    static Fixture fixture;
    return fixture;
}

void SkinnedDrawState(benchmark::State& state)
{
    Fixture& fixture = TheFixture();
    const CRect rect(0, 0, static_cast<int>(state.range(0)), kTargetHeight);
    for (auto _ : state) {
        fixture.renderer.DrawState(&fixture.dc, rect, kState, true, true, true, true);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * rect.Width() * rect.Height());
}

// The inherited whole 9-grid, which DrawState with all edges equals.
void InheritedDraw(benchmark::State& state)
{
    Fixture& fixture = TheFixture();
    const CRect rect(0, 0, static_cast<int>(state.range(0)), kTargetHeight);
    for (auto _ : state) {
        fixture.renderer.Draw(&fixture.dc, rect, kState);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * rect.Width() * rect.Height());
}

void StretchedAlphaBlend(benchmark::State& state)
{
    Fixture& fixture = TheFixture();
    const int width = static_cast<int>(state.range(0));
    const CSize image = fixture.renderer.GetImageSize();
    // The state image copied out of the strip into a bitmap of its own, selected once.
    BITMAP strip{};
    GetObjectW(fixture.renderer.GetStripBitmap(), sizeof strip, &strip);
    const BITMAPINFO info = platform::DibInfo(image.cx, -image.cy, 32);
    void* bits = nullptr;
    const HBITMAP frame = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    for (int y = 0; y < image.cy; ++y)
        std::memcpy(static_cast<std::uint32_t*>(bits) + static_cast<std::ptrdiff_t>(y) * image.cx,
                    static_cast<const std::uint32_t*>(strip.bmBits) + static_cast<std::ptrdiff_t>(y) * strip.bmWidth +
                        kState * image.cx,
                    static_cast<std::size_t>(image.cx) * 4);
    const HDC source = CreateCompatibleDC(nullptr);
    const HGDIOBJ previous = SelectObject(source, frame);
    const BLENDFUNCTION blend{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
    for (auto _ : state) {
        AlphaBlend(fixture.surface.dc, 0, 0, width, kTargetHeight, source, 0, 0, image.cx, image.cy, blend);
        benchmark::ClobberMemory();
    }
    SelectObject(source, previous);
    DeleteDC(source);
    DeleteObject(frame);
    state.SetItemsProcessed(state.iterations() * width * kTargetHeight);
}

BENCHMARK(SkinnedDrawState)->Arg(200)->Arg(1920);
BENCHMARK(InheritedDraw)->Arg(200)->Arg(1920);
BENCHMARK(StretchedAlphaBlend)->Arg(200)->Arg(1920);

}

// A control renderer's 9-grid Draw of a 200 x 30 state image (corners 8 across, 6 down, with
// soft alpha) into 1920 x 30 and into 60 x 30, beside the least any 9-grid could cost: the same
// nine slices blended straight from the strip's DC with AlphaBlend, their rectangles worked out
// beforehand.
#include "bench/platform/gdi/BenchSurface.h"
#include "platform/mfc/core/CDC.h"
#include "platform/mfc/looks/CMFCControlRenderer.h"
#include "platform/resources/ImageResources.h"
#include "tests/platform/mfc/StripResources.h"

#include <benchmark/benchmark.h>

#include <array>
#include <memory>
#include <stdexcept>

namespace {

constexpr int kImageWidth = 200;
constexpr int kImageHeight = 30;
const CRect kCorners(8, 6, 8, 6);

// Premultiplied pixels with alpha between 128 and 255.
std::uint32_t SoftPixel(int x, int y)
{
    const std::uint32_t alpha = 128 + static_cast<std::uint32_t>((x + y) % 128);
    const auto channel = [alpha](std::uint32_t value) { return value * alpha / 255; };
    return alpha << 24 | channel(static_cast<std::uint32_t>(x) & 0xFF) << 16 |
           channel(static_cast<std::uint32_t>(y * 8) & 0xFF) << 8 | channel(0x80);
}

struct Fixture {
    striptest::ModuleOfResources module{{platform::PackResource{platform::ResourceKey::Number(2),
                                                                 platform::ResourceKey::Number(1),
                                                                 striptest::PngOf(kImageWidth, kImageHeight, SoftPixel)}}};
    CMFCControlRenderer renderer;
    gdibench::BenchSurface surface{1920, kImageHeight};
    CDC dc;

    Fixture()
    {
        CMFCControlRendererInfo info(1u, CRect(0, 0, kImageWidth, kImageHeight), kCorners);
        info.hModule = module.Module();
        if (!renderer.Create(info))
            throw std::runtime_error("the renderer was not made");
        dc.Attach(surface.dc);
    }
    ~Fixture() { dc.Detach(); }
};

Fixture& TheFixture()
{
    static Fixture fixture;
    return fixture;
}

void RendererDraw(benchmark::State& state)
{
    Fixture& fixture = TheFixture();
    const CRect rect(0, 0, static_cast<int>(state.range(0)), kImageHeight);
    for (auto _ : state) {
        fixture.renderer.Draw(&fixture.dc, rect, 0);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * rect.Width() * rect.Height());
}

// The nine slices of a state image (source) and of the target rectangle, computed once.
struct Slice {
    RECT target;
    RECT source;
};

std::array<Slice, 9> SlicesInto(int width)
{
    const int w = kImageWidth;
    const int h = kImageHeight;
    const int l = kCorners.left;
    const int t = kCorners.top;
    const int r = kCorners.right;
    const int b = kCorners.bottom;
    return {{{{l, t, width - r, h - b}, {l, t, w - r, h - b}},
             {{l, 0, width - r, t}, {l, 0, w - r, t}},
             {{l, h - b, width - r, h}, {l, h - b, w - r, h}},
             {{0, t, l, h - b}, {0, t, l, h - b}},
             {{width - r, t, width, h - b}, {w - r, t, w, h - b}},
             {{0, 0, l, t}, {0, 0, l, t}},
             {{width - r, 0, width, t}, {w - r, 0, w, t}},
             {{0, h - b, l, h}, {0, h - b, l, h}},
             {{width - r, h - b, width, h}, {w - r, h - b, w, h}}}};
}

void DirectAlphaBlend(benchmark::State& state)
{
    Fixture& fixture = TheFixture();
    const int width = static_cast<int>(state.range(0));
    const std::array<Slice, 9> slices = SlicesInto(width);
    // The same picture loaded again into a DC of its own, selected once as the renderer keeps it.
    const HBITMAP picture = platform::LoadPngResource(fixture.module.Module(), MAKEINTRESOURCEW(1), RT_BITMAP);
    const HDC strip = CreateCompatibleDC(nullptr);
    const HGDIOBJ previous = SelectObject(strip, picture);
    const BLENDFUNCTION blend{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
    for (auto _ : state) {
        for (const Slice& slice : slices)
            AlphaBlend(fixture.surface.dc, slice.target.left, slice.target.top, slice.target.right - slice.target.left,
                       slice.target.bottom - slice.target.top, strip, slice.source.left, slice.source.top,
                       slice.source.right - slice.source.left, slice.source.bottom - slice.source.top, blend);
        benchmark::ClobberMemory();
    }
    SelectObject(strip, previous);
    DeleteDC(strip);
    DeleteObject(picture);
    state.SetItemsProcessed(state.iterations() * width * kImageHeight);
}

BENCHMARK(RendererDraw)->Arg(1920)->Arg(60);
BENCHMARK(DirectAlphaBlend)->Arg(1920)->Arg(60);

}

// StretchDIBits of an 8-bit frame with a 256-entry colour table onto a 32-bit surface, at 1:1,
// x1.5 and x0.5 (COLORONCOLOR), beside two baselines in the same run: a plain counted loop doing
// the same colour look-up and nearest-neighbour stepping, and pixman compositing an indexed
// image with a nearest filter.
#include "bench/platform/gdi/BenchSurface.h"
#include "platform/base/BitmapInfo.h"
#include "platform/gdi/BitmapFunctions.h"
#include "platform/gdi/BlitFunctions.h"
#include "platform/gdi/DeviceContextFunctions.h"

#include <benchmark/benchmark.h>
#include <pixman.h>

#include <cstdint>
#include <vector>

namespace {

constexpr int kSide = 1024;
// 1536, the side that the argument 150 gives. A larger argument needs a larger value here, or
// PlainLoop would write past the end of its buffer.
constexpr int kLargest = kSide * 3 / 2;

// One source image with its colours held twice: as RGBQUAD entries for StretchDIBits and as packed
// 32-bit words for the two baselines. Both tables must describe the same colours for the runs to
// be comparable.
struct Frame {
    BITMAPINFO256 info{};
    std::vector<BYTE> bits;
    std::uint32_t palette[256];

    Frame()
    {
        info.bmiHeader = platform::DibInfo(kSide, -kSide, 8).bmiHeader;
        for (int i = 0; i < 256; ++i) {
            info.bmiColors[i] = RGBQUAD{static_cast<BYTE>(i), static_cast<BYTE>(255 - i), static_cast<BYTE>(i / 2), 0};
            // Red, green and blue go from high byte to low under a full alpha byte. Index 100 has
            // red 50, green 155 and blue 100, which packs to 0xFF329B64.
            palette[i] = 0xFF000000u | static_cast<std::uint32_t>(i / 2) << 16 | static_cast<std::uint32_t>(255 - i) << 8 |
                         static_cast<std::uint32_t>(i);
        }
        // DIB rows are padded to four bytes; 1024 one-byte pixels already are a multiple of four,
        // so the stride equals the width.
        bits.resize(static_cast<std::size_t>(kSide) * kSide);
        for (int y = 0; y < kSide; ++y)
            for (int x = 0; x < kSide; ++x)
                bits[static_cast<std::size_t>(y) * kSide + static_cast<std::size_t>(x)] = static_cast<BYTE>((x * 7 + y * 3) & 0xFF);
    }
};

const Frame& TheFrame()
{
    // Built on the first call and then shared, so the three benchmarks read the same bytes.
    static const Frame frame;
    return frame;
}

// The destination: large enough for the x1.5 copy.
struct Target : gdibench::BenchSurface {
    // The base constructor has already made dc here. COLORONCOLOR drops or repeats pixels instead
    // of blending them, which keeps the work comparable with the nearest-neighbour baselines.
    Target() : BenchSurface(kLargest, kLargest) { SetStretchBltMode(dc, COLORONCOLOR); }
};

int DestinationSide(benchmark::State& state)
{
    return static_cast<int>(kSide * state.range(0) / 100);
}

void StretchDibitsFrame(benchmark::State& state)
{
    const Frame& frame = TheFrame();
    Target target;
    const int side = DestinationSide(state);
    for (auto _ : state) {
        // BITMAPINFO declares a single colour entry, so the structure with the full table is
        // passed through a cast.
        StretchDIBits(target.dc, 0, 0, side, side, 0, 0, kSide, kSide, frame.bits.data(),
                      reinterpret_cast<const BITMAPINFO*>(&frame.info), DIB_RGB_COLORS, SRCCOPY);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * side * side);
}

// The __restrict promises let the compiler assume that a store to dest changes neither source nor
// palette; the three must not overlap.
void PlainLoop(const BYTE* __restrict source, const std::uint32_t* __restrict palette, std::uint32_t* __restrict dest,
               int destStride, int side)
{
    // Source pixels per destination pixel in 16.16 fixed point, rounded down so that the last
    // index stays inside the frame. For side 1536 the step is 43690, and column 1535 reads source
    // column 1023.
    const std::uint32_t step = static_cast<std::uint32_t>((static_cast<std::uint64_t>(kSide) << 16) / static_cast<std::uint64_t>(side));
    for (int y = 0; y < side; ++y) {
        const BYTE* in = source + static_cast<std::size_t>((static_cast<std::uint64_t>(y) * step) >> 16) * kSide;
        std::uint32_t* out = dest + static_cast<std::size_t>(y) * static_cast<std::size_t>(destStride);
        for (int x = 0; x < side; ++x)
            out[x] = palette[in[(static_cast<std::uint32_t>(x) * step) >> 16]];
    }
}

void PlainCountedLoop(benchmark::State& state)
{
    const Frame& frame = TheFrame();
    std::vector<std::uint32_t> dest(static_cast<std::size_t>(kLargest) * kLargest);
    const int side = DestinationSide(state);
    for (auto _ : state) {
        PlainLoop(frame.bits.data(), frame.palette, dest.data(), kLargest, side);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * side * side);
}

void PixmanIndexedNearest(benchmark::State& state)
{
    const Frame& frame = TheFrame();
    // pixman keeps the pointer to this table and not a copy, so the table has to outlive the
    // source image.
    static pixman_indexed_t indexed{};
    indexed.color = 0;
    for (int i = 0; i < 256; ++i)
        indexed.rgba[i] = frame.palette[i];
    pixman_image_t* source = pixman_image_create_bits(PIXMAN_c8, kSide, kSide,
                                                      reinterpret_cast<std::uint32_t*>(const_cast<BYTE*>(frame.bits.data())), kSide);
    pixman_image_set_indexed(source, &indexed);
    std::vector<std::uint32_t> dest(static_cast<std::size_t>(kLargest) * kLargest);
    pixman_image_t* target = pixman_image_create_bits(PIXMAN_x8r8g8b8, kLargest, kLargest, dest.data(), kLargest * 4);
    const int side = DestinationSide(state);
    pixman_transform_t transform;
    // The transform maps destination positions back to source positions, so the factor is source
    // over destination: about 0.667 when enlarging to 1536.
    pixman_transform_init_scale(&transform, pixman_double_to_fixed(static_cast<double>(kSide) / side),
                                pixman_double_to_fixed(static_cast<double>(kSide) / side));
    pixman_image_set_transform(source, &transform);
    pixman_image_set_filter(source, PIXMAN_FILTER_NEAREST, nullptr, 0);
    for (auto _ : state) {
        pixman_image_composite32(PIXMAN_OP_SRC, source, nullptr, target, 0, 0, 0, 0, 0, 0, side, side);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * side * side);
    // Both images were made over memory the caller supplied, so this frees the image objects and
    // leaves the pixels to dest and the frame.
    pixman_image_unref(target);
    pixman_image_unref(source);
}

}

// The argument is the destination's side in percent of the frame's.
BENCHMARK(StretchDibitsFrame)->Arg(100)->Arg(150)->Arg(50)->Unit(benchmark::kMicrosecond);
BENCHMARK(PlainCountedLoop)->Arg(100)->Arg(150)->Arg(50)->Unit(benchmark::kMicrosecond);
BENCHMARK(PixmanIndexedNearest)->Arg(100)->Arg(150)->Arg(50)->Unit(benchmark::kMicrosecond);

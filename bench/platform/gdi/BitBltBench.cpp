// BitBlt SRCCOPY of a full-screen 32-bit back buffer onto another surface, as a double-buffered
// paint presents it, beside a plain copy of the same rows.
#include "bench/platform/gdi/BenchSurface.h"
#include "platform/gdi/BlitFunctions.h"

#include <benchmark/benchmark.h>

#include <cstring>

namespace {

constexpr int kBufferWidth = 1920;
constexpr int kBufferHeight = 1080;

void BitBltBackBuffer(benchmark::State& state)
{
    gdibench::BenchSurface source(kBufferWidth, kBufferHeight);
    gdibench::BenchSurface target(kBufferWidth, kBufferHeight);
    // The odd multiplier, wrapping at 32 bits, gives each pixel a value of its own, and the writes
    // touch the source's memory before timing starts.
    for (int i = 0; i < kBufferWidth * kBufferHeight; ++i)
        source.pixels[i] = static_cast<std::uint32_t>(i) * 2654435761u;
    for (auto _ : state) {
        BitBlt(target.dc, 0, 0, kBufferWidth, kBufferHeight, source.dc, 0, 0, SRCCOPY);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kBufferWidth * kBufferHeight);
}

void PlainRowCopy(benchmark::State& state)
{
    gdibench::BenchSurface source(kBufferWidth, kBufferHeight);
    gdibench::BenchSurface target(kBufferWidth, kBufferHeight);
    for (auto _ : state) {
        // One block covers all the rows because a row of 1920 four-byte pixels is 7680 bytes with
        // no padding after it; the whole copy is 8,294,400 bytes.
        std::memcpy(target.pixels, source.pixels, std::size_t{kBufferWidth} * kBufferHeight * 4);
        // Makes the copied pixels count as observed, so that repeated identical copies are not
        // merged or dropped.
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kBufferWidth * kBufferHeight);
}

}

BENCHMARK(BitBltBackBuffer)->Unit(benchmark::kMicrosecond);
BENCHMARK(PlainRowCopy)->Unit(benchmark::kMicrosecond);

// One refresh of the memory-map picture (the address-space walk, the marking of the pools'
// buffers, the free runs) beside the least it could cost: clearing the 262,144 picture bytes,
// and reading the process's mapping list once.
#include "ui/diagnostics/MemoryMapPicture.h"

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstring>
#include <vector>

namespace {

void MemoryMapRefresh(benchmark::State& state)
{
    std::vector<std::uint8_t> pixels(MemoryMap::kPixelCount);
    for (auto _ : state) {
        const auto runs = MemoryMap::DrawPicture(MemoryMap::Pixels(pixels.data(), MemoryMap::kPixelCount));
        benchmark::DoNotOptimize(runs);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(MemoryMapRefresh)->Unit(benchmark::kMicrosecond);

void MemoryMapClearPicture(benchmark::State& state)
{
    std::vector<std::uint8_t> pixels(MemoryMap::kPixelCount);
    for (auto _ : state) {
        std::memset(pixels.data(), 0, pixels.size());
        benchmark::DoNotOptimize(pixels.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(MemoryMapClearPicture)->Unit(benchmark::kMicrosecond);

void MemoryMapReadMappingList(benchmark::State& state)
{
    char buffer[4096];
    for (auto _ : state) {
        const int file = ::open("/proc/self/maps", O_RDONLY | O_CLOEXEC);
        std::size_t total = 0;
        for (ssize_t got; (got = ::read(file, buffer, sizeof buffer)) > 0;)
            total += static_cast<std::size_t>(got);
        ::close(file);
        benchmark::DoNotOptimize(total);
    }
}
BENCHMARK(MemoryMapReadMappingList)->Unit(benchmark::kMicrosecond);

}

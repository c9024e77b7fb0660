// 1,000 expansions of a page header with every placeholder beside formatting the same values
// with the standard library directly (strftime for the dates and times, swprintf for the
// numbers and texts), in the same run: the counter "ratio" is the expansion's time over the
// standard library's.
#include <benchmark/benchmark.h>

#include "frames/generic/PageHeaderFooter.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <cwchar>
#include <string>

namespace {

constexpr int kExpansions = 1000;
constexpr wchar_t kEveryPlaceholder[] = L"&d &D&b&t &T &p&P &N&b&v &x &&&h";

const frames::PageHeaderTexts& Texts()
{
    static const frames::PageHeaderTexts texts{L"Quenry Vada [4.2.1]", L"Page %d of %d"};
    return texts;
}

std::size_t ExpandAll(std::time_t now)
{
    std::size_t characters = 0;
    for (int i = 0; i < kExpansions; ++i) {
        const frames::PageHeaderParts parts =
            frames::ExpandPageHeaderText(kEveryPlaceholder, i + 1, kExpansions, now, Texts());
        characters += parts.left.size() + parts.centre.size() + parts.right.size();
    }
    return characters;
}

// The same values as the header, each written by the standard library into the three parts.
std::size_t FormatAllDirectly(std::time_t now)
{
    std::size_t characters = 0;
    for (int i = 0; i < kExpansions; ++i) {
        std::tm local{};
        localtime_r(&now, &local);
        wchar_t shortDate[64];
        wchar_t longDate[128];
        wchar_t time[64];
        wchar_t fullTime[64];
        std::wcsftime(shortDate, 64, L"%m/%d/%Y", &local);
        std::wcsftime(longDate, 128, L"%A, %B %d, %Y", &local);
        std::wcsftime(time, 64, L"%I:%M:%S %p", &local);
        std::wcsftime(fullTime, 64, L"%H:%M:%S", &local);
        wchar_t pages[128];
        std::swprintf(pages, 128, L"%d %d Page %d of %d", i + 1, kExpansions, i + 1, kExpansions);
        std::wstring left = std::wstring(shortDate) + L" " + longDate;
        std::wstring centre = std::wstring(time) + L" " + fullTime + L" " + pages;
        std::wstring right = Texts().program + L" &x &";
        characters += left.size() + centre.size() + right.size();
    }
    return characters;
}

void BM_PageHeaderExpansions(benchmark::State& state)
{
    const std::time_t now = std::time(nullptr);
    for (auto _ : state)
        benchmark::DoNotOptimize(ExpandAll(now));
    state.SetItemsProcessed(state.iterations() * kExpansions);
}

void BM_PageHeaderStandardFormatting(benchmark::State& state)
{
    const std::time_t now = std::time(nullptr);
    for (auto _ : state)
        benchmark::DoNotOptimize(FormatAllDirectly(now));
    state.SetItemsProcessed(state.iterations() * kExpansions);
}

// Both in each iteration, timed apart.
void BM_PageHeaderRatio(benchmark::State& state)
{
    using Clock = std::chrono::steady_clock;
    const std::time_t now = std::time(nullptr);
    Clock::duration expanded{};
    Clock::duration direct{};
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        benchmark::DoNotOptimize(ExpandAll(now));
        const Clock::time_point middle = Clock::now();
        benchmark::DoNotOptimize(FormatAllDirectly(now));
        expanded += middle - start;
        direct += Clock::now() - middle;
    }
    state.counters["ratio"] = direct.count() > 0 ? static_cast<double>(expanded.count()) / direct.count() : 0.0;
}

BENCHMARK(BM_PageHeaderExpansions)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PageHeaderStandardFormatting)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PageHeaderRatio)->Unit(benchmark::kMicrosecond);

}

// A getter answers from its cache after the first read: one memory load, plus the settings lock
// for locked settings and a copy for texts. The first read after a reset goes to the store and
// is the baseline the cached reads are compared with.
#include "settings/GeneralColourSettings.h"
#include "settings/GeneralSwitchSettings.h"
#include "settings/GeneralTextSettings.h"
#include "settings/MammographyDisplaySettings.h"
#include "settings/SettingsCache.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

// The store of this run lives in a private folder, never in the user's own configuration.
const bool kPrivateStore = [] {
    const char* tmp = std::getenv("TMPDIR");
    std::string pattern = std::string(tmp != nullptr && tmp[0] == '/' ? tmp : "/tmp") + "/qv-settings-bench-XXXXXX";
    if (::mkdtemp(pattern.data()) == nullptr)
        std::abort();
    ::setenv("XDG_CONFIG_HOME", pattern.c_str(), 1);
    ::setenv("XDG_DATA_HOME", pattern.c_str(), 1);
    static const std::filesystem::path owned = pattern;
    std::atexit([] {
        std::error_code ignored;
        std::filesystem::remove_all(owned, ignored);
    });
    return true;
}();

void CachedSwitch(benchmark::State& state)
{
    Settings::GetAskDeleteAnnotations();
    for (auto _ : state)
        benchmark::DoNotOptimize(Settings::GetAskDeleteAnnotations());
}
BENCHMARK(CachedSwitch);

void CachedColour(benchmark::State& state)
{
    Settings::GetCutlinesColor();
    for (auto _ : state)
        benchmark::DoNotOptimize(Settings::GetCutlinesColor());
}
BENCHMARK(CachedColour);

void CachedLockedInteger(benchmark::State& state)
{
    Settings::GetMammoCheckeredBorderWidth();
    for (auto _ : state)
        benchmark::DoNotOptimize(Settings::GetMammoCheckeredBorderWidth());
}
BENCHMARK(CachedLockedInteger);

void CachedText(benchmark::State& state)
{
    Settings::GetECGChannelGain();
    for (auto _ : state)
        benchmark::DoNotOptimize(Settings::GetECGChannelGain());
}
BENCHMARK(CachedText);

void FirstReadAfterReset(benchmark::State& state)
{
    for (auto _ : state) {
        Settings::ResetCache();
        benchmark::DoNotOptimize(Settings::GetCutlinesColor());
    }
}
BENCHMARK(FirstReadAfterReset);

}

// Loading the blue look as the program ships it, from the program's pack: the styled look's
// whole load (the style text read, and the pictures it names decoded as far as the look makes
// renderers of them), beside decoding the look's pictures alone and beside reading the bytes of
// the same resources, the least any load could cost. Ratios are taken within one run.
#include "platform/mfc/looks/CMFCVisualManagerOffice2007.h"
#include "platform/mfc/looks/StyleImageTable.h"
#include "platform/resources/ImageResources.h"
#include "platform/resources/ResourceModule.h"
#include "tests/TestProgramPaths.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// The program's pack, the current resource module for the whole run.
HMODULE Pack()
{
    static const HMODULE pack = [] {
        const std::filesystem::path path = qvtest::BesideThisProgram(QV_PROGRAM_PACK);
        const HMODULE module = LoadLibraryExW(path.wstring().c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
        if (module == nullptr) {
            std::fprintf(stderr, "the program's pack is missing: %s\n", path.string().c_str());
            std::exit(1);
        }
        AfxSetResourceHandle(module);
        return module;
    }();
    return pack;
}

std::vector<std::wstring> BluePictureNames()
{
    std::vector<std::wstring> names;
    for (const StyleImageElement& row : kStyleImageElements)
        names.push_back(L"BLUE_" + std::wstring(row.identifier.begin(), row.identifier.end()));
    return names;
}

void BM_LoadBlueLook(benchmark::State& state)
{
    Pack();
    if (!CMFCVisualManagerOffice2007::SetStyle(CMFCVisualManagerOffice2007::Office2007_LunaBlue)) {
        state.SkipWithError("the blue look is not in the pack");
        return;
    }
    CMFCVisualManagerOffice2007 manager;
    for (auto _ : state) {
        manager.OnUpdateSystemColors();
        benchmark::DoNotOptimize(manager.IsStyleLoaded());
    }
    CMFCVisualManagerOffice2007::CleanStyle();
}
BENCHMARK(BM_LoadBlueLook)->Unit(benchmark::kMicrosecond);

void BM_DecodeBluePictures(benchmark::State& state)
{
    const HMODULE pack = Pack();
    const std::vector<std::wstring> names = BluePictureNames();
    for (auto _ : state) {
        for (const std::wstring& name : names) {
            const HBITMAP strip = platform::LoadPngResource(pack, name.c_str(), L"PNG");
            benchmark::DoNotOptimize(strip);
            DeleteObject(strip);
        }
    }
}
BENCHMARK(BM_DecodeBluePictures)->Unit(benchmark::kMicrosecond);

// The baseline: every byte of the style text and of its pictures found and read once.
void BM_ReadBlueLookBytes(benchmark::State& state)
{
    const HMODULE pack = Pack();
    const std::vector<std::wstring> names = BluePictureNames();
    std::int64_t bytes = 0;
    for (auto _ : state) {
        unsigned sum = 0;
        auto read = [&](LPCWSTR type, LPCWSTR name) {
            if (auto found = platform::FindResourceBytes(pack, 0, type, 0, name)) {
                for (const std::uint8_t byte : *found)
                    sum += byte;
                bytes += static_cast<std::int64_t>(found->size());
            }
        };
        read(L"STYLE_XML", L"BLUE_IDX_OFFICE2007_STYLE");
        for (const std::wstring& name : names)
            read(L"PNG", name.c_str());
        benchmark::DoNotOptimize(sum);
    }
    state.SetBytesProcessed(bytes);
}
BENCHMARK(BM_ReadBlueLookBytes)->Unit(benchmark::kMicrosecond);

}

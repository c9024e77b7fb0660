// Loading the shipped blue look: its style text read and every picture it names decoded into a
// renderer or image list, as the styled look does at each OnUpdateSystemColors, beside reading
// the same resources' bytes (the style text and each picture, found and summed), the least any
// loading could cost.
#include "platform/mfc/CMFCVisualManagerOffice2007.h"
#include "platform/mfc/StyleImageTable.h"
#include "platform/resources/ResourceModule.h"
#include "tests/TestProgramPaths.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// The program's pack, the resource module while the benchmark runs, with the blue look selected.
class BluePack {
public:
    BluePack()
    {
        const std::wstring path = qvtest::BesideThisProgram(QV_PROGRAM_PACK).wstring();
        m_pack = LoadLibraryExW(path.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
        if (m_pack == nullptr)
            throw std::runtime_error("the program's pack does not load");
        AfxSetResourceHandle(m_pack);
        if (!CMFCVisualManagerOffice2007::SetStyle(CMFCVisualManagerOffice2007::Office2007_LunaBlue))
            throw std::runtime_error("the pack holds no blue look");
        for (const StyleImageElement& row : kStyleImageElements)
            m_pictures.push_back(L"BLUE_" + std::wstring(row.identifier.begin(), row.identifier.end()));
    }
    HMODULE Pack() const { return m_pack; }
    const std::vector<std::wstring>& Pictures() const { return m_pictures; }

private:
    HMODULE m_pack = nullptr;
    std::vector<std::wstring> m_pictures;
};

const BluePack& Pack()
{
    static const BluePack pack;
    return pack;
}

void BM_LoadBlueStyle(benchmark::State& state)
{
    Pack();
    CMFCVisualManagerOffice2007 manager;
    for (auto _ : state) {
        manager.OnUpdateSystemColors();
        if (!manager.IsStyleLoaded())
            state.SkipWithError("the blue look did not load");
        benchmark::DoNotOptimize(manager.GetStyleRenderer("MENU", "ItemBack"));
    }
}
BENCHMARK(BM_LoadBlueStyle)->Unit(benchmark::kMillisecond);

// The baseline: the style text's and every picture's bytes found in the pack and read once.
void BM_ReadBlueStyleBytes(benchmark::State& state)
{
    const BluePack& pack = Pack();
    for (auto _ : state) {
        std::uint64_t sum = 0;
        const auto read = [&sum](std::optional<std::span<const std::uint8_t>> bytes) {
            if (!bytes)
                return;
            for (const std::uint8_t byte : *bytes)
                sum += byte;
        };
        read(platform::FindResourceBytes(pack.Pack(), 0, L"STYLE_XML", 0, L"BLUE_IDX_OFFICE2007_STYLE"));
        for (const std::wstring& picture : pack.Pictures())
            read(platform::FindResourceBytes(pack.Pack(), 0, L"PNG", 0, picture));
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_ReadBlueStyleBytes)->Unit(benchmark::kMillisecond);

}

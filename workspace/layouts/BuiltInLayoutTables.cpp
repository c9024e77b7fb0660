#include "workspace/layouts/BuiltInLayoutTables.h"

#include "platform/resources/ResourceModule.h"

namespace Layouts {

namespace {

// The blocks' resources in the program's own pack (tools/layouts/LayoutTables.rc), which stays
// loaded for the whole run: the spans stay valid.
constexpr wchar_t kLayoutTableType[] = L"LAYOUTS";
constexpr WORD kDefaultLayoutTable = 1;
constexpr WORD kOrthogonalLayoutTable = 2;
constexpr WORD kWaveformLayoutTable = 3;

std::span<const std::uint8_t> LayoutTableResource(WORD number)
{
    const auto bytes = platform::FindResourceBytes(nullptr, 0, kLayoutTableType, number, {});
    return bytes ? *bytes : std::span<const std::uint8_t>();
}

}

std::span<const std::uint8_t> DefaultLayoutTable()
{
    return LayoutTableResource(kDefaultLayoutTable);
}

std::span<const std::uint8_t> OrthogonalLayoutTable()
{
    return LayoutTableResource(kOrthogonalLayoutTable);
}

std::span<const std::uint8_t> WaveformLayoutTable()
{
    return LayoutTableResource(kWaveformLayoutTable);
}

}

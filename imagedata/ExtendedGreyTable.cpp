#include "imagedata/ExtendedGreyTable.h"

namespace ImageDataLut {
namespace {

// Added to grey k for the levels 6k to 6k + 5: red, blue, green, red and green, green and blue.
constexpr std::uint32_t kSteps[6] = {0, 0x010000, 0x000001, 0x000100, 0x010100, 0x000101};

constexpr std::array<std::uint32_t, 2 * kExtendedGreyLevels> MakeTable()
{
    std::array<std::uint32_t, 2 * kExtendedGreyLevels> table{};
    for (std::uint32_t level = 0; level + 1 < kExtendedGreyLevels; ++level) {
        const std::uint32_t k = level / 6;
        const std::uint32_t step = kSteps[level % 6];
        table[level] = k * 0x010101u + step;
        table[kExtendedGreyLevels + level] = (255 - k) * 0x010101u - step;
    }
    table[kExtendedGreyLevels - 1] = 0xFFFFFF;
    table[2 * kExtendedGreyLevels - 1] = 0;
    return table;
}

// Built by the compiler: ready before any code runs.
constinit const std::array<std::uint32_t, 2 * kExtendedGreyLevels> kTable = MakeTable();

}

const std::uint32_t* ExtendedGreyTable::GetColours(bool inverted)
{
    return kTable.data() + (inverted ? kExtendedGreyLevels : 0);
}

}

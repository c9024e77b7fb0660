/*
 * Builds the palette at compile time by walking a cube of five levels per component and skipping
 * greys and dark mixes. A separate count with the same filter is checked against the declared
 * size, so a change in the number of kept mixes stops the build.
 */
#include "workspace/panes/IdentifyPalette.h"

namespace {

constexpr std::array<std::uint32_t, 5> kLevels{0x00, 0x40, 0x80, 0xC0, 0xFF};

constexpr bool IsLeftOut(std::uint32_t red, std::uint32_t green, std::uint32_t blue)
{
    const bool grey = red == green && green == blue;
    const bool dark = red <= 0x40 && green <= 0x40 && blue <= 0x40;
    return grey || dark;
}

constexpr std::size_t CountKeptMixes()
{
    std::size_t count = 0;
    for (const std::uint32_t red : kLevels)
        for (const std::uint32_t blue : kLevels)
            for (const std::uint32_t green : kLevels)
                count += IsLeftOut(red, green, blue) ? 0 : 1;
    return count;
}

// 125 mixes less the five greys and the six other dark ones.
static_assert(CountKeptMixes() == kIdentifyPaletteSize);

constexpr std::array<std::uint32_t, kIdentifyPaletteSize> BuildPalette()
{
    std::array<std::uint32_t, kIdentifyPaletteSize> palette{};
    std::size_t count = 0;
    // The loop order fixes each colour's index. Red starts at 0xFF, so the first entry is
    // 0x000000FF and the next, with green at 0x40, is 0x000040FF.
    for (auto red = kLevels.rbegin(); red != kLevels.rend(); ++red)
        for (const std::uint32_t blue : kLevels)
            for (const std::uint32_t green : kLevels)
                if (!IsLeftOut(*red, green, blue))
                    palette.at(count++) = (blue << 16) | (green << 8) | *red;
    return palette;
}

constexpr std::array<std::uint32_t, kIdentifyPaletteSize> kPalette = BuildPalette();

}

const std::array<std::uint32_t, kIdentifyPaletteSize>& GetIdentifyPalette()
{
    return kPalette;
}

#pragma once
// The colours the identify mode gives the segments, one picked at random per segment.
#include <array>
#include <cstddef>
#include <cstdint>

// Every mix of red, green and blue at 0x00, 0x40, 0x80, 0xC0 and 0xFF but the greys and the
// other mixes too dark to read a label on (every component at most 0x40). Colour references
// (0x00BBGGRR), red falling from 0xFF to 0x00, within it blue rising, within that green rising.
inline constexpr std::size_t kIdentifyPaletteSize = 114;

const std::array<std::uint32_t, kIdentifyPaletteSize>& GetIdentifyPalette();

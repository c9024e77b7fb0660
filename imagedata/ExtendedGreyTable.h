#pragma once
// Extended grey: 1531 levels (0 to 1530) shown on 8 bits per channel. Between grey k and grey
// k + 1 lie five colours that raise one or two of grey k's bytes by one, so that neighbouring
// levels differ by the smallest step a display can show.
#include <array>
#include <cstdint>

namespace ImageDataLut {

inline constexpr std::uint32_t kExtendedGreyLevels = 1531;

class ExtendedGreyTable {
public:
    // The colour (0x00RRGGBB) of each level; the inverted half runs from white to black.
    static const std::uint32_t* GetColours(bool inverted);
};

}

#pragma once
// The label font as a measurement item keeps it: the 92 bytes of the font description, every
// number little-endian and the face name as 32 UTF-16 code units, whatever the host's byte order.
#include "platform/gdi/LogFont.h"

#include <array>
#include <cstddef>
#include <cstdint>

namespace measurements {

inline constexpr std::size_t kLabelFontBlockSize = 92;

std::array<std::uint8_t, kLabelFontBlockSize> EncodeLabelFontBlock(const LOGFONTW& font);

// False, with `font` unchanged, unless the block is exactly 92 bytes. A face name that fills its
// 32 code units without a terminator (a block from another writer) is cut at a whole character
// so that it ends within the field, as every reader of the description expects.
bool DecodeLabelFontBlock(const std::uint8_t* bytes, std::size_t size, LOGFONTW& font);

}

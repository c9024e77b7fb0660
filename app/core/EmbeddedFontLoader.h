#pragma once
// Installs one of the font files the program carries, for this process only.
#include "app/core/InterfaceFont.h"

#include <cstdint>

// The largest font file a record may state: the program's fonts are a few hundred kilobytes, and
// the size is allocated before the stream is inflated.
inline constexpr std::uint32_t kMaximumEmbeddedFontSize = 64u << 20;

// Inflates the record's zlib stream into a buffer of its stated size and adds the font to the
// process; whether that gave at least one font. False for a stated size of 0 or above the
// limit, a stream that does not inflate, and bytes that hold no font. The fonts stay for the
// life of the process.
[[nodiscard]] bool LoadEmbeddedFont(const EmbeddedFont& font);

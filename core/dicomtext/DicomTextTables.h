#pragma once
// Constant tables of the DICOM text helpers, generated at build time by
// tools/dicomtext/GenerateDicomTextTables from the C library's converters and ICU.
#include <cstddef>
#include <cstdint>

namespace dicomtext::tables {

inline constexpr std::uint16_t kUndefined = 0xFFFF;

// Decoding of the single-byte repertoires, by repertoire row and byte. Rows without a
// single-byte table hold kUndefined throughout.
extern const std::uint16_t kSingleByte[17][256];

// Decoding of the double-byte repertoires (rows 2, 3, 13 and 14 in that order), 94 x 94 pairs
// indexed by ((first & 0x7F) - 0x21) * 94 + (second & 0x7F) - 0x21; kUndefined where undefined.
extern const std::uint16_t kDoubleByte[4][94 * 94];

// GB 18030 two-byte codes: lead 0x81-0xFE, second byte 0x40-0xFE, index
// (lead - 0x81) * 191 + second - 0x40. Four-byte codes of the Basic Multilingual Plane by their
// linear index. kUndefined where undefined.
extern const std::uint16_t kGb18030TwoByte[126 * 191];
inline constexpr std::size_t kGb18030FourByteCount = 39420;
extern const std::uint16_t kGb18030FourByte[kGb18030FourByteCount];

// Simple lower-case mapping of the Basic Multilingual Plane: kLowerCaseIndex[high byte] selects a
// block of kLowerCaseBlocks or is -1 (characters unchanged).
extern const std::uint16_t kLowerCaseBlocks[11][256];
extern const std::int8_t kLowerCaseIndex[256];

// ASCII transliteration for code points up to 0x1FFFF: kTransliterationIndex[code point / 256]
// selects a block or is -1 (unchanged). A block value is 0 (dropped), 0xE000 + k (expansion k)
// or the replacement code point.
extern const std::uint32_t kTransliterationBlocks[27][256];
extern const std::int8_t kTransliterationIndex[512];
inline constexpr std::uint32_t kExpansionBase = 0xE000;
inline constexpr std::uint32_t kExpansionLast = 0xE150;
extern const char32_t* const kExpansions[];
extern const std::size_t kExpansionCount;

}  // namespace dicomtext::tables

#pragma once
// The version block: the program's own binary record of its version, built at build time and
// placed in the section ".qv_version" of every deliverable (executable or shared library).
//
// Layout (all integers little-endian; every item starts at a multiple of 4 bytes from the
// start of the block, so the block can be read in place from any 4-aligned buffer):
//
//   0   u32  magic 0x42565651 ("QVVB" in file order)
//   4   u32  format version, 1
//   8   u32  total byte length of the block, header included
//   12  u32  translation count T (0: the block has no translation table)
//   16  52 bytes VS_FIXEDFILEINFO: 13 u32 fields in their usual order, signature 0xFEEF04BD
//   68  T x { u16 language, u16 code page }
//   ..  u32  string table count S
//   ..  S x string table:
//           u16 language, u16 code page, u32 entry count E,
//           E x entry: u32 key length K, u32 value length V (code points, without the
//                      terminator), then K + 1 u32 code points of the key and V + 1 of the
//                      value, each ending in 0.
//
// Texts are stored as UTF-32 code points so that wide-text answers point straight into the
// block (wchar_t is UTF-32 here). Anything after the total length (section padding) is ignored.
#include "platform/resources/VersionInfo.h"

#include <cstdint>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace platform {

inline constexpr char kVersionSectionName[] = ".qv_version";
inline constexpr std::uint32_t kVersionBlockMagic = 0x42565651;
inline constexpr std::uint32_t kVersionBlockFormat = 1;

struct VersionTranslation {
    WORD language = 0;
    WORD codePage = 0;
};

struct VersionStringTable {
    VersionTranslation translation;
    std::vector<std::pair<std::wstring, std::wstring>> values; // key, value
};

struct VersionBlockContents {
    VS_FIXEDFILEINFO fixed{};
    std::vector<VersionTranslation> translations;
    std::vector<VersionStringTable> stringTables;
};

std::vector<std::uint8_t> EncodeVersionBlock(const VersionBlockContents& contents);

// True when `block` starts with a complete, well-formed version block; `length` receives its
// total length. Every count and length is checked against the bytes present.
bool CheckVersionBlock(std::span<const std::uint8_t> block, std::uint32_t& length);

}

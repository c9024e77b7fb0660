/*
 * Writes version data as one flat block and checks such a block before it is read in place.
 * EncodeVersionBlock appends the parts in order and fills in the total length last.
 * CheckVersionBlock follows the same chain of counts and lengths and hands back only that total,
 * so a change to the layout has to be made in both.
 */
#include "platform/resources/VersionBlock.h"

#include "platform/resources/PackBytes.h"

#include <cstring>

namespace platform {
namespace {

constexpr std::size_t kHeaderLength = 16;
constexpr std::size_t kFixedOffset = kHeaderLength;
// 16 + 52 = 68. With the string table count that follows the translations, the smallest possible
// block is 72 bytes.
constexpr std::size_t kTranslationsOffset = kFixedOffset + sizeof(VS_FIXEDFILEINFO);

}

std::vector<std::uint8_t> EncodeVersionBlock(const VersionBlockContents& contents)
{
    std::vector<std::uint8_t> out;
    PutU32(out, kVersionBlockMagic);
    PutU32(out, kVersionBlockFormat);
    PutU32(out, 0); // total length, filled in below
    PutU32(out, static_cast<std::uint32_t>(contents.translations.size()));
    // Walks the struct as a row of DWORDs in declaration order, so it must consist of nothing
    // else.
    const DWORD* fixed = &contents.fixed.dwSignature;
    for (std::size_t i = 0; i < sizeof(VS_FIXEDFILEINFO) / sizeof(DWORD); ++i)
        PutU32(out, fixed[i]);
    for (const VersionTranslation& translation : contents.translations) {
        PutU16(out, translation.language);
        PutU16(out, translation.codePage);
    }
    PutU32(out, static_cast<std::uint32_t>(contents.stringTables.size()));
    for (const VersionStringTable& table : contents.stringTables) {
        PutU16(out, table.translation.language);
        PutU16(out, table.translation.codePage);
        PutU32(out, static_cast<std::uint32_t>(table.values.size()));
        for (const auto& [key, value] : table.values) {
            PutU32(out, static_cast<std::uint32_t>(key.size()));
            PutU32(out, static_cast<std::uint32_t>(value.size()));
            PutText(out, key);
            PutText(out, value);
        }
    }
    const auto length = static_cast<std::uint32_t>(out.size());
    // Overwrites the placeholder at offset 8, low byte first: a length of 72 becomes 48 00 00 00
    // in hex.
    for (int i = 0; i < 4; ++i)
        out[8 + i] = static_cast<std::uint8_t>(length >> (8 * i));
    return out;
}

bool CheckVersionBlock(std::span<const std::uint8_t> block, std::uint32_t& length)
{
    if (block.size() < kTranslationsOffset + 4)
        return false;
    if (GetU32(block, 0) != kVersionBlockMagic || GetU32(block, 4) != kVersionBlockFormat)
        return false;
    const std::uint32_t total = GetU32(block, 8);
    if (total > block.size() || total < kTranslationsOffset + 4 || total % 4 != 0)
        return false;
    const std::span<const std::uint8_t> body = block.first(total);
    // Every step compares counts against the bytes left, in 64-bit arithmetic, so a hostile
    // count can neither overflow nor send the reader past the end.
    std::uint64_t offset = kTranslationsOffset + std::uint64_t{GetU32(body, 12)} * 4;
    if (offset + 4 > total)
        return false;
    const std::uint32_t tables = GetU32(body, offset);
    offset += 4;
    // A table takes at least 8 bytes and an entry at least 16, so even a huge count soon ends at
    // the tests against `total`.
    for (std::uint32_t t = 0; t < tables; ++t) {
        if (offset + 8 > total)
            return false;
        const std::uint32_t entries = GetU32(body, offset + 4);
        offset += 8;
        for (std::uint32_t e = 0; e < entries; ++e) {
            if (offset + 8 > total)
                return false;
            const std::uint64_t keyLength = GetU32(body, offset);
            const std::uint64_t valueLength = GetU32(body, offset + 4);
            const std::uint64_t keyOffset = offset + 8;
            const std::uint64_t valueOffset = keyOffset + (keyLength + 1) * 4;
            const std::uint64_t end = valueOffset + (valueLength + 1) * 4;
            // For an entry at 80 with a key of 1 and an empty value, valueOffset is 96 and end is
            // 100. This test must precede the terminator reads, which rely on `end` lying inside
            // the block.
            if (end > total)
                return false;
            if (GetU32(body, valueOffset - 4) != 0 || GetU32(body, end - 4) != 0)
                return false;
            offset = end;
        }
    }
    length = total;
    return true;
}

}

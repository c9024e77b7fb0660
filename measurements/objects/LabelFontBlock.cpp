/*
 * Converts a LOGFONTW to and from a fixed block of bytes, with every multi-byte field written low
 * byte first, so the layout depends neither on the machine's byte order nor on the structure's
 * padding. Encoding and decoding share the same offsets and byte field table, so a layout change
 * must be made there for both directions to agree.
 */
#include "measurements/objects/LabelFontBlock.h"

#include "platform/gdi/FaceName.h"

#include <cstddef>
#include <iterator>

namespace measurements {

namespace {

// Byte offsets of the fields that are not single bytes; the eight byte fields follow the weight.
constexpr std::size_t kHeightAt = 0;
constexpr std::size_t kWidthAt = 4;
constexpr std::size_t kEscapementAt = 8;
constexpr std::size_t kOrientationAt = 12;
constexpr std::size_t kWeightAt = 16;
constexpr std::size_t kItalicAt = 20;
constexpr std::size_t kFaceNameAt = 28;

// Shifting an unsigned copy keeps negative values well defined: a height of -12 is 0xFFFFFFF4 and
// is stored as F4 FF FF FF.
void PutLong(std::uint8_t* bytes, std::size_t at, LONG value)
{
    const auto bits = static_cast<std::uint32_t>(value);
    for (std::size_t i = 0; i < 4; ++i)
        bytes[at + i] = static_cast<std::uint8_t>(bits >> (8 * i));
}

LONG GetLong(const std::uint8_t* bytes, std::size_t at)
{
    std::uint32_t bits = 0;
    for (std::size_t i = 0; i < 4; ++i)
        bits |= static_cast<std::uint32_t>(bytes[at + i]) << (8 * i);
    // The signed 32-bit step restores the sign even where LONG is wider, so F4 FF FF FF reads back
    // as -12.
    return static_cast<LONG>(static_cast<std::int32_t>(bits));
}

// The eight byte fields in their stored order, from offset 20.
constexpr BYTE LOGFONTW::*kByteFields[] = {
    &LOGFONTW::lfItalic,       &LOGFONTW::lfUnderline,     &LOGFONTW::lfStrikeOut, &LOGFONTW::lfCharSet,
    &LOGFONTW::lfOutPrecision, &LOGFONTW::lfClipPrecision, &LOGFONTW::lfQuality,   &LOGFONTW::lfPitchAndFamily,
};
// Eight fields from offset 20 end at 28, where the face name starts; adding or removing one stops
// the build.
static_assert(kItalicAt + std::size(kByteFields) == kFaceNameAt);

}

std::array<std::uint8_t, kLabelFontBlockSize> EncodeLabelFontBlock(const LOGFONTW& font)
{
    std::array<std::uint8_t, kLabelFontBlockSize> block{};
    PutLong(block.data(), kHeightAt, font.lfHeight);
    PutLong(block.data(), kWidthAt, font.lfWidth);
    PutLong(block.data(), kEscapementAt, font.lfEscapement);
    PutLong(block.data(), kOrientationAt, font.lfOrientation);
    PutLong(block.data(), kWeightAt, font.lfWeight);
    for (std::size_t i = 0; i < std::size(kByteFields); ++i)
        block[kItalicAt + i] = font.*kByteFields[i];
    for (std::size_t i = 0; i < LF_FACESIZE; ++i) {
        // Each unit takes two bytes, so 0x0416 is stored as 16 04.
        const auto unit = static_cast<std::uint16_t>(font.lfFaceName[i]);
        block[kFaceNameAt + 2 * i] = static_cast<std::uint8_t>(unit);
        block[kFaceNameAt + 2 * i + 1] = static_cast<std::uint8_t>(unit >> 8);
    }
    return block;
}

bool DecodeLabelFontBlock(const std::uint8_t* bytes, std::size_t size, LOGFONTW& font)
{
    // The size must match exactly; shorter and longer blocks are both refused.
    if (bytes == nullptr || size != kLabelFontBlockSize)
        return false;
    // Filled separately, so a refused block leaves the caller's font as it was.
    LOGFONTW read{};
    read.lfHeight = GetLong(bytes, kHeightAt);
    read.lfWidth = GetLong(bytes, kWidthAt);
    read.lfEscapement = GetLong(bytes, kEscapementAt);
    read.lfOrientation = GetLong(bytes, kOrientationAt);
    read.lfWeight = GetLong(bytes, kWeightAt);
    for (std::size_t i = 0; i < std::size(kByteFields); ++i)
        read.*kByteFields[i] = bytes[kItalicAt + i];
    bool terminated = false;
    for (std::size_t i = 0; i < LF_FACESIZE; ++i) {
        read.lfFaceName[i] = static_cast<char16_t>(bytes[kFaceNameAt + 2 * i] | (bytes[kFaceNameAt + 2 * i + 1] << 8));
        terminated = terminated || read.lfFaceName[i] == u'\0';
    }
    // Reached only when all 32 units are non-zero; a name with a terminator is kept unit for unit,
    // including whatever follows it.
    if (!terminated)
        platform::SetFaceName(read, platform::FaceNameToUtf8(read));
    font = read;
    return true;
}

}

#pragma once
// The JSON of the automation channel: the strict reading of a frame's object, the compact
// writing of one, and the hexadecimal form in which UTF-16 text and raw bytes cross.
#include <json/value.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

inline constexpr int kMaxJsonNesting = 64;

// One JSON object: no comments, no duplicate keys, nothing after it, at most kMaxJsonNesting
// levels deep. False with the reader's reason in `error` otherwise.
bool ParseJsonObject(std::string_view text, Json::Value& object, std::string& error);
// The compact UTF-8 form of `value`.
std::string WriteJson(const Json::Value& value);

// Lower-case hexadecimal of bytes, and back (nothing for odd lengths or other characters).
std::string HexFromBytes(const std::uint8_t* bytes, std::size_t size);
std::optional<std::vector<std::uint8_t>> BytesFromHex(std::string_view hex);

// UTF-16 code units as the hexadecimal of their little-endian bytes, and back (nothing unless
// the length is a multiple of four).
std::string HexFromUtf16(std::u16string_view units);
std::optional<std::u16string> Utf16FromHex(std::string_view hex);

// UTF-16 units and UTF-8 text for people and tools: a lone surrogate becomes U+FFFD.
std::string Utf8FromUtf16(std::u16string_view units);
std::u16string Utf16FromUtf8(std::string_view text);

}

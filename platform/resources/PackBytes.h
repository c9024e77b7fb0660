#pragma once
// Little-endian words and UTF-32 texts, as the version block and the resource pack store them,
// and the case-blind comparison their names use.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace platform {

static_assert(sizeof(wchar_t) == 4, "packed texts are UTF-32 and read in place as wide text");

void PutU16(std::vector<std::uint8_t>& out, std::uint16_t value);
void PutU32(std::vector<std::uint8_t>& out, std::uint32_t value);
// The text's code points and a terminating 0.
void PutText(std::vector<std::uint8_t>& out, std::wstring_view text);
// The 32-bit word at `offset`; the caller has checked that four bytes are there.
std::uint32_t GetU32(std::span<const std::uint8_t> bytes, std::uint64_t offset);
// Equal but for letter case.
bool EqualNoCase(std::wstring_view a, std::wstring_view b);

}

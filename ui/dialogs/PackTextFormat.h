#pragma once
// Formatting of the language pack's format texts. A pack is outside input: a translated text may
// hold any conversion, so only its integer placeholders (%d, %i, %u, %x, %X, %o, with flags,
// width, precision and length letters) take the numbers given, in order; every other
// conversion, and a placeholder beyond the numbers given, stays as written. "%%" gives "%".
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

std::wstring FormatPackText(std::wstring_view format, std::initializer_list<std::int64_t> numbers);

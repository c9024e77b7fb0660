#pragma once
// UTF-16 at the edges of the layer (the clipboard's text). Wide text in memory holds one code
// point per unit.
#include <string>
#include <string_view>

namespace platform {

// Unpaired surrogates become U+FFFD.
std::wstring Utf16ToWide(std::u16string_view text);
// True when every surrogate in `text` is one half of a high-low pair, so that Utf16ToWide
// replaces nothing.
bool IsWellFormedUtf16(std::u16string_view text);
// Code points past U+10FFFF and lone surrogates become U+FFFD; the others above U+FFFF become
// surrogate pairs.
std::u16string WideToUtf16(std::wstring_view text);

}

#pragma once
// UTF-8 at the edges of the layer: file names, narrow API texts. Wide text in memory holds one
// code point per unit.
#include <string>
#include <string_view>

namespace platform {

// Code points that UTF-8 cannot carry (surrogates, values past U+10FFFF) become U+FFFD.
std::string WideToUtf8(std::wstring_view text);
// Malformed or cut sequences become U+FFFD, one per bad byte.
std::wstring Utf8ToWide(std::string_view text);

}

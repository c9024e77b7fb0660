#pragma once
// Text at the registry's boundary: wide text (UTF-32 in memory) to and from the UTF-16LE bytes
// that string values are stored as, and the folding under which names compare.
#include "platform/base/Types.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// UTF-16LE bytes of `text`: code points above U+FFFF become surrogate pairs; lone surrogate
// values in the input are kept as single units so that they survive a round trip.
std::vector<BYTE> WideToUtf16Le(std::wstring_view text);

// Wide text of UTF-16LE bytes. An odd last byte is ignored (never read past `size`); a valid
// surrogate pair becomes one code point, a lone surrogate stays as it is. Zeros are kept.
std::wstring Utf16LeToWide(const BYTE* bytes, std::size_t size);

// The form under which two names are the same name: letters of Latin, Greek and Cyrillic
// upper-cased code point by code point, the same in every process whatever its locale.
std::wstring FoldRegistryName(std::wstring_view name);

// Names as they are kept in the database's text columns (UTF-8; lone surrogates are encoded
// like other code points so that every wide text comes back unchanged).
std::string RegistryNameToUtf8(std::wstring_view name);
std::wstring Utf8ToRegistryName(std::string_view text);

}

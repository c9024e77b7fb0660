#pragma once
// Text in the 8-bit code pages of the user's locale, for the places where the platform's 8-bit
// text crosses into wide text (the clipboard's CF_TEXT).
#include "platform/base/Types.h"

#include <string>
#include <string_view>

// The ANSI code page of the user's locale (1252 for a locale the layer does not know).
UINT GetACP();

namespace platform {

// The text in the code page; characters the code page lacks become '?'. An unknown code page
// gives '?' for every character beyond ASCII.
std::string WideToCodePage(UINT codePage, std::wstring_view text);
// The bytes read in the code page; bytes it does not define become U+FFFD.
std::wstring CodePageToWide(UINT codePage, std::string_view bytes);

}

#pragma once
// The user's language and code pages, taken from the locale environment (LC_ALL, then
// LC_MESSAGES, then LANG) and answered with the platform's locale identifiers.
#include "platform/base/Types.h"

using LCID = DWORD;
using LANGID = WORD;
using LCTYPE = DWORD;

inline constexpr LCID LOCALE_USER_DEFAULT = 0x0400;
inline constexpr LCTYPE LOCALE_IDEFAULTLANGUAGE = 0x0009;     // hexadecimal text, "0409"
inline constexpr LCTYPE LOCALE_IDEFAULTCODEPAGE = 0x000B;     // OEM code page, decimal text
inline constexpr LCTYPE LOCALE_IDEFAULTANSICODEPAGE = 0x1004; // ANSI code page, decimal text

// The user's locale; a locale the layer does not know, "C" and "POSIX" answer English (United
// States), 0x0409.
LCID GetUserDefaultLCID();
LANGID GetUserDefaultLangID();

// Writes the value of `type` for `locale` (LOCALE_USER_DEFAULT or an identifier the layer knows)
// into `data` and returns its length with the terminator. With `size` 0 only the needed length
// is returned. 0 on failure: ERROR_INSUFFICIENT_BUFFER or ERROR_INVALID_PARAMETER.
int GetLocaleInfoW(LCID locale, LCTYPE type, LPWSTR data, int size);

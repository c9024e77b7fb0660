#pragma once
// Identifiers written as text: the registry and configuration files name classes by their
// 38-character brace form, "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}".
#include "platform/base/Guid.h"
#include "platform/base/Types.h"

using LPCOLESTR = const wchar_t*;
using LPCLSID = CLSID*;

inline constexpr HRESULT NOERROR = 0;
// The text is not the brace form of an identifier.
inline constexpr HRESULT CO_E_CLASSSTRING = static_cast<HRESULT>(0x800401F3);

// Parses the brace form (hexadecimal digits of either case, nothing before or after it) into
// `*classId`. Anything else, a null text included, gives CO_E_CLASSSTRING and GUID_NULL; a null
// `classId` gives E_INVALIDARG.
[[nodiscard]] HRESULT CLSIDFromString(LPCOLESTR text, LPCLSID classId);

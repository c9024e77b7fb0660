#pragma once
// Counted wide strings that cross object interfaces. A null string is distinct from an empty
// one; the count is kept before the text, which is also terminated, so the text can be read as
// an ordinary wide string.
#include "platform/base/Types.h"

using OLECHAR = wchar_t;
using BSTR = OLECHAR*;

// A copy of the terminated `text`; null for a null `text` or when memory runs out.
BSTR SysAllocString(const OLECHAR* text);
// `length` characters of `text`, or that many zeroed characters for a null `text`.
BSTR SysAllocStringLen(const OLECHAR* text, UINT length);
// The count of characters; 0 for a null string.
UINT SysStringLen(BSTR text);
// Frees a string made by the functions above; a null string is ignored.
void SysFreeString(BSTR text);

#pragma once
// The tagged value that object interfaces pass: nothing, a number, a string or an object.
#include "platform/access/Bstr.h"
#include "platform/access/Unknown.h"

using VARTYPE = USHORT;
inline constexpr VARTYPE VT_EMPTY = 0;
inline constexpr VARTYPE VT_I4 = 3;
inline constexpr VARTYPE VT_BSTR = 8;
inline constexpr VARTYPE VT_DISPATCH = 9;

struct tagVARIANT {
    VARTYPE vt;
    WORD wReserved1;
    WORD wReserved2;
    WORD wReserved3;
    union {
        LONG lVal;
        BSTR bstrVal;
        IDispatch* pdispVal;
    };
};
using VARIANT = tagVARIANT;

void VariantInit(VARIANT* value);
// Frees the string or releases the object the value holds, and leaves it VT_EMPTY.
HRESULT VariantClear(VARIANT* value);

namespace platform {

inline VARIANT VariantOfLong(LONG number)
{
    VARIANT value;
    VariantInit(&value);
    value.vt = VT_I4;
    value.lVal = number;
    return value;
}

}

#pragma once
// The engine's value record: a type, its units and one 64-bit word of data, which holds an
// integer, a float or a bool in place and owns the text or map of the other types. A record is
// made empty with ValueInit and freed with ValueClear; ValueCopy copies deeply.
#include "platform/base/Types.h"

#include <cstdint>

namespace platform::html {

struct SciterValue {
    UINT t;
    UINT u;
    std::uint64_t d;
};

// Types.
inline constexpr UINT kValueUndefined = 0;
inline constexpr UINT kValueNull = 1;
inline constexpr UINT kValueBool = 2;
inline constexpr UINT kValueInteger = 3;
inline constexpr UINT kValueFloat = 4;
inline constexpr UINT kValueString = 5;
inline constexpr UINT kValueMap = 9;

// Units of a string.
inline constexpr UINT kStringPlain = 0;
inline constexpr UINT kStringError = 1;
inline constexpr UINT kStringSymbol = 0xFFFF;

// Results of the value functions.
inline constexpr UINT kValueOk = 0;
inline constexpr UINT kValueBadParameter = 1;
inline constexpr UINT kValueBadType = 2;

UINT ValueInit(SciterValue* value);
UINT ValueClear(SciterValue* value);
UINT ValueCopy(SciterValue* destination, const SciterValue* source);
// The text stays the value's: valid until it is changed or cleared.
UINT ValueStringData(const SciterValue* value, LPCWSTR* chars, UINT* length);
UINT ValueStringDataSet(SciterValue* value, LPCWSTR chars, UINT length, UINT units);
UINT ValueIntData(const SciterValue* value, INT* data);
// `type` is kValueInteger or kValueBool.
UINT ValueIntDataSet(SciterValue* value, INT data, UINT type, UINT units);
// An undefined value becomes an empty map first; the key must be a string. A present key keeps
// its place and takes the new value; a new key goes last.
UINT ValueSetValueToKey(SciterValue* value, const SciterValue* key, const SciterValue* item);

// The entries of a map value in their order, for native functions reading their arguments;
// zero for any other value.
UINT ValueMapSize(const SciterValue* value);
const SciterValue* ValueMapKey(const SciterValue* value, UINT index);
const SciterValue* ValueMapItem(const SciterValue* value, UINT index);
}

#include "platform/base/GuidText.h"

#include <cstddef>
#include <cstdint>

namespace {

constexpr std::size_t kBraceFormLength = 38;

int HexDigit(wchar_t c)
{
    if (c >= L'0' && c <= L'9')
        return c - L'0';
    if (c >= L'a' && c <= L'f')
        return c - L'a' + 10;
    if (c >= L'A' && c <= L'F')
        return c - L'A' + 10;
    return -1;
}

// Reads `digits` hexadecimal digits at `text`; false at the first character that is not one.
bool ReadHex(const wchar_t* text, int digits, std::uint32_t& value)
{
    value = 0;
    for (int i = 0; i < digits; ++i) {
        const int digit = HexDigit(text[i]);
        if (digit < 0)
            return false;
        value = (value << 4) | static_cast<std::uint32_t>(digit);
    }
    return true;
}

bool Parse(const wchar_t* text, GUID& id)
{
    // Stops at a terminator before the full length, so a short text is never read past its end.
    std::size_t length = 0;
    while (length <= kBraceFormLength && text[length] != L'\0')
        ++length;
    if (length != kBraceFormLength || text[0] != L'{' || text[37] != L'}')
        return false;
    for (const std::size_t dash : {9u, 14u, 19u, 24u}) {
        if (text[dash] != L'-')
            return false;
    }
    std::uint32_t value = 0;
    if (!ReadHex(text + 1, 8, value))
        return false;
    id.Data1 = value;
    if (!ReadHex(text + 10, 4, value))
        return false;
    id.Data2 = static_cast<std::uint16_t>(value);
    if (!ReadHex(text + 15, 4, value))
        return false;
    id.Data3 = static_cast<std::uint16_t>(value);
    // The last eight bytes are written in byte order: two in the fourth group, six in the fifth.
    const int offsets[8] = {20, 22, 25, 27, 29, 31, 33, 35};
    for (int i = 0; i < 8; ++i) {
        if (!ReadHex(text + offsets[i], 2, value))
            return false;
        id.Data4[i] = static_cast<std::uint8_t>(value);
    }
    return true;
}

}

HRESULT CLSIDFromString(LPCOLESTR text, LPCLSID classId)
{
    if (classId == nullptr)
        return E_INVALIDARG;
    GUID parsed{};
    if (text == nullptr || !Parse(text, parsed)) {
        *classId = GUID_NULL;
        return CO_E_CLASSSTRING;
    }
    *classId = parsed;
    return NOERROR;
}

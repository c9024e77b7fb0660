/*
 * Converts face names between the fixed UTF-16 field and UTF-8, going through wide strings that
 * hold one whole character per element.
 */
#include "platform/gdi/FaceName.h"

#include "platform/base/Utf8.h"

#include <algorithm>

namespace platform {

std::string FaceNameToUtf8(const LOGFONTW& font)
{
    const std::u16string_view units(font.lfFaceName, LF_FACESIZE);
    // Without a terminator, find gives npos and the minimum keeps the whole field.
    const std::u16string_view name = units.substr(0, std::min(units.find(u'\0'), units.size()));
    std::wstring codes;
    for (std::size_t i = 0; i < name.size(); ++i) {
        const char32_t unit = name[i];
        if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < name.size() && name[i + 1] >= 0xDC00 &&
            name[i + 1] <= 0xDFFF) {
            // The pair D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600.
            codes.push_back(static_cast<wchar_t>(0x10000 + ((unit - 0xD800) << 10) + (name[i + 1] - 0xDC00)));
            ++i;
        } else if (unit >= 0xD800 && unit <= 0xDFFF) {
            codes.push_back(L'\xFFFD');
        } else {
            codes.push_back(static_cast<wchar_t>(unit));
        }
    }
    return WideToUtf8(codes);
}

void SetFaceName(LOGFONTW& font, std::string_view utf8)
{
    // Supplies the terminator and clears old units, which matter to FindFontFace because it
    // compares whole descriptions byte by byte.
    std::fill(std::begin(font.lfFaceName), std::end(font.lfFaceName), u'\0');
    std::size_t used = 0;
    for (const wchar_t code : Utf8ToWide(utf8)) {
        const auto value = static_cast<char32_t>(code);
        const std::size_t units = value >= 0x10000 ? 2 : 1;
        // Keeps the last unit for the terminator; a pair that would not fit ends the name rather
        // than being split.
        if (used + units > LF_FACESIZE - 1)
            break;
        if (units == 2) {
            font.lfFaceName[used++] = static_cast<char16_t>(0xD800 + ((value - 0x10000) >> 10));
            font.lfFaceName[used++] = static_cast<char16_t>(0xDC00 + ((value - 0x10000) & 0x3FF));
        } else {
            font.lfFaceName[used++] = static_cast<char16_t>(value);
        }
    }
}

}

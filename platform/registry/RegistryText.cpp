#include "platform/registry/RegistryText.h"

namespace platform {

std::vector<BYTE> WideToUtf16Le(std::wstring_view text)
{
    std::vector<BYTE> bytes;
    bytes.reserve(text.size() * 2);
    auto put = [&bytes](std::uint32_t unit) {
        bytes.push_back(static_cast<BYTE>(unit & 0xFF));
        bytes.push_back(static_cast<BYTE>((unit >> 8) & 0xFF));
    };
    for (const wchar_t c : text) {
        const auto code = static_cast<std::uint32_t>(c);
        if (code > 0xFFFF && code <= 0x10FFFF) {
            const std::uint32_t value = code - 0x10000;
            put(0xD800 + (value >> 10));
            put(0xDC00 + (value & 0x3FF));
        } else if (code > 0x10FFFF) {
            put(0xFFFD);
        } else {
            put(code);
        }
    }
    return bytes;
}

std::wstring Utf16LeToWide(const BYTE* bytes, std::size_t size)
{
    std::wstring text;
    const std::size_t units = size / 2;
    text.reserve(units);
    auto unitAt = [bytes](std::size_t i) {
        return static_cast<std::uint32_t>(bytes[2 * i]) | (static_cast<std::uint32_t>(bytes[2 * i + 1]) << 8);
    };
    for (std::size_t i = 0; i < units; ++i) {
        const std::uint32_t unit = unitAt(i);
        if (unit >= 0xD800 && unit < 0xDC00 && i + 1 < units) {
            const std::uint32_t next = unitAt(i + 1);
            if (next >= 0xDC00 && next < 0xE000) {
                text.push_back(static_cast<wchar_t>(0x10000 + ((unit - 0xD800) << 10) + (next - 0xDC00)));
                ++i;
                continue;
            }
        }
        text.push_back(static_cast<wchar_t>(unit));
    }
    return text;
}

namespace {

wchar_t FoldCharacter(wchar_t c)
{
    const auto code = static_cast<std::uint32_t>(c);
    if (code >= 'a' && code <= 'z')
        return static_cast<wchar_t>(code - 0x20);
    if (code < 0x80)
        return c;
    if ((code >= 0xE0 && code <= 0xFE && code != 0xF7))
        return static_cast<wchar_t>(code - 0x20);
    if (code == 0xFF)
        return static_cast<wchar_t>(0x178);
    if (code >= 0x100 && code <= 0x17F && code != 0x131 && code != 0x138 && code != 0x149) {
        // Latin Extended-A pairs: upper at even (0x100..0x137, 0x14A..0x177) or odd positions.
        if ((code < 0x138 || (code >= 0x14A && code <= 0x177)) && (code & 1) == 1)
            return static_cast<wchar_t>(code - 1);
        if (((code >= 0x139 && code <= 0x148) || (code >= 0x179 && code <= 0x17E)) && (code & 1) == 0)
            return static_cast<wchar_t>(code - 1);
        return c;
    }
    if (code >= 0x3B1 && code <= 0x3C9 && code != 0x3C2)
        return static_cast<wchar_t>(code - 0x20);
    if (code >= 0x430 && code <= 0x44F)
        return static_cast<wchar_t>(code - 0x20);
    if (code >= 0x450 && code <= 0x45F)
        return static_cast<wchar_t>(code - 0x50);
    return c;
}

}

std::wstring FoldRegistryName(std::wstring_view name)
{
    std::wstring folded(name);
    for (wchar_t& c : folded)
        c = FoldCharacter(c);
    return folded;
}

std::string RegistryNameToUtf8(std::wstring_view name)
{
    std::string text;
    text.reserve(name.size());
    for (const wchar_t c : name) {
        auto code = static_cast<std::uint32_t>(c);
        if (code > 0x10FFFF)
            code = 0xFFFD;
        if (code < 0x80) {
            text.push_back(static_cast<char>(code));
        } else if (code < 0x800) {
            text.push_back(static_cast<char>(0xC0 | (code >> 6)));
            text.push_back(static_cast<char>(0x80 | (code & 0x3F)));
        } else if (code < 0x10000) {
            text.push_back(static_cast<char>(0xE0 | (code >> 12)));
            text.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
            text.push_back(static_cast<char>(0x80 | (code & 0x3F)));
        } else {
            text.push_back(static_cast<char>(0xF0 | (code >> 18)));
            text.push_back(static_cast<char>(0x80 | ((code >> 12) & 0x3F)));
            text.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
            text.push_back(static_cast<char>(0x80 | (code & 0x3F)));
        }
    }
    return text;
}

std::wstring Utf8ToRegistryName(std::string_view text)
{
    // Only ever reads what RegistryNameToUtf8 wrote; a malformed byte becomes U+FFFD.
    std::wstring name;
    name.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        int extra = 0;
        std::uint32_t code = 0;
        if (lead < 0x80) {
            code = lead;
        } else if ((lead & 0xE0) == 0xC0) {
            extra = 1;
            code = lead & 0x1F;
        } else if ((lead & 0xF0) == 0xE0) {
            extra = 2;
            code = lead & 0x0F;
        } else if ((lead & 0xF8) == 0xF0) {
            extra = 3;
            code = lead & 0x07;
        } else {
            name.push_back(L'\xFFFD');
            ++i;
            continue;
        }
        if (i + static_cast<std::size_t>(extra) >= text.size()) {
            name.push_back(L'\xFFFD');
            break;
        }
        for (int k = 1; k <= extra; ++k)
            code = (code << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
        name.push_back(static_cast<wchar_t>(code));
        i += 1 + static_cast<std::size_t>(extra);
    }
    return name;
}

}

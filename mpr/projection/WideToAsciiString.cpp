#include "mpr/projection/WideToAsciiString.h"

#include <cstdint>

std::string WideToAsciiString(const wchar_t* text)
{
    std::string ascii;
    if (text == nullptr)
        return ascii;
    for (; *text != L'\0'; ++text) {
        const auto code = static_cast<std::uint32_t>(*text);
        if (code <= 127)
            ascii.push_back(static_cast<char>(code));
        else
            ascii.append(code > 0xFFFF ? "??" : "?");
    }
    return ascii;
}

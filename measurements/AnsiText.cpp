#include "measurements/AnsiText.h"

#include "platform/base/CodePages.h"

#include <algorithm>

namespace measurements {

std::wstring WidenAnsiText(std::string_view bytes)
{
    // The names and UIDs of many thousands of stored items take the short way.
    if (std::all_of(bytes.begin(), bytes.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; }))
        return std::wstring(bytes.begin(), bytes.end());
    return platform::CodePageToWide(GetACP(), bytes);
}

}

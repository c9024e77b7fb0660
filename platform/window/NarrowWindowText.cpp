// The 8-bit window text functions, over the wide ones.
#include "platform/base/LastError.h"
#include "platform/base/Utf8.h"
#include "platform/window/WindowFunctions.h"

#include <cstring>
#include <string>

BOOL SetWindowTextA(HWND window, LPCSTR text)
{
    // Null is handed on as null, since there is no text to convert.
    if (text == nullptr)
        return SetWindowTextW(window, nullptr);
    const std::wstring wide = platform::Utf8ToWide(text);
    return SetWindowTextW(window, wide.c_str());
}

int GetWindowTextA(HWND window, LPSTR text, int maxCount)
{
    if (text == nullptr || maxCount <= 0)
        return 0;
    text[0] = '\0';
    const int length = GetWindowTextLengthW(window);
    if (length <= 0)
        return 0;
    std::wstring wide(static_cast<std::size_t>(length) + 1, L'\0');
    // The text may have become shorter since its length was read, so the string is cut to the
    // count actually copied, which also drops the terminator.
    wide.resize(static_cast<std::size_t>(GetWindowTextW(window, wide.data(), length + 1)));
    // Whole characters only: a cut sequence would read back as a different text.
    std::string narrow;
    for (const wchar_t character : wide) {
        const std::string one = platform::WideToUtf8(std::wstring_view(&character, 1));
        // One byte stays reserved for the terminator. With maxCount 4 and two characters of two
        // bytes each, the second would make 4 > 3, so only the first is copied and 2 is returned.
        if (narrow.size() + one.size() > static_cast<std::size_t>(maxCount - 1))
            break;
        narrow += one;
    }
    std::memcpy(text, narrow.c_str(), narrow.size() + 1);
    return static_cast<int>(narrow.size());
}

#include "ui/controls/WindowClassName.h"

#include "platform/window/WindowClass.h"

#include <cwctype>

bool IsWindowOfClass(HWND window, std::wstring_view className)
{
    // Class names are at most 256 characters.
    wchar_t name[257] = {};
    const int length = GetClassNameW(window, name, static_cast<int>(std::size(name)));
    if (length <= 0 || static_cast<std::size_t>(length) != className.size())
        return false;
    for (std::size_t i = 0; i < className.size(); ++i) {
        if (std::towupper(static_cast<wint_t>(name[i])) != std::towupper(static_cast<wint_t>(className[i])))
            return false;
    }
    return true;
}

#include "ui/dialogs/ChildClassName.h"

#include "platform/window/WindowClass.h"

#include <cwctype>

std::wstring UpperCaseClassName(HWND window)
{
    // Longer names than any class has are cut, and then match no table entry.
    wchar_t name[1025] = {};
    const int length = GetClassNameW(window, name, static_cast<int>(std::size(name)));
    std::wstring upper(name, static_cast<std::size_t>(length > 0 ? length : 0));
    for (wchar_t& character : upper)
        character = static_cast<wchar_t>(std::towupper(static_cast<wint_t>(character)));
    return upper;
}

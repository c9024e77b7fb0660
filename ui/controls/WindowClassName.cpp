#include "ui/controls/WindowClassName.h"

#include "platform/controls/FoldedText.h"
#include "platform/window/WindowClass.h"

#include <string>

bool IsWindowOfClass(HWND window, std::wstring_view className)
{
    // Class names are at most 256 characters.
    wchar_t name[257] = {};
    const int length = GetClassNameW(window, name, static_cast<int>(std::size(name)));
    // Folded character by character, as the window manager folds the names it registers.
    return length > 0 &&
           platform::CompareFolded(std::wstring(name, static_cast<std::size_t>(length)), std::wstring(className)) == 0;
}

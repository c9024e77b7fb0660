#pragma once
// Whether a window is of a window class, compared as the window manager compares class names
// (without regard to case).
#include "platform/base/Types.h"

#include <string_view>

bool IsWindowOfClass(HWND window, std::wstring_view className);

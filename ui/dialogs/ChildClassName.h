#pragma once
// The window class of a dialog's child as the dialog base's tables name classes: upper-cased.
#include "platform/base/Types.h"

#include <string>

// Empty for a window that is gone.
std::wstring UpperCaseClassName(HWND window);

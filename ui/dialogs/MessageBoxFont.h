#pragma once
// The face and size of the message box's font: "Segoe UI" at 9 points when the system has it or
// the program runs with its own copy as the interface face, else "MS Shell Dlg" at 8 points; both
// grow with the dialog point size of the interface scale.
#include "platform/base/Types.h"

#include <string>
#include <string_view>
#include <vector>

struct MessageBoxFont {
    std::wstring face;
    WORD size = 0;
};

// The face from the installed families (compared without regard to case) and the program's own
// interface face (empty when it keeps the default).
std::wstring ChooseMessageBoxFace(const std::vector<std::u16string>& installedFamilies,
                                  std::u16string_view interfaceFace);
// The point size for `face` at the dialog point size `dialogPoints` (8 at the standard scale),
// truncated.
WORD MessageBoxFontSize(std::wstring_view face, double dialogPoints);
// The process's choice, made on first use from the installed families, and the size at the
// current interface scale.
MessageBoxFont GetMessageBoxFont();

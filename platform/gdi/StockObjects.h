#pragma once
// Stock objects: made once, shared by every DC, and never deleted.
#include "platform/gdi/GdiObjects.h"

inline constexpr int WHITE_BRUSH = 0;
inline constexpr int BLACK_BRUSH = 4;
inline constexpr int NULL_BRUSH = 5;
inline constexpr int HOLLOW_BRUSH = NULL_BRUSH;
inline constexpr int WHITE_PEN = 6;
inline constexpr int BLACK_PEN = 7;
inline constexpr int NULL_PEN = 8;
// The interface font: "MS Shell Dlg", height -11.
inline constexpr int DEFAULT_GUI_FONT = 17;

// Null (ERROR_INVALID_PARAMETER) for an index not listed above.
HGDIOBJ GetStockObject(int index);

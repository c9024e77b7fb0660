#include "ui/controls/ParentControlColor.h"

#include "platform/gdi/BrushFunctions.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/window/MessageFunctions.h"
#include "platform/window/WindowFunctions.h"

COLORREF ParentControlColor(HWND control, HDC dc, UINT message, COLORREF fallback)
{
    const HWND parent = GetParent(control);
    if (parent == nullptr)
        return fallback;
    const auto brush = reinterpret_cast<HBRUSH>(
        SendMessageW(parent, message, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(control)));
    if (brush == nullptr)
        return fallback;
    LOGBRUSH description{};
    if (GetObjectW(brush, sizeof description, &description) != sizeof description || description.lbStyle != BS_SOLID)
        return fallback;
    return description.lbColor;
}

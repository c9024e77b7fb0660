/*
 * Asks a control's parent for a brush through a control-colour message and reads the answer for
 * painting. The message is sent synchronously and its result taken as a brush handle, which is
 * either reduced to a single colour or passed on as it is. No brush is deleted here, and callers
 * receive no ownership of one.
 */
#include "ui/controls/ParentControlColor.h"

#include "platform/gdi/BrushFunctions.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/window/ControlMessages.h"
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
    // A brush whose description cannot be read counts as the plain white one, whatever the
    // caller's fallback: the parent did answer with a brush.
    LOGBRUSH description{BS_SOLID, RGB(255, 255, 255), 0};
    if (GetObjectW(brush, sizeof description, &description) != sizeof description)
        return RGB(255, 255, 255);
    return description.lbStyle == BS_SOLID ? description.lbColor : fallback;
}

HBRUSH ParentStaticBrush(HWND parent, HWND control, HDC dc)
{
    const auto brush = reinterpret_cast<HBRUSH>(
        SendMessageW(parent, WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(control)));
    if (brush != nullptr)
        return brush;
    // The default procedure runs for the parent, since it is the parent that receives this
    // message.
    return reinterpret_cast<HBRUSH>(
        DefWindowProcW(parent, WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(control)));
}

bool IsHollowBrush(HBRUSH brush)
{
    LOGBRUSH description{};
    // The size check comes before lbStyle is read, so a brush that cannot be described counts as
    // not hollow.
    return brush != nullptr && GetObjectW(brush, sizeof(description), &description) == sizeof(description) &&
           description.lbStyle == BS_HOLLOW;
}

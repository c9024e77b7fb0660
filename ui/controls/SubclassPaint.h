#pragma once
// The WM_PAINT of a skin: the DC the message brings (a caller painting the window into a DC of
// its own), else the window's paint DC between BeginPaint and EndPaint.
#include "platform/mfc/core/CDC.h"
#include "platform/window/PaintFunctions.h"

template <class Paint>
void PaintSubclassWindow(HWND window, HDC given, Paint&& paint)
{
    CDC dc;
    if (given != nullptr) {
        dc.Attach(given);
        paint(dc);
        dc.Detach();
        return;
    }
    PAINTSTRUCT painting{};
    if (const HDC own = BeginPaint(window, &painting)) {
        dc.Attach(own);
        paint(dc);
        dc.Detach();
    }
    EndPaint(window, &painting);
}

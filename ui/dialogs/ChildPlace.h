#pragma once
// Where a child window stands in its dialog: its window rectangle in the dialog's client
// coordinates, the ones the dialog places its children in.
#include "platform/mfc/core/CRect.h"
#include "platform/window/WindowGeometry.h"

inline CRect ChildPlace(HWND child, HWND dialog)
{
    CRect rect;
    ::GetWindowRect(child, &rect);
    ::MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

#pragma once
// What the bar tests share: the class library's own classes in the replaceable slots, a
// window's rectangle in its parent, draining the queue, and the darkest pixel of a drawn text.
#include "platform/mfc/docking/CDockingManager.h"
#include "platform/mfc/frames/CFrameImpl.h"
#include "platform/mfc/docking/CPaneDivider.h"
#include "platform/mfc/core/CRect.h"
#include "platform/mfc/core/ReplaceableClasses.h"
#include "platform/window/MessageFunctions.h"
#include "platform/window/WindowGeometry.h"
#include "tests/MessageQueue.h"
#include "tests/platform/mfc/DrawingTestSupport.h"

namespace mfctest {

// Other tests leave their own classes in the replaceable slots.
inline void UseLibraryFrameClasses()
{
    SetReplaceableClass(ReplaceableClass::FrameImplementation, RuntimeClassOf<CFrameImpl>());
    SetReplaceableClass(ReplaceableClass::DockingManager, RuntimeClassOf<CDockingManager>());
    SetReplaceableClass(ReplaceableClass::PaneDivider, RuntimeClassOf<CPaneDivider>());
}

inline CRect RectInParent(HWND window, HWND parent)
{
    RECT rect{};
    ::GetWindowRect(window, &rect);
    MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

// The darkest pixel inside `rect`: the fully covered pixels of a text are its colour.
inline COLORREF DarkestPixelIn(const SurfaceDC& surface, const RECT& rect)
{
    COLORREF darkest = RGB(255, 255, 255);
    int least = 3 * 255 + 1;
    for (int y = rect.top; y < rect.bottom; ++y) {
        for (int x = rect.left; x < rect.right; ++x) {
            const COLORREF colour = surface.surface.At(x, y);
            const int sum = GetRValue(colour) + GetGValue(colour) + GetBValue(colour);
            if (sum < least) {
                least = sum;
                darkest = colour;
            }
        }
    }
    return darkest;
}

// The left-most column of `rect` holding a pixel of `colour`; -1 when none does.
inline int LeftmostColumnOf(const SurfaceDC& surface, const RECT& rect, COLORREF colour)
{
    for (int x = rect.left; x < rect.right; ++x) {
        for (int y = rect.top; y < rect.bottom; ++y) {
            if (surface.surface.At(x, y) == colour)
                return x;
        }
    }
    return -1;
}

}

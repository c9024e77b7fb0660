#pragma once
// The second interface of the drawers that react to the mouse (sliders, buttons, clickable
// texts). A view offers its mouse events to its corner-text container before its own tools.
#include "platform/base/Types.h"

namespace views {

// Result bits of the mouse operations.
inline constexpr UINT MOUSE_HANDLED = 1; // the event is consumed: nothing else sees it
inline constexpr UINT MOUSE_REDRAW = 2;  // the view must be repainted
inline constexpr UINT MOUSE_HOT = 4;     // the point lies over an element of the drawer

// The right, middle and extra buttons in a key state (MK_RBUTTON, MK_MBUTTON, MK_XBUTTON1 and 2):
// a press, move or release while any of them is held is none of a left-button control's.
inline constexpr UINT kOtherThanLeftButtons = 0x72;

// Flags are the key-state bits of the mouse message (MK_); points are view client pixels.
class CMouseDrawer {
public:
    virtual ~CMouseDrawer() = default;

    virtual UINT OnLButtonDblClk(UINT flags, POINT point) = 0;
    virtual UINT OnLButtonDown(UINT flags, POINT point) = 0;
    virtual UINT OnLButtonUp(UINT flags, POINT point) = 0;
    // Also the hover test.
    virtual UINT OnMouseMove(UINT flags, POINT point) = 0;
    virtual UINT OnMouseLeave() = 0;
    // The cursor is over an element of the drawer.
    virtual bool IsHot() = 0;
    // A tick of the repeat timer while a button is held.
    virtual UINT OnTimer(UINT_PTR id) = 0;
};

}

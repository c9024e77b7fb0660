#pragma once
// The drop shadow of a popup menu: a layered window of the popup's size, offset by the depth to
// the right and down, just below the popup in the stacking order, whose picture is the soft
// shadow CMFCShadowRenderer draws. The popup hides the part that lies under it, so the shadow
// shows beside and below the popup. It lets the pointer through.
#include "platform/mfc/core/CRect.h"

class PopupMenuShadow {
public:
    // The strength of the shadow at the popup's edge, a percentage of opacity of black.
    static constexpr int kStrength = 50;

    PopupMenuShadow() = default;
    PopupMenuShadow(const PopupMenuShadow&) = delete;
    PopupMenuShadow& operator=(const PopupMenuShadow&) = delete;
    ~PopupMenuShadow() { Hide(); }

    // Shows the shadow of `popup`, which occupies `rect` (screen), `depth` pixels deep. Nothing
    // for a depth of 0 or an empty rectangle.
    void Show(HWND popup, const CRect& rect, int depth);
    // The shadow goes.
    void Hide();
    HWND GetSafeHwnd() const { return m_window; }

private:
    HWND m_window = nullptr;
};

#pragma once
// The "Static" control: text labels, icons and pictures, frames, rectangles and etched lines,
// and owner-drawn statics, which only SS_NOTIFY makes take clicks.
#include "platform/controls/Control.h"
#include "platform/controls/StaticMessages.h"
#include "platform/resources/ImageResources.h"

namespace platform {

class StaticControl : public Control {
public:
    explicit StaticControl(HWND window) : Control(window) {}

    LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam) override;

    // The type, SS_TYPEMASK of the style.
    DWORD Type() const { return Style() & SS_TYPEMASK; }
    // The DrawTextW flags a text static draws with.
    UINT TextFormat() const;

protected:
    ControlAccessible* CreateAccessible() override;

private:
    // Stores an image of the kind the type shows (icons and cursors for SS_ICON, bitmaps for
    // SS_BITMAP) and answers the previous one; anything else is not stored and the previous
    // image is answered.
    HANDLE SetImage(UINT kind, HANDLE image);
    HANDLE Image(UINT kind) const;

    void Paint(HDC dc) const;
    void PaintText(HDC dc, const RECT& client) const;
    void PaintImage(HDC dc, const RECT& client) const;
    void PaintOwnerDrawn(HDC dc, const RECT& client) const;

    HANDLE m_image = nullptr;
    UINT m_imageKind = IMAGE_ICON;
};

LRESULT StaticWindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

}

#pragma once
// The "Button" control: push buttons, check boxes, radio buttons, group boxes, owner-drawn and
// split buttons.
#include "platform/controls/ButtonMessages.h"
#include "platform/controls/Control.h"

namespace platform {

class ButtonControl : public Control {
public:
    explicit ButtonControl(HWND window) : Control(window) {}

    LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam) override;

    // The kind of button the style's type makes.
    enum class Kind { Push, Check, Radio, GroupBox, OwnerDraw };
    static Kind KindOf(DWORD type);
    DWORD Type() const { return Style() & BS_TYPEMASK; }
    // BM_GETSTATE's answer: the check bits, BST_PUSHED and BST_FOCUS.
    UINT State() const { return m_state; }
    // WM_GETDLGCODE's answer, `message` the message in hand (may be null).
    UINT DialogCode(const MSG* message) const;

protected:
    ControlAccessible* CreateAccessible() override;

private:
    // Input.
    void PressWithMouse(POINT point, bool doubleClick);
    void TrackMouse(POINT point);
    // Ends a mouse or space-key press: releases the capture and the pushed look, and clicks when
    // `click` says so and the button was still pushed.
    void EndPress(bool click);
    void OnKeyDown(WPARAM key, LPARAM flags);
    void OnKeyUp(WPARAM key);
    void OnCharacter(wchar_t character);
    void OnSetFocus();
    void OnKillFocus(HWND next);
    void ClickMessage();
    // A click: automatic check boxes advance, an automatic radio button checks itself and
    // unchecks the others of its group, then BN_CLICKED.
    void Click();
    void DropDown();
    bool InDropDownPart(POINT point) const;

    // State.
    void SetCheck(UINT check);
    void SetPushed(bool pushed);
    void SetStyle(DWORD type, bool redraw);
    LRESULT SetImage(UINT type, HANDLE image);

    // Painting (ButtonControlPainting.cpp).
    void Paint(HDC dc, UINT action);
    // A change of the pushed look (ODA_SELECT) or the focus (ODA_FOCUS): owner-drawn buttons are
    // drawn by their parent at once, the others repaint.
    void ShowChange(UINT action);
    void PaintOwnerDrawn(HDC dc, UINT action, const RECT& client);
    void PaintPush(HDC dc, const RECT& client);
    void PaintCheckOrRadio(HDC dc, const RECT& client);
    void PaintGroupBox(HDC dc, const RECT& client);
    // The text or the image, aligned in `area` by the style; the rectangle it took.
    RECT PaintContent(HDC dc, const RECT& area, UINT alignment, bool disabled);
    bool HidesFocus() const;
    bool HidesAccessKeys() const;
    bool IsDefault() const;

    UINT m_state = 0;             // check bits | BST_PUSHED | BST_FOCUS
    bool m_mousePress = false;    // the left button went down on the button and is held
    bool m_keyPress = false;      // the space key went down on the button and is held
    bool m_takingFocus = false;   // the focus arrives with a mouse press, which clicks itself
    bool m_clicking = false;      // a BM_CLICK is being carried out
    bool m_dropDownPushed = false;
    HANDLE m_image = nullptr;     // BM_SETIMAGE's, the caller's
    UINT m_imageType = 0;
};

LRESULT ButtonWindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

}

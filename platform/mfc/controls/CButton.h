#pragma once
// The "Button" control's object: its state read and set through the button messages, and
// DrawItem, which draws an owner-drawn button when its parent reflects the button's
// WM_DRAWITEM to it.
#include "platform/controls/ButtonMessages.h"
#include "platform/mfc/core/CWnd.h"

class CButton : public CWnd {
public:
    static const CRuntimeClass kRuntimeClass;
    const CRuntimeClass* GetRuntimeClass() const override { return &kRuntimeClass; }

    // A child button of `parent` (BS_* type and modifiers in `style`).
    BOOL Create(LPCWSTR caption, DWORD style, const RECT& rect, CWnd* parent, UINT id);

    // BST_UNCHECKED, BST_CHECKED or BST_INDETERMINATE.
    int GetCheck() const;
    void SetCheck(int check);
    // The check state with BST_PUSHED and BST_FOCUS.
    UINT GetState() const;
    // Shows the button pushed (TRUE) or released, without clicking it.
    void SetState(BOOL pushed);
    // The low byte of the window style: the BS_* type with BS_LEFTTEXT, BS_ICON and BS_BITMAP.
    UINT GetButtonStyle() const;
    void SetButtonStyle(UINT style, BOOL redraw = TRUE);
    // The image shown with BS_ICON or BS_BITMAP; each setter answers the previous one. The
    // caller keeps owning the image.
    HICON SetIcon(HICON icon);
    HICON GetIcon() const;
    HBITMAP SetBitmap(HBITMAP bitmap);
    HBITMAP GetBitmap() const;

    // Draws an owner-drawn button (BS_OWNERDRAW) into the record's DC; the default draws
    // nothing.
    virtual void DrawItem(DRAWITEMSTRUCT* item);

    // The button's WM_DRAWITEM, reflected by its parent, goes to DrawItem.
    BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
};

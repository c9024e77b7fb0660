#pragma once
// The base of menu items that draw and behave in their own way (choices, previews, pointer
// choices). The popup menu bar calls the hooks below at its own call points; every default does
// nothing, so an item overrides only what it needs.
#include "ui/menus/CQuenryToolBarMenuButton.h"

class CQuenryCustomMenuButton : public CQuenryToolBarMenuButton {
public:
    static const CRuntimeClass kRuntimeClass;
    const CRuntimeClass* GetRuntimeClass() const override { return &kRuntimeClass; }

    CQuenryCustomMenuButton() = default;

    // --- Slots of its own, in this order -------------------------------------------------------------

    // The mouse moves over this item (the mouse-move message's flags and point, client
    // coordinates of the bar).
    virtual void OnItemMouseMove(UINT flags, CPoint point);
    // The mouse left the popup bar that holds this item (the mouse-leave message's parameters).
    virtual void OnItemMouseLeave(WPARAM wParam, LPARAM lParam);
    // The item's own action, just before its command is sent. The answer is not read by the bar;
    // the item may destroy the popup here.
    virtual BOOL OnBeforeSendCommand();
    // A key pressed while this item is highlighted; TRUE when the item handled it.
    virtual BOOL OnItemKey(UINT key);
    // Whether choosing the item sends its command at all.
    virtual BOOL CanSendCommand() const;
};

#pragma once
// The class of every menu item of the program: the class library's menu button, whose popups
// are the program's own popup menus, and which can describe itself to accessibility clients.
#include "platform/access/Bstr.h"
#include "platform/mfc/bars/CMFCToolBarMenuButton.h"

class CQuenryToolBarMenuButton : public CMFCToolBarMenuButton {
public:
    static const CRuntimeClass kRuntimeClass;
    const CRuntimeClass* GetRuntimeClass() const override { return &kRuntimeClass; }

    CQuenryToolBarMenuButton() = default;
    using CMFCToolBarMenuButton::CMFCToolBarMenuButton;

    // Marks the item as the checked one of its radio group. The class library's version repaints
    // the item through its bar, so it runs only while that bar still has a window: items are
    // also marked while a menu is being copied, before any bar exists.
    void SetRadio() override;
    // A new popup of the program's own class.
    CMFCPopupMenu* CreatePopupMenu() override;

    // --- Slots of its own ----------------------------------------------------------------------------

    // Fills `description` with a JSON description of the item and answers true; the plain item
    // answers false and leaves it untouched. Items that describe themselves override it.
    virtual bool GetAccessibleDescription(BSTR* description) const;
};

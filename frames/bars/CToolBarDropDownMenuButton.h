#pragma once
// A toolbar button whose popup is a copy of a menu it owns: every opening shows the menu's items
// as they are then (a button without a menu opens nothing). On a toolbar it always shows its
// drop-down arrow, also while it owns no menu yet.
#include "ui/menus/CQuenryToolBarMenuButton.h"

#include <memory>

class CMenu;

class CToolBarDropDownMenuButton : public CQuenryToolBarMenuButton {
public:
    static const CRuntimeClass kRuntimeClass;
    const CRuntimeClass* GetRuntimeClass() const override { return &kRuntimeClass; }

    CToolBarDropDownMenuButton();
    ~CToolBarDropDownMenuButton() override;

    // A program's menu button copies as a menu button, any other as a plain toolbar button.
    void CopyFrom(const CMFCToolBarButton& source) override;
    void OnChangeParentWnd(CWnd* parent) override;
    // None without an owned menu; else a program's popup whose bar holds a copy of the menu.
    CMFCPopupMenu* CreatePopupMenu() override;
    BOOL IsEmptyMenuAllowed() const override { return TRUE; }
    BOOL IsExclusive() const override { return TRUE; }

    // The button owns `menu` (null: none) from now on; the menu it owned before is destroyed.
    void SetMenu(CMenu* menu);
    CMenu* GetMenu() const { return m_menu.get(); }

private:
    std::unique_ptr<CMenu> m_menu;
};

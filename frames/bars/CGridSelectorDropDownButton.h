#pragma once
// The grid selector's button: on a toolbar a drop-down that opens the working areas' grid
// selector popup (view grid of the active pane and display mode); inside a popup menu, where the
// marker text "# GRID SELECTOR MENU #" puts it, a menu item whose sub-menu is that popup.
#include "ui/menus/CQuenryCustomMenuButton.h"

class CGridSelectorDropDownButton : public CQuenryCustomMenuButton {
public:
    static const CRuntimeClass kRuntimeClass;
    const CRuntimeClass* GetRuntimeClass() const override { return &kRuntimeClass; }

    // The marker text of the menu items that become this button.
    static constexpr const wchar_t* kMarkerText = L"# GRID SELECTOR MENU #";

    CGridSelectorDropDownButton() = default;
    ~CGridSelectorDropDownButton() override;

    void CopyFrom(const CMFCToolBarButton& source) override;
    // Inside a popup menu the menu item's click; elsewhere the pickers' toggle.
    BOOL OnClick(CWnd* window, BOOL delay = TRUE) override;
    // Placed into a popup menu bar, the button becomes a menu item: its text is its command's
    // string, its command none, it shows the arrow and its text only.
    void OnChangeParentWnd(CWnd* parent) override;
    CMFCPopupMenu* CreatePopupMenu() override;
    BOOL IsEmptyMenuAllowed() const override { return TRUE; }
    BOOL IsExclusive() const override { return m_bMenuMode ? FALSE : TRUE; }
};

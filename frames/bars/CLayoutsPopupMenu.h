#pragma once
// The popup of the layout and hanging-protocol pickers: the program's popup menu with the
// pickers' group bar inside instead of an item bar. While it is the active popup, the wheel over
// a group's grid scrolls that grid by a row.
#include "frames/bars/CLayoutsDropDownBar.h"
#include "ui/menus/CQuenryPopupMenu.h"

class CLayoutsPopupMenu : public CQuenryPopupMenu {
public:
    static const CRuntimeClass kRuntimeClass;
    const CRuntimeClass* GetRuntimeClass() const override { return &kRuntimeClass; }
    QV_DECLARE_MESSAGE_MAP()

    CLayoutsPopupMenu();
    ~CLayoutsPopupMenu() override;

    CMFCPopupMenuBar* GetMenuBar() override { return &m_wndLayoutsBar; }
    CLayoutsDropDownBar& GetLayoutsBar() { return m_wndLayoutsBar; }
    // The bar fills itself from its groups; no menu is imported.
    BOOL InitMenuBar() override { return TRUE; }

    // As the bar's: a new group, and an item of a group.
    int AddGroup(const std::wstring& title, bool expanded, CLayoutsDropDownBar::ToggleCallback onToggle);
    void AddItem(int groupIndex, const std::wstring& label, std::shared_ptr<Layouts::LAYOUTINFO> preview,
                 std::function<void()> action);

    // Gives the popup the size its bar asks for now, keeping its top-left corner, and repaints it.
    void FitToBar();

protected:
    int OnCreate(CREATESTRUCTW* create);
    BOOL OnMouseWheel(UINT flags, short delta, CPoint point);

    CLayoutsDropDownBar m_wndLayoutsBar;
};

#pragma once
// The program's popup menu, used for every drop-down menu, toolbar drop-down and picker: the class
// library's popup with the program's popup bar inside, accessible under the name "IDR_POPUPMENU".
#include "app/automation/CAccessibleWnd.h"
#include "platform/mfc/bars/CMFCPopupMenu.h"
#include "ui/menus/CQuenryPopupMenuBar.h"

extern template class CAccessibleWnd<CMFCPopupMenu>;

class CQuenryPopupMenu : public CAccessibleWnd<CMFCPopupMenu> {
public:
    static const CRuntimeClass kRuntimeClass;
    const CRuntimeClass* GetRuntimeClass() const override { return &kRuntimeClass; }
    QV_DECLARE_MESSAGE_MAP()

    CQuenryPopupMenu();
    CQuenryPopupMenu(CMFCToolBarMenuButton* parentButton, HMENU menu);
    ~CQuenryPopupMenu() override;

    CMFCPopupMenuBar* GetMenuBar() override { return &m_wndMenuBar; }
    CQuenryPopupMenuBar& GetQuenryMenuBar() { return m_wndMenuBar; }
    // The standard filling, then a choice list's default item.
    BOOL InitMenuBar() override;

    // --- Accessibility: the popup's elements are its bar's ----------------------------------------

    HRESULT get_accChildCount(LONG* count) override;
    HRESULT get_accChild(VARIANT child, IDispatch** object) override;
    HRESULT get_accName(VARIANT child, BSTR* name) override;
    HRESULT get_accValue(VARIANT child, BSTR* value) override;
    HRESULT get_accDescription(VARIANT child, BSTR* description) override;
    HRESULT get_accRole(VARIANT child, VARIANT* role) override;
    HRESULT get_accState(VARIANT child, VARIANT* state) override;
    HRESULT get_accFocus(VARIANT* child) override;
    HRESULT get_accSelection(VARIANT* children) override;
    HRESULT get_accDefaultAction(VARIANT child, BSTR* action) override;
    HRESULT accSelect(LONG flags, VARIANT child) override;
    HRESULT accLocation(LONG* left, LONG* top, LONG* width, LONG* height, VARIANT child) override;
    HRESULT accNavigate(LONG direction, VARIANT start, VARIANT* end) override;
    HRESULT accDoDefaultAction(VARIANT child) override;

protected:
    int OnCreate(CREATESTRUCTW* create);

    CQuenryPopupMenuBar m_wndMenuBar;
};

/*
 * Gives a toolbar button a menu of its own to drop down. SetMenu takes ownership, CreatePopupMenu
 * imports the items into a new popup at each opening, and the destructor releases the menu through
 * SetMenu(nullptr).
 */
#include "frames/bars/CToolBarDropDownMenuButton.h"

#include "platform/mfc/bars/CMFCPopupMenuBar.h"
#include "platform/mfc/core/CMenu.h"
#include "ui/menus/CQuenryPopupMenu.h"

const CRuntimeClass CToolBarDropDownMenuButton::kRuntimeClass =
    CreatableRuntimeClassFor<CToolBarDropDownMenuButton, CQuenryToolBarMenuButton>("CToolBarDropDownMenuButton");

namespace {

const bool g_toolBarDropDownMenuButtonRegistered = AfxClassInit(&CToolBarDropDownMenuButton::kRuntimeClass);

}

CToolBarDropDownMenuButton::CToolBarDropDownMenuButton() = default;

CToolBarDropDownMenuButton::~CToolBarDropDownMenuButton()
{
    SetMenu(nullptr);
}

void CToolBarDropDownMenuButton::CopyFrom(const CMFCToolBarButton& source)
{
    // Neither branch copies m_menu, so a copied button opens nothing until SetMenu gives it a
    // menu.
    if (dynamic_cast<const CQuenryToolBarMenuButton*>(&source) != nullptr)
        CQuenryToolBarMenuButton::CopyFrom(source);
    else
        CMFCToolBarButton::CopyFrom(source);
}

void CToolBarDropDownMenuButton::OnChangeParentWnd(CWnd* parent)
{
    CQuenryToolBarMenuButton::OnChangeParentWnd(parent);
    // Set after the base call, so the arrow stays on whatever the base chose.
    m_bDrawDownArrow = TRUE;
}

CMFCPopupMenu* CToolBarDropDownMenuButton::CreatePopupMenu()
{
    if (m_menu == nullptr || m_menu->GetSafeHmenu() == nullptr)
        return nullptr;
    auto* popup = new CQuenryPopupMenu;
    popup->GetMenuBar()->ImportFromMenu(m_menu->GetSafeHmenu(), FALSE);
    return popup;
}

void CToolBarDropDownMenuButton::SetMenu(CMenu* menu)
{
    if (m_menu != nullptr && m_menu.get() != menu)
        m_menu->DestroyMenu();
    // Passing the menu already owned must change nothing: reset with the same pointer would delete
    // it and keep it.
    if (m_menu.get() != menu)
        m_menu.reset(menu);
}

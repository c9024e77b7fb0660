#include "ui/menus/CQuenryToolBarMenuButton.h"

#include "ui/menus/CQuenryPopupMenu.h"

const CRuntimeClass CQuenryToolBarMenuButton::kRuntimeClass =
    CreatableRuntimeClassFor<CQuenryToolBarMenuButton, CMFCToolBarMenuButton>("CQuenryToolBarMenuButton");

namespace {
const bool g_quenryMenuButtonRegistered = AfxClassInit(&CQuenryToolBarMenuButton::kRuntimeClass);
}

void CQuenryToolBarMenuButton::SetRadio()
{
    m_bIsRadio = TRUE;
    if (CWnd* parent = GetParentWnd(); parent != nullptr && parent->GetSafeHwnd() != nullptr)
        CMFCToolBarMenuButton::SetRadio();
}

CMFCPopupMenu* CQuenryToolBarMenuButton::CreatePopupMenu()
{
    return new CQuenryPopupMenu;
}

bool CQuenryToolBarMenuButton::GetAccessibleDescription(BSTR*) const
{
    return false;
}

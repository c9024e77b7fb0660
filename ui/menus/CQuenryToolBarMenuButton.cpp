#include "ui/menus/CQuenryToolBarMenuButton.h"

const CRuntimeClass CQuenryToolBarMenuButton::kRuntimeClass =
    CreatableRuntimeClassFor<CQuenryToolBarMenuButton, CMFCToolBarMenuButton>("CQuenryToolBarMenuButton");

namespace {
const bool g_quenryMenuButtonRegistered = AfxClassInit(&CQuenryToolBarMenuButton::kRuntimeClass);
}

void CQuenryToolBarMenuButton::SetRadio()
{
    CMFCToolBarMenuButton::SetRadio();
}

CMFCPopupMenu* CQuenryToolBarMenuButton::CreatePopupMenu()
{
    return CMFCToolBarMenuButton::CreatePopupMenu();
}

bool CQuenryToolBarMenuButton::GetAccessibleDescription(BSTR*) const
{
    return false;
}

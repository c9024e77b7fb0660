#include "views/CViewContextMenu.h"

#include "views/CBaseView.h"

namespace {
// The menu open now; touched only on the GUI thread that owns the views.
CViewContextMenu* g_currentMenu = nullptr;
}

CViewContextMenu* CViewContextMenu::GetCurrent()
{
    return g_currentMenu;
}

CViewContextMenu::CViewContextMenu(CBaseView* view, unsigned menuId)
    : CAccessibleChildWnd(this), m_view(view), m_menuId(menuId)
{
    // The menu being built is already the current one, so that a second right click meanwhile
    // opens nothing.
    if (g_currentMenu == nullptr)
        g_currentMenu = this;
}

CViewContextMenu::~CViewContextMenu()
{
    if (g_currentMenu == this)
        g_currentMenu = nullptr;
}

void CViewContextMenu::Open(int, int, unsigned, CBaseView*) {}

bool CViewContextMenu::BuildToolBar()
{
    return false;
}

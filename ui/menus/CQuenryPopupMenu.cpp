#include "ui/menus/CQuenryPopupMenu.h"

template class CAccessibleWnd<CMFCPopupMenu>;

const CRuntimeClass CQuenryPopupMenu::kRuntimeClass =
    CreatableRuntimeClassFor<CQuenryPopupMenu, CMFCPopupMenu>("CQuenryPopupMenu");

namespace {
const bool g_quenryPopupMenuRegistered = AfxClassInit(&CQuenryPopupMenu::kRuntimeClass);
}

const MessageMap* CQuenryPopupMenu::GetThisMessageMap()
{
    static constexpr MessageMapEntry entries[] = {
        WindowMessageEntry<WM_CREATE, &CQuenryPopupMenu::OnCreate>(),
    };
    static constexpr MessageMap map{&CMFCPopupMenu::GetThisMessageMap, entries};
    return &map;
}

CQuenryPopupMenu::CQuenryPopupMenu() = default;

CQuenryPopupMenu::CQuenryPopupMenu(CMFCToolBarMenuButton* parentButton, HMENU menu)
{
    m_pParentBtn = parentButton;
    m_hMenu = menu;
}

CQuenryPopupMenu::~CQuenryPopupMenu() = default;

BOOL CQuenryPopupMenu::InitMenuBar()
{
    if (!CMFCPopupMenu::InitMenuBar())
        return FALSE;
    // The bar's items may have asked for a width while it was filled; the popup is laid out
    // only after this.
    if (m_wndMenuBar.m_bPopupMenuWidthSet)
        SetFixedWidth(m_wndMenuBar.GetPopupMenuWidth());
    m_wndMenuBar.HighlightDefaultItem();
    return TRUE;
}

int CQuenryPopupMenu::OnCreate(CREATESTRUCTW* create)
{
    if (CMFCPopupMenu::OnCreate(create) == -1)
        return -1;
    SetControlName(L"IDR_POPUPMENU");
    return 0;
}

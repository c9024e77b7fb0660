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
    return CMFCPopupMenu::InitMenuBar();
}

int CQuenryPopupMenu::OnCreate(CREATESTRUCTW* create)
{
    return CMFCPopupMenu::OnCreate(create);
}

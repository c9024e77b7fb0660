#include "ui/controls/CChoicePopupMenu.h"

#include "platform/mfc/core/CMenu.h"
#include "ui/controls/CChoicePopupMenuButton.h"
#include "ui/menus/MenuButtonClassRegistry.h"

const CRuntimeClass CChoicePopupMenu::kRuntimeClass = RuntimeClassFor<CChoicePopupMenu, CObject>("CChoicePopupMenu");

CChoicePopupMenu::CChoicePopupMenu(std::wstring_view name)
    : CChoicePopupMenu(name, &CChoicePopupMenuButton::kRuntimeClass)
{
}

CChoicePopupMenu::CChoicePopupMenu(std::wstring_view name, const CRuntimeClass* buttonClass) : m_name(name)
{
    RegisterMenuButtonClass(m_name, buttonClass);
}

CChoicePopupMenu::~CChoicePopupMenu() = default;

int CChoicePopupMenu::Show(int, int, CWnd*, int minWidth, bool, const CRect&)
{
    m_minWidth = minWidth;
    return m_chosen;
}

int CChoicePopupMenu::SetCurSel(int index)
{
    m_chosen = index >= 0 && index < GetCount() ? index : -1;
    return m_chosen;
}

int CChoicePopupMenu::AddItem(const std::wstring& text, DWORD_PTR data, int picture)
{
    m_items.push_back(ChoiceMenuItem{text, 0, 0, picture, data});
    m_pictureAspect = -1.0;
    return GetCount() - 1;
}

int CChoicePopupMenu::AddColoredItem(const std::wstring& text, COLORREF color, bool hasColor, DWORD_PTR data)
{
    m_items.push_back(ChoiceMenuItem{text, static_cast<BYTE>(hasColor ? 1 : 0), color, -1, data});
    m_pictureAspect = -1.0;
    return GetCount() - 1;
}

const ChoiceMenuItem* CChoicePopupMenu::GetItem(int index) const
{
    return index >= 0 && index < GetCount() ? &m_items[static_cast<std::size_t>(index)] : nullptr;
}

bool CChoicePopupMenu::GetItemColor(int index, COLORREF& color) const
{
    const ChoiceMenuItem* item = GetItem(index);
    if (item == nullptr)
        return false;
    color = item->color;
    return item->hasColor != 0;
}

bool CChoicePopupMenu::SetItemData(int index, DWORD_PTR data)
{
    if (GetItem(index) == nullptr)
        return false;
    m_items[static_cast<std::size_t>(index)].data = data;
    return true;
}

DWORD_PTR CChoicePopupMenu::GetItemData(int index) const
{
    const ChoiceMenuItem* item = GetItem(index);
    return item != nullptr ? item->data : 0;
}

int CChoicePopupMenu::GetItemPicture(int index) const
{
    const ChoiceMenuItem* item = GetItem(index);
    return item != nullptr ? item->picture : -1;
}

std::wstring CChoicePopupMenu::GetItemText(int index) const
{
    const ChoiceMenuItem* item = GetItem(index);
    return item != nullptr ? item->text : std::wstring{};
}

bool CChoicePopupMenu::BuildMenu(CMenu&)
{
    return false;
}

int CChoicePopupMenu::GetPictureWidth(int)
{
    return 0;
}

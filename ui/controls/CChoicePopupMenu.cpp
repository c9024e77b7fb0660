#include "ui/controls/CChoicePopupMenu.h"

#include "platform/controls/MenuFunctions.h"
#include "platform/mfc/bars/CContextMenuManager.h"
#include "platform/mfc/bars/CMFCPopupMenu.h"
#include "platform/mfc/core/CMenu.h"
#include "ui/controls/CChoicePopupMenuButton.h"
#include "ui/controls/drawing/CPoolEMFs.h"
#include "ui/menus/MenuButtonClassRegistry.h"
#include "ui/menus/MenuPayloadTable.h"

#include <algorithm>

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

int CChoicePopupMenu::Show(int x, int y, CWnd* owner, int minWidth, bool rightAlign, const CRect& exclude)
{
    m_minWidth = minWidth;
    if (m_items.empty())
        return m_chosen;
    // The manager would refuse too, but only after the menu registered itself: that entry would
    // then outlive this menu until the other chain closes.
    if (CMFCPopupMenu::GetActiveMenu() != nullptr)
        return m_chosen;
    CMenu menu;
    if (!BuildMenu(menu))
        return m_chosen;
    // The command itself is not wanted: the chosen entry's hook has set the index already.
    static_cast<void>(TrackPopupMenuOfApplication(menu, x, y, owner, rightAlign ? TRUE : FALSE, exclude));
    menu.DestroyMenu();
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

bool CChoicePopupMenu::BuildMenu(CMenu& menu)
{
    if (!menu.CreatePopupMenu())
        return false;
    const menus::MenuPayloadNumber number =
        menus::MenuPayloadTable::AddPointer(menus::MenuPayloadKind::ChoiceMenu, this);
    const std::wstring prefix = m_name + std::to_wstring(number) + L":";
    for (int i = 0; i < GetCount(); ++i) {
        const std::wstring text = prefix + std::to_wstring(i);
        menu.AppendMenu(MF_STRING | (i == m_chosen ? MF_CHECKED : MF_UNCHECKED), kFirstCommand + static_cast<UINT>(i),
                        text.c_str());
    }
    return true;
}

int CChoicePopupMenu::GetPictureWidth(int height)
{
    if (m_pictureAspect < 0.0) {
        m_pictureAspect = 0.0;
        auto& pool = emf_utils::CPoolEMFs::Instance();
        const auto lock = pool.Lock();
        for (const ChoiceMenuItem& item : m_items) {
            if (item.picture < 0)
                continue;
            const RECT& source = pool.GetPicture(static_cast<UINT>(item.picture)).GetSourceRect();
            const LONG width = source.right - source.left;
            const LONG tall = source.bottom - source.top;
            if (width > 0 && tall > 0)
                m_pictureAspect = std::max(m_pictureAspect, static_cast<double>(width) / static_cast<double>(tall));
        }
    }
    if (m_pictureAspect <= 0.0)
        return 0;
    return static_cast<int>(height * m_pictureAspect + 0.5 + 4);
}

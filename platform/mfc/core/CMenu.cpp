/*
 * Ties menu handles to CMenu objects through two maps that are separate for each thread. Attach,
 * which the create and load methods go through, enters an object in the permanent map, and that
 * entry is what lets the destructor destroy the menu. FromHandle looks there first and otherwise
 * makes or reuses a temporary object. The item methods pass m_hMenu on to the menu functions of
 * the same purpose.
 */
#include "platform/mfc/core/CMenu.h"

#include "platform/controls/PopupMenuLoop.h"
#include "platform/mfc/core/CWnd.h"
#include "platform/resources/ResourceModule.h"

#include <memory>
#include <unordered_map>

const CRuntimeClass CMenu::kRuntimeClass = CreatableRuntimeClassFor<CMenu, CObject>("CMenu");

namespace {

// The calling thread's menu objects: those attached to a menu, and the temporary ones.
struct MenuMaps {
    std::unordered_map<HMENU, CMenu*> permanent;
    std::unordered_map<HMENU, std::unique_ptr<CMenu>> temporary;
};

MenuMaps& MenuObjectMaps()
{
    thread_local MenuMaps maps;
    return maps;
}

// The class library opens system menus through the popup-menu loop from its start.
const bool systemMenuHandlerInstalled = [] {
    platform::InstallSystemMenuHandler();
    return true;
}();

}

CMenu::~CMenu()
{
    // The test is by handle, not by object, so DeleteTempMap must clear a temporary's handle in
    // case a permanent object has since been attached to the same menu.
    if (m_hMenu != nullptr && MenuObjectMaps().permanent.count(m_hMenu) != 0)
        DestroyMenu();
}

CMenu* CMenu::FromHandle(HMENU menu)
{
    if (menu == nullptr)
        return nullptr;
    MenuMaps& maps = MenuObjectMaps();
    if (const auto found = maps.permanent.find(menu); found != maps.permanent.end())
        return found->second;
    // The lookup adds an empty slot for a new handle, so later lookups here return the same object
    // until the map is cleared.
    auto& slot = maps.temporary[menu];
    if (!slot) {
        slot = std::make_unique<CMenu>();
        slot->m_hMenu = menu;
    }
    return slot.get();
}

void CMenu::DeleteTempMap()
{
    // Temporary objects own nothing: their handles are cleared before they go.
    for (auto& [menu, object] : MenuObjectMaps().temporary)
        object->m_hMenu = nullptr;
    MenuObjectMaps().temporary.clear();
}

BOOL CMenu::Attach(HMENU menu)
{
    if (menu == nullptr || m_hMenu != nullptr)
        return FALSE;
    m_hMenu = menu;
    // A later Attach of the same handle by another object replaces this entry.
    MenuObjectMaps().permanent[menu] = this;
    return TRUE;
}

HMENU CMenu::Detach()
{
    const HMENU menu = m_hMenu;
    if (menu != nullptr) {
        const auto found = MenuObjectMaps().permanent.find(menu);
        // Another object may have taken over the entry by attaching the same handle; its entry
        // must stay.
        if (found != MenuObjectMaps().permanent.end() && found->second == this)
            MenuObjectMaps().permanent.erase(found);
    }
    m_hMenu = nullptr;
    return menu;
}

BOOL CMenu::CreateMenu()
{
    // Attach turns a null handle into FALSE, so a failed creation needs no test of its own.
    return Attach(::CreateMenu());
}

BOOL CMenu::CreatePopupMenu()
{
    return Attach(::CreatePopupMenu());
}

BOOL CMenu::LoadMenu(UINT resourceId)
{
    // Only the low 16 bits of the id are used: 0x10065 loads resource 0x65.
    return LoadMenu(MAKEINTRESOURCEW(static_cast<WORD>(resourceId)));
}

BOOL CMenu::LoadMenu(LPCWSTR name)
{
    return Attach(::LoadMenuW(AfxGetResourceHandle(), name));
}

BOOL CMenu::DestroyMenu()
{
    if (m_hMenu == nullptr)
        return FALSE;
    // Detach runs first, so the map entry and m_hMenu are gone before the handle becomes invalid.
    return ::DestroyMenu(Detach());
}

BOOL CMenu::AppendMenu(UINT flags, UINT_PTR idOrPopup, LPCWSTR text)
{
    return ::AppendMenuW(m_hMenu, flags, idOrPopup, text);
}

BOOL CMenu::InsertMenu(UINT position, UINT flags, UINT_PTR idOrPopup, LPCWSTR text)
{
    return ::InsertMenuW(m_hMenu, position, flags, idOrPopup, text);
}

BOOL CMenu::ModifyMenu(UINT position, UINT flags, UINT_PTR idOrPopup, LPCWSTR text)
{
    return ::ModifyMenuW(m_hMenu, position, flags, idOrPopup, text);
}

BOOL CMenu::RemoveMenu(UINT position, UINT flags)
{
    // Takes the item out but leaves its submenu alive, whereas DeleteMenu destroys the submenu
    // too.
    return ::RemoveMenu(m_hMenu, position, flags);
}

BOOL CMenu::DeleteMenu(UINT position, UINT flags)
{
    return ::DeleteMenu(m_hMenu, position, flags);
}

BOOL CMenu::InsertMenuItem(UINT item, MENUITEMINFOW* info, BOOL byPosition)
{
    return ::InsertMenuItemW(m_hMenu, item, byPosition, info);
}

BOOL CMenu::GetMenuItemInfo(UINT item, MENUITEMINFOW* info, BOOL byPosition) const
{
    return ::GetMenuItemInfoW(m_hMenu, item, byPosition, info);
}

BOOL CMenu::SetMenuItemInfo(UINT item, MENUITEMINFOW* info, BOOL byPosition)
{
    return ::SetMenuItemInfoW(m_hMenu, item, byPosition, info);
}

UINT CMenu::CheckMenuItem(UINT item, UINT check)
{
    return static_cast<UINT>(::CheckMenuItem(m_hMenu, item, check));
}

BOOL CMenu::CheckMenuRadioItem(UINT first, UINT last, UINT check, UINT flags)
{
    return ::CheckMenuRadioItem(m_hMenu, first, last, check, flags);
}

UINT CMenu::EnableMenuItem(UINT item, UINT enable)
{
    return static_cast<UINT>(::EnableMenuItem(m_hMenu, item, enable));
}

UINT CMenu::GetMenuItemCount() const
{
    // A failure's -1 comes out as 0xFFFFFFFF, so callers cannot test for a negative value.
    return static_cast<UINT>(::GetMenuItemCount(m_hMenu));
}

UINT CMenu::GetMenuItemID(int position) const
{
    return ::GetMenuItemID(m_hMenu, position);
}

UINT CMenu::GetMenuState(UINT item, UINT flags) const
{
    return ::GetMenuState(m_hMenu, item, flags);
}

int CMenu::GetMenuString(UINT item, std::wstring& text, UINT flags) const
{
    // The first call only measures. A 5-character text gets a 6-character buffer for the
    // terminator, and the final resize drops back to the 5 copied.
    const int length = ::GetMenuStringW(m_hMenu, item, nullptr, 0, flags);
    text.assign(static_cast<std::size_t>(length) + 1, L'\0');
    const int copied = ::GetMenuStringW(m_hMenu, item, text.data(), length + 1, flags);
    text.resize(static_cast<std::size_t>(copied));
    return copied;
}

CMenu* CMenu::GetSubMenu(int position) const
{
    return FromHandle(::GetSubMenu(m_hMenu, position));
}

BOOL CMenu::SetDefaultItem(UINT item, BOOL byPosition)
{
    return ::SetMenuDefaultItem(m_hMenu, item, byPosition);
}

UINT CMenu::GetDefaultItem(UINT flags, BOOL byPosition) const
{
    return ::GetMenuDefaultItem(m_hMenu, byPosition, flags);
}

BOOL CMenu::TrackPopupMenu(UINT flags, int x, int y, CWnd* owner, const RECT* rect) const
{
    return ::TrackPopupMenu(m_hMenu, flags, x, y, 0, owner != nullptr ? owner->GetSafeHwnd() : nullptr, rect);
}

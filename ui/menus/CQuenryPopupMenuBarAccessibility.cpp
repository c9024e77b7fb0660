// The popup bar's accessible view: child 0 is the bar, a menu popup; child k its k-th item, named
// after the symbol of its command so that scripts find an item whatever language the menu shows.
// Every child identifier is checked against the bar as it is at the call: a client may have
// counted the items before the bar was refilled.
#include "ui/menus/CQuenryPopupMenuBar.h"

#include "app/automation/CAccessibleChild.h"
#include "platform/access/Variant.h"
#include "platform/mfc/bars/CMFCPopupMenu.h"
#include "ui/menus/CQuenryToolBarMenuButton.h"
#include "ui/menus/MenuItemAccessibility.h"

using menus::MenuBarChild;
using menus::ResolveMenuBarChild;

HRESULT CQuenryPopupMenuBar::get_accChildCount(LONG* count)
{
    // The toolbar's count is the bar's items, separators included, as the identifiers below number them.
    return CMFCPopupMenuBar::get_accChildCount(count);
}

HRESULT CQuenryPopupMenuBar::get_accChild(VARIANT child, IDispatch** object)
{
    // An item whose sub-menu is open leads a client on into that popup's bar.
    return menus::GetMenuBarChildObject(*this, child, object);
}

HRESULT CQuenryPopupMenuBar::get_accName(VARIANT child, BSTR* name)
{
    return menus::GetMenuBarChildName(*this, child, L"PopupMenu", name);
}

HRESULT CQuenryPopupMenuBar::get_accValue(VARIANT child, BSTR* value)
{
    if (value != nullptr && child.vt != VT_I4) {
        *value = nullptr;
        return S_FALSE;
    }
    const MenuBarChild named = ResolveMenuBarChild(*this, child, value);
    if (!named.valid)
        return E_INVALIDARG;
    if (named.item == nullptr)
        return CMFCPopupMenuBar::get_accValue(child, value);
    return menus::WriteMenuItemValue(*named.item, value);
}

HRESULT CQuenryPopupMenuBar::get_accDescription(VARIANT child, BSTR* description)
{
    const MenuBarChild named = ResolveMenuBarChild(*this, child, description);
    if (!named.valid)
        return E_INVALIDARG;
    // An item that describes itself (a choice, a preview) tells more than its command's prompt.
    const auto* programItem = dynamic_cast<const CQuenryToolBarMenuButton*>(named.item);
    if (programItem != nullptr && programItem->GetAccessibleDescription(description))
        return S_OK;
    return CMFCPopupMenuBar::get_accDescription(child, description);
}

HRESULT CQuenryPopupMenuBar::get_accRole(VARIANT child, VARIANT* role)
{
    return menus::GetMenuBarChildRole(*this, child, ROLE_SYSTEM_MENUPOPUP, role);
}

HRESULT CQuenryPopupMenuBar::get_accState(VARIANT child, VARIANT* state)
{
    const MenuBarChild named = ResolveMenuBarChild(*this, child, state);
    if (!named.valid)
        return E_INVALIDARG;
    if (named.item == nullptr)
        return CMFCPopupMenuBar::get_accState(child, state);
    return menus::WriteMenuItemState(*this, *named.item, 0, state);
}

HRESULT CQuenryPopupMenuBar::get_accSelection(VARIANT* children)
{
    return menus::GetMenuBarSelection(children);
}

HRESULT CQuenryPopupMenuBar::get_accDefaultAction(VARIANT child, BSTR* action)
{
    return menus::GetMenuBarChildDefaultAction(*this, child, action);
}

HRESULT CQuenryPopupMenuBar::accSelect(LONG flags, VARIANT child)
{
    const MenuBarChild named = ResolveMenuBarChild(*this, child);
    if (!named.valid)
        return E_INVALIDARG;
    if (named.item == nullptr)
        return S_OK;
    if (menus::IsMenuBarFrameDisabled(*this) || flags != SELFLAG_NONE)
        return S_FALSE;
    // Selecting nothing is the client's way of folding an item's sub-menu away.
    if (CMFCPopupMenu* open = menus::OpenPopupOfItem(*named.item))
        open->CloseMenu();
    return S_FALSE;
}

HRESULT CQuenryPopupMenuBar::accLocation(LONG* left, LONG* top, LONG* width, LONG* height, VARIANT child)
{
    if (left == nullptr || top == nullptr || width == nullptr || height == nullptr)
        return E_INVALIDARG;
    if (child.vt != VT_I4)
        return S_OK;
    return menus::LocateMenuBarChild(*this, child, left, top, width, height);
}

HRESULT CQuenryPopupMenuBar::accNavigate(LONG, VARIANT start, VARIANT* end)
{
    if (!ResolveMenuBarChild(*this, start, end).valid)
        return E_INVALIDARG;
    // Clients walk a menu through its children and their locations instead.
    return S_FALSE;
}

HRESULT CQuenryPopupMenuBar::accDoDefaultAction(VARIANT child)
{
    const MenuBarChild named = ResolveMenuBarChild(*this, child);
    if (!named.valid)
        return E_INVALIDARG;
    CMFCToolBarButton* item = named.item;
    if (item == nullptr || menus::IsMenuBarFrameDisabled(*this) || item->IsSeparator() ||
        menus::IsMenuItemDisabled(*item))
        return S_FALSE;
    // The item's own click opens its sub-menu or acts itself; a plain command item's click does
    // nothing here, so its command goes as a chosen item's does. Either may close the popup and
    // with it this bar.
    const HWND self = m_hWnd;
    if (!item->OnClick(this, FALSE) && ::IsWindow(self))
        OnSendCommand(item);
    return S_OK;
}

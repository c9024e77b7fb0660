/*
 * Answers accessibility queries about a menu bar and its items. A query turns the client's child
 * identifier into the bar or one item, then answers for the bar itself or passes the item to the
 * matching per-item function. Several of those functions store through their output without
 * testing it, so the output must be checked before they are called. Nothing is cached: each answer
 * is read from the bar and its items at the time of the call.
 */
#include "ui/menus/MenuItemAccessibility.h"

#include "app/automation/AccessibleElementRouting.h"
#include "app/automation/CAccessibleChild.h"
#include "platform/access/Variant.h"
#include "app/tables/ResourceSymbols.h"
#include "platform/base/Utf8.h"
#include "platform/mfc/bars/CMFCPopupMenu.h"
#include "platform/mfc/bars/CMFCPopupMenuBar.h"
#include "platform/mfc/bars/CMFCToolBar.h"
#include "platform/mfc/bars/CMFCToolBarMenuButton.h"
#include "platform/mfc/frames/CFrameWnd.h"

#include <string>

namespace {

bool IsItemChecked(const CMFCToolBarButton& item)
{
    return (item.GetStyle() & TBBS_CHECKED) != 0;
}

// Items copied from a menu open their sub-menu under command 0; items made by hand may carry -1.
bool OpensSubMenu(const CMFCToolBarButton& item)
{
    const auto* menuItem = dynamic_cast<const CMFCToolBarMenuButton*>(&item);
    return menuItem != nullptr && (item.m_nID == static_cast<UINT>(-1) || (item.m_nID == 0 && menuItem->HasSubMenu()));
}

}

namespace menus {

MenuBarChild ResolveMenuBarChild(const CMFCToolBar& bar, const VARIANT& child)
{
    // The type is tested before lVal is read. In a bar of three items, 0 names the bar, 3 names
    // the button at index 2, and 4 or -1 is refused.
    if (child.vt != VT_I4 || child.lVal < 0 || child.lVal > bar.GetCount())
        return {};
    if (child.lVal == CHILDID_SELF)
        return {true, nullptr};
    CMFCToolBarButton* item = bar.GetButton(static_cast<int>(child.lVal) - 1);
    // A missing button must not count as valid, because valid with a null item means the bar
    // itself.
    return {item != nullptr, item};
}

MenuBarChild ResolveMenuBarChild(const CMFCToolBar& bar, const VARIANT& child, const void* output)
{
    return output != nullptr ? ResolveMenuBarChild(bar, child) : MenuBarChild{};
}

bool IsMenuBarFrameDisabled(const CWnd& bar)
{
    // A bar without a frame, or whose frame has no window, counts as not disabled.
    const CFrameWnd* frame = bar.GetParentFrame();
    return frame != nullptr && frame->GetSafeHwnd() != nullptr && !frame->IsWindowEnabled();
}

bool IsMenuItemDisabled(const CMFCToolBarButton& item)
{
    return (item.GetStyle() & TBBS_DISABLED) != 0;
}

CMFCPopupMenu* OpenPopupOfItem(const CMFCToolBarButton& item)
{
    const auto* menuItem = dynamic_cast<const CMFCToolBarMenuButton*>(&item);
    return menuItem != nullptr ? menuItem->GetPopupMenu() : nullptr;
}

HRESULT GetOpenPopupBarObject(const CMFCToolBarButton& item, IDispatch** object)
{
    *object = nullptr;
    CMFCPopupMenu* open = OpenPopupOfItem(item);
    CMFCPopupMenuBar* openBar = open != nullptr ? open->GetMenuBar() : nullptr;
    if (openBar == nullptr || openBar->GetSafeHwnd() == nullptr)
        return S_FALSE;
    // Any result but S_OK is reported as having no child object, so a client walking the menus
    // meets no error here.
    return automation::ClientObjectOf(openBar->GetSafeHwnd(), object) == S_OK ? S_OK : S_FALSE;
}

HRESULT WriteMenuItemName(const CMFCToolBarButton& item, BSTR* name)
{
    const UINT command = item.m_nID;
    // Separators and sub-menu items have no command to name.
    if (command == 0 || command == static_cast<UINT>(-1)) {
        *name = nullptr;
        return S_FALSE;
    }
    // A command without a symbol falls back to its decimal text: 1234 is named "1234".
    if (const char* symbol = LookupCommandName(static_cast<std::int32_t>(command)))
        return automation::WriteText(name, platform::Utf8ToWide(symbol));
    return automation::WriteText(name, std::to_wstring(command));
}

HRESULT WriteMenuItemValue(const CMFCToolBarButton& item, BSTR* value)
{
    if (item.m_strText.empty()) {
        *value = nullptr;
        // A null BSTR is COM's empty string, so an item without text still succeeds, unlike an
        // item without a name.
        return S_OK;
    }
    return automation::WriteText(value, item.m_strText);
}

HRESULT WriteMenuItemRole(const CMFCToolBarButton& item, VARIANT* role)
{
    return automation::WriteNumber(role, item.IsSeparator() ? ROLE_SYSTEM_SEPARATOR : ROLE_SYSTEM_MENUITEM);
}

HRESULT WriteMenuItemState(const CWnd& bar, const CMFCToolBarButton& item, LONG alwaysAdded, VARIANT* state)
{
    // The first matching branch decides: a disabled frame or a separator hides the check mark, a
    // disabled item keeps it, and an enabled item alone can report a popup or focus. A checked,
    // enabled item with its sub-menu open gets focusable, selectable, checked, has-popup and
    // focused together.
    LONG answer = 0;
    if (IsMenuBarFrameDisabled(bar) || item.IsSeparator()) {
        answer = STATE_SYSTEM_UNAVAILABLE;
    } else if (IsMenuItemDisabled(item)) {
        answer = STATE_SYSTEM_UNAVAILABLE | (IsItemChecked(item) ? STATE_SYSTEM_CHECKED : 0);
    } else {
        answer = STATE_SYSTEM_FOCUSABLE | STATE_SYSTEM_SELECTABLE;
        if (IsItemChecked(item))
            answer |= STATE_SYSTEM_CHECKED;
        if (OpensSubMenu(item))
            answer |= STATE_SYSTEM_HASPOPUP;
        // Focus is derived from the open popup alone; an item whose popup is closed is not
        // reported as focused.
        if (OpenPopupOfItem(item) != nullptr)
            answer |= STATE_SYSTEM_FOCUSED;
    }
    return automation::WriteNumber(state, answer | alwaysAdded);
}

HRESULT WriteMenuItemDefaultAction(const CMFCToolBarButton& item, BSTR* action)
{
    if (item.IsSeparator() || IsMenuItemDisabled(item)) {
        *action = nullptr;
        return S_FALSE;
    }
    return automation::WriteText(action, L"Execute");
}

HRESULT WriteMenuItemLocation(const CMFCToolBarButton& item, LONG* left, LONG* top, LONG* width, LONG* height)
{
    CWnd* parent = item.GetParentWnd();
    if (parent == nullptr || parent->GetSafeHwnd() == nullptr)
        return S_FALSE;
    // The item's rectangle is in its parent's client coordinates, so the parent needs a live
    // window for the conversion.
    CRect rect = item.Rect();
    parent->ClientToScreen(&rect);
    return automation::WriteLocation(left, top, width, height, rect);
}

HRESULT GetMenuBarChildObject(const CMFCToolBar& bar, const VARIANT& child, IDispatch** object)
{
    if (object == nullptr)
        return E_INVALIDARG;
    *object = nullptr;
    // The output is already null here, so each failure below leaves the client a null object.
    const MenuBarChild named = ResolveMenuBarChild(bar, child);
    if (!named.valid || named.item == nullptr)
        return E_INVALIDARG;
    return GetOpenPopupBarObject(*named.item, object);
}

HRESULT GetMenuBarChildName(const CMFCToolBar& bar, const VARIANT& child, const wchar_t* barName, BSTR* name)
{
    const MenuBarChild named = ResolveMenuBarChild(bar, child, name);
    if (!named.valid)
        return E_INVALIDARG;
    if (named.item == nullptr)
        return automation::WriteText(name, barName);
    return WriteMenuItemName(*named.item, name);
}

HRESULT GetMenuBarChildRole(const CMFCToolBar& bar, const VARIANT& child, LONG barRole, VARIANT* role)
{
    const MenuBarChild named = ResolveMenuBarChild(bar, child, role);
    if (!named.valid)
        return E_INVALIDARG;
    if (named.item == nullptr)
        return automation::WriteNumber(role, barRole);
    return WriteMenuItemRole(*named.item, role);
}

HRESULT GetMenuBarSelection(VARIANT* children)
{
    if (children == nullptr)
        return E_INVALIDARG;
    // Initialised rather than cleared: an output variant may hold garbage on entry, and clearing
    // would try to release it. Empty together with S_FALSE means no selection.
    VariantInit(children);
    return S_FALSE;
}

HRESULT GetMenuBarChildDefaultAction(const CMFCToolBar& bar, const VARIANT& child, BSTR* action)
{
    const MenuBarChild named = ResolveMenuBarChild(bar, child, action);
    if (!named.valid)
        return E_INVALIDARG;
    // A valid child also proves that action is not null, so it can be written directly.
    if (named.item == nullptr) {
        *action = nullptr;
        return S_FALSE;
    }
    return WriteMenuItemDefaultAction(*named.item, action);
}

HRESULT LocateMenuBarChild(const CMFCToolBar& bar, const VARIANT& child, LONG* left, LONG* top, LONG* width,
                           LONG* height)
{
    // The child lookup can vouch for one output pointer, so all four are tested here.
    if (left == nullptr || top == nullptr || width == nullptr || height == nullptr)
        return E_INVALIDARG;
    const MenuBarChild named = ResolveMenuBarChild(bar, child);
    if (!named.valid)
        return E_INVALIDARG;
    if (named.item != nullptr)
        return WriteMenuItemLocation(*named.item, left, top, width, height);
    // Tested after the item branch, as an item is located through its own parent window.
    if (bar.GetSafeHwnd() == nullptr)
        return E_FAIL;
    CRect rect;
    // Already in screen coordinates, so no conversion follows as it does for an item.
    bar.GetWindowRect(&rect);
    return automation::WriteLocation(left, top, width, height, rect);
}

}

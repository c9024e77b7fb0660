// The popup bar's accessible view: child 0 is the bar, a menu popup; child k its k-th item, named
// after the symbol of its command so that scripts find an item whatever language the menu shows.
// Every child identifier is checked against the bar as it is at the call: a client may have
// counted the items before the bar was refilled.
#include "ui/menus/CQuenryPopupMenuBar.h"

#include "app/automation/AccessibleElementRouting.h"
#include "app/automation/CAccessibleChild.h"
#include "app/tables/ResourceSymbols.h"
#include "platform/access/ComResults.h"
#include "platform/access/Variant.h"
#include "platform/base/Utf8.h"
#include "platform/mfc/bars/CMFCPopupMenu.h"
#include "platform/mfc/bars/CMFCToolBarMenuButton.h"
#include "platform/mfc/frames/CFrameWnd.h"
#include "ui/menus/CQuenryToolBarMenuButton.h"

#include <string>

namespace {

// What a client's child identifier names in the bar.
struct PopupBarChild {
    bool valid = false;
    CMFCToolBarButton* item = nullptr; // null for the bar itself
};

PopupBarChild ResolvePopupBarChild(const CMFCToolBar& bar, const VARIANT& child)
{
    if (child.vt != VT_I4 || child.lVal < 0 || child.lVal > bar.GetCount())
        return {};
    if (child.lVal == CHILDID_SELF)
        return {true, nullptr};
    CMFCToolBarButton* item = bar.GetButton(static_cast<int>(child.lVal) - 1);
    return {item != nullptr, item};
}

// As ResolvePopupBarChild, and naming nothing when the call's output is missing.
PopupBarChild ResolveForOutput(const CMFCToolBar& bar, const VARIANT& child, const void* output)
{
    return output != nullptr ? ResolvePopupBarChild(bar, child) : PopupBarChild{};
}

// The frame around the bar (its popup) is disabled while a modal run stands over it.
bool IsPopupFrameDisabled(const CWnd& bar)
{
    const CFrameWnd* frame = bar.GetParentFrame();
    return frame != nullptr && frame->GetSafeHwnd() != nullptr && !frame->IsWindowEnabled();
}

bool IsItemDisabled(const CMFCToolBarButton& item)
{
    return (item.GetStyle() & TBBS_DISABLED) != 0;
}

bool IsItemChecked(const CMFCToolBarButton& item)
{
    return (item.GetStyle() & TBBS_CHECKED) != 0;
}

// The popup the item opened and that is still open; null for any other item.
CMFCPopupMenu* OpenPopupOf(const CMFCToolBarButton& item)
{
    const auto* menuItem = dynamic_cast<const CMFCToolBarMenuButton*>(&item);
    return menuItem != nullptr ? menuItem->GetPopupMenu() : nullptr;
}

// Items copied from a menu open their sub-menu under command 0; items made by hand may carry -1.
bool OpensSubMenu(const CMFCToolBarButton& item)
{
    const auto* menuItem = dynamic_cast<const CMFCToolBarMenuButton*>(&item);
    return menuItem != nullptr && (item.m_nID == static_cast<UINT>(-1) || (item.m_nID == 0 && menuItem->HasSubMenu()));
}

HRESULT WriteItemState(const CWnd& bar, const CMFCToolBarButton& item, VARIANT* state)
{
    LONG answer = 0;
    if (IsPopupFrameDisabled(bar) || item.IsSeparator()) {
        answer = STATE_SYSTEM_UNAVAILABLE;
    } else if (IsItemDisabled(item)) {
        answer = STATE_SYSTEM_UNAVAILABLE | (IsItemChecked(item) ? STATE_SYSTEM_CHECKED : 0);
    } else {
        answer = STATE_SYSTEM_FOCUSABLE | STATE_SYSTEM_SELECTABLE;
        if (IsItemChecked(item))
            answer |= STATE_SYSTEM_CHECKED;
        if (OpensSubMenu(item))
            answer |= STATE_SYSTEM_HASPOPUP;
        if (OpenPopupOf(item) != nullptr)
            answer |= STATE_SYSTEM_FOCUSED;
    }
    return automation::WriteNumber(state, answer);
}

}

HRESULT CQuenryPopupMenuBar::get_accChildCount(LONG* count)
{
    // The toolbar's count is the bar's items, separators included, as the identifiers below number them.
    return CMFCPopupMenuBar::get_accChildCount(count);
}

HRESULT CQuenryPopupMenuBar::get_accChild(VARIANT child, IDispatch** object)
{
    if (object == nullptr)
        return E_INVALIDARG;
    *object = nullptr;
    const PopupBarChild named = ResolvePopupBarChild(*this, child);
    if (!named.valid || named.item == nullptr)
        return E_INVALIDARG;
    // An item whose sub-menu is open leads a client on into that popup's bar.
    CMFCPopupMenu* open = OpenPopupOf(*named.item);
    CMFCPopupMenuBar* openBar = open != nullptr ? open->GetMenuBar() : nullptr;
    if (openBar == nullptr || openBar->GetSafeHwnd() == nullptr)
        return S_FALSE;
    return automation::ClientObjectOf(openBar->GetSafeHwnd(), object) == S_OK ? S_OK : S_FALSE;
}

HRESULT CQuenryPopupMenuBar::get_accName(VARIANT child, BSTR* name)
{
    const PopupBarChild named = ResolveForOutput(*this, child, name);
    if (!named.valid)
        return E_INVALIDARG;
    if (named.item == nullptr)
        return automation::WriteText(name, L"PopupMenu");
    const UINT command = named.item->m_nID;
    // Separators and sub-menu items have no command to name.
    if (command == 0 || command == static_cast<UINT>(-1)) {
        *name = nullptr;
        return S_FALSE;
    }
    if (const char* symbol = LookupCommandName(static_cast<std::int32_t>(command)))
        return automation::WriteText(name, platform::Utf8ToWide(symbol));
    return automation::WriteText(name, std::to_wstring(command));
}

HRESULT CQuenryPopupMenuBar::get_accValue(VARIANT child, BSTR* value)
{
    if (value != nullptr && child.vt != VT_I4) {
        *value = nullptr;
        return S_FALSE;
    }
    const PopupBarChild named = ResolveForOutput(*this, child, value);
    if (!named.valid)
        return E_INVALIDARG;
    if (named.item == nullptr)
        return CMFCPopupMenuBar::get_accValue(child, value);
    if (named.item->m_strText.empty()) {
        *value = nullptr;
        return S_OK;
    }
    return automation::WriteText(value, named.item->m_strText);
}

HRESULT CQuenryPopupMenuBar::get_accDescription(VARIANT child, BSTR* description)
{
    const PopupBarChild named = ResolveForOutput(*this, child, description);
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
    const PopupBarChild named = ResolveForOutput(*this, child, role);
    if (!named.valid)
        return E_INVALIDARG;
    LONG answer = ROLE_SYSTEM_MENUPOPUP;
    if (named.item != nullptr)
        answer = named.item->IsSeparator() ? ROLE_SYSTEM_SEPARATOR : ROLE_SYSTEM_MENUITEM;
    return automation::WriteNumber(role, answer);
}

HRESULT CQuenryPopupMenuBar::get_accState(VARIANT child, VARIANT* state)
{
    const PopupBarChild named = ResolveForOutput(*this, child, state);
    if (!named.valid)
        return E_INVALIDARG;
    if (named.item == nullptr)
        return CMFCPopupMenuBar::get_accState(child, state);
    return WriteItemState(*this, *named.item, state);
}

HRESULT CQuenryPopupMenuBar::get_accSelection(VARIANT* children)
{
    if (children == nullptr)
        return E_INVALIDARG;
    VariantInit(children);
    return S_FALSE;
}

HRESULT CQuenryPopupMenuBar::get_accDefaultAction(VARIANT child, BSTR* action)
{
    const PopupBarChild named = ResolveForOutput(*this, child, action);
    if (!named.valid)
        return E_INVALIDARG;
    if (named.item == nullptr || named.item->IsSeparator() || IsItemDisabled(*named.item)) {
        *action = nullptr;
        return S_FALSE;
    }
    return automation::WriteText(action, L"Execute");
}

HRESULT CQuenryPopupMenuBar::accSelect(LONG flags, VARIANT child)
{
    const PopupBarChild named = ResolvePopupBarChild(*this, child);
    if (!named.valid)
        return E_INVALIDARG;
    if (named.item == nullptr)
        return S_OK;
    if (IsPopupFrameDisabled(*this) || flags != SELFLAG_NONE)
        return S_FALSE;
    // Selecting nothing is the client's way of folding an item's sub-menu away.
    if (CMFCPopupMenu* open = OpenPopupOf(*named.item))
        open->CloseMenu();
    return S_FALSE;
}

HRESULT CQuenryPopupMenuBar::accLocation(LONG* left, LONG* top, LONG* width, LONG* height, VARIANT child)
{
    if (left == nullptr || top == nullptr || width == nullptr || height == nullptr)
        return E_INVALIDARG;
    if (child.vt != VT_I4)
        return S_OK;
    const PopupBarChild named = ResolvePopupBarChild(*this, child);
    if (!named.valid)
        return E_INVALIDARG;
    CRect rect;
    if (named.item == nullptr) {
        if (GetSafeHwnd() == nullptr)
            return E_FAIL;
        GetWindowRect(&rect);
        return automation::WriteLocation(left, top, width, height, rect);
    }
    CWnd* parent = named.item->GetParentWnd();
    if (parent == nullptr || parent->GetSafeHwnd() == nullptr)
        return S_FALSE;
    rect = named.item->Rect();
    parent->ClientToScreen(&rect);
    return automation::WriteLocation(left, top, width, height, rect);
}

HRESULT CQuenryPopupMenuBar::accNavigate(LONG, VARIANT start, VARIANT* end)
{
    if (!ResolveForOutput(*this, start, end).valid)
        return E_INVALIDARG;
    // Clients walk a menu through its children and their locations instead.
    return S_FALSE;
}

HRESULT CQuenryPopupMenuBar::accDoDefaultAction(VARIANT child)
{
    const PopupBarChild named = ResolvePopupBarChild(*this, child);
    if (!named.valid)
        return E_INVALIDARG;
    CMFCToolBarButton* item = named.item;
    if (item == nullptr || IsPopupFrameDisabled(*this) || item->IsSeparator() || IsItemDisabled(*item))
        return S_FALSE;
    // The item's own click opens its sub-menu or acts itself; a plain command item's click does
    // nothing here, so its command goes as a chosen item's does. Either may close the popup and
    // with it this bar.
    const HWND self = m_hWnd;
    if (!item->OnClick(this, FALSE) && ::IsWindow(self))
        OnSendCommand(item);
    return S_OK;
}

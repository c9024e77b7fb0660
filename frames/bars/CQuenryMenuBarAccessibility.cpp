// The menu bar's accessible view: child 0 is the bar, a menu bar named "MenuBar"; child k its k-th
// item, described as the popup bars describe theirs, every one marked as opening a popup.
#include "frames/bars/CQuenryMenuBar.h"

#include "app/automation/AccessibleElementRouting.h"
#include "app/automation/CAccessibleChild.h"
#include "frames/bars/CQuenryToolBar.h"
#include "frames/docking/CAutoHidePaneFrameWnd.h"
#include "platform/access/Variant.h"
#include "platform/mfc/bars/CMFCPopupMenu.h"
#include "platform/mfc/frames/CFrameWnd.h"
#include "ui/menus/MenuItemAccessibility.h"

using menus::MenuBarChild;
using menus::ResolveMenuBarChild;

HRESULT CQuenryMenuBar::get_accParent(IDispatch** parent)
{
    if (parent == nullptr)
        return E_INVALIDARG;
    *parent = nullptr;
    // In the strip the bar still belongs to the frame the strip serves, not to the strip.
    CWnd* frame = nullptr;
    if (CAutoHidePaneFrameWnd* strip = GetAutoHidePaneFrame(this))
        frame = strip->GetParentFrameWnd() != nullptr ? strip->GetParentFrameWnd() : GetTopLevelFrame();
    else
        frame = GetParentFrame();
    if (frame == nullptr || frame->GetSafeHwnd() == nullptr)
        return S_FALSE;
    return automation::ClientObjectOf(frame->GetSafeHwnd(), parent);
}

HRESULT CQuenryMenuBar::get_accChildCount(LONG* count)
{
    if (count == nullptr)
        return E_INVALIDARG;
    *count = GetCount();
    return S_OK;
}

HRESULT CQuenryMenuBar::get_accChild(VARIANT child, IDispatch** object)
{
    return menus::GetMenuBarChildObject(*this, child, object);
}

HRESULT CQuenryMenuBar::get_accName(VARIANT child, BSTR* name)
{
    return menus::GetMenuBarChildName(*this, child, L"MenuBar", name);
}

HRESULT CQuenryMenuBar::get_accValue(VARIANT child, BSTR* value)
{
    if (value == nullptr || child.vt != VT_I4)
        return E_INVALIDARG;
    const MenuBarChild named = ResolveMenuBarChild(*this, child);
    if (!named.valid || named.item == nullptr)
        return CMFCMenuBar::get_accValue(child, value);
    return menus::WriteMenuItemValue(*named.item, value);
}

HRESULT CQuenryMenuBar::get_accRole(VARIANT child, VARIANT* role)
{
    return menus::GetMenuBarChildRole(*this, child, ROLE_SYSTEM_MENUBAR, role);
}

HRESULT CQuenryMenuBar::get_accState(VARIANT child, VARIANT* state)
{
    const MenuBarChild named = ResolveMenuBarChild(*this, child, state);
    if (!named.valid)
        return E_INVALIDARG;
    if (named.item == nullptr)
        return CMFCMenuBar::get_accState(child, state);
    // Every item of the menu bar opens a popup, whatever its own kind says.
    return menus::WriteMenuItemState(*this, *named.item, STATE_SYSTEM_HASPOPUP, state);
}

HRESULT CQuenryMenuBar::get_accSelection(VARIANT* children)
{
    return menus::GetMenuBarSelection(children);
}

HRESULT CQuenryMenuBar::get_accDefaultAction(VARIANT child, BSTR* action)
{
    return menus::GetMenuBarChildDefaultAction(*this, child, action);
}

HRESULT CQuenryMenuBar::accSelect(LONG flags, VARIANT child)
{
    const MenuBarChild named = ResolveMenuBarChild(*this, child);
    if (!named.valid)
        return E_INVALIDARG;
    if (named.item == nullptr) {
        // A client selecting the bar wants to reach it: a bar hidden at the top slides in.
        if (CAutoHidePaneFrameWnd* strip = GetAutoHidePaneFrame(this))
            strip->ShowStrip(true);
        return S_OK;
    }
    if (menus::IsMenuBarFrameDisabled(*this) || flags != SELFLAG_NONE)
        return S_FALSE;
    // Selecting nothing folds the item's popup away and leaves the bar without a hot item.
    if (CMFCPopupMenu* open = menus::OpenPopupOfItem(*named.item))
        open->CloseMenu();
    SetHot(-1);
    return S_OK;
}

HRESULT CQuenryMenuBar::accLocation(LONG* left, LONG* top, LONG* width, LONG* height, VARIANT child)
{
    return menus::LocateMenuBarChild(*this, child, left, top, width, height);
}

HRESULT CQuenryMenuBar::accNavigate(LONG, VARIANT start, VARIANT* end)
{
    if (!ResolveMenuBarChild(*this, start, end).valid)
        return E_INVALIDARG;
    // Clients walk the bar through its children and their locations instead.
    end->vt = VT_EMPTY;
    return S_FALSE;
}

HRESULT CQuenryMenuBar::accDoDefaultAction(VARIANT child)
{
    const MenuBarChild named = ResolveMenuBarChild(*this, child);
    if (!named.valid)
        return E_INVALIDARG;
    CMFCToolBarButton* item = named.item;
    if (item == nullptr || menus::IsMenuBarFrameDisabled(*this) || item->IsSeparator() ||
        menus::IsMenuItemDisabled(*item))
        return S_FALSE;
    item->OnClick(this, FALSE);
    return S_OK;
}

#pragma once
// What the program's menu bars tell accessibility clients about their items: the frame's menu bar
// and the bars inside popup menus number their items alike (child 0 the bar, child k its k-th
// item, checked against the bar as it is at the call) and describe an item the same way, so that
// a script walks from the menu bar into the open popups without telling the two apart.
#include "platform/access/Accessible.h"

#include <cstdint>

class CMFCPopupMenu;
class CMFCToolBar;
class CMFCToolBarButton;
class CWnd;

namespace menus {

// What a client's child identifier names in a bar.
struct MenuBarChild {
    bool valid = false;
    CMFCToolBarButton* item = nullptr; // null for the bar itself
};

MenuBarChild ResolveMenuBarChild(const CMFCToolBar& bar, const VARIANT& child);
// As ResolveMenuBarChild, and naming nothing when the call's output is missing.
MenuBarChild ResolveMenuBarChild(const CMFCToolBar& bar, const VARIANT& child, const void* output);

// The nearest frame holding the bar (the frame, or the popup) is disabled while a modal run
// stands over it.
bool IsMenuBarFrameDisabled(const CWnd& bar);
bool IsMenuItemDisabled(const CMFCToolBarButton& item);
// The popup the item opened and that is still open; null for any other item.
[[nodiscard]] CMFCPopupMenu* OpenPopupOfItem(const CMFCToolBarButton& item);

// An item whose popup is open leads on into that popup's bar (S_OK); any other item: none,
// S_FALSE.
HRESULT GetOpenPopupBarObject(const CMFCToolBarButton& item, IDispatch** object);
// The symbolic name of the item's command, else the command as a number; a separator or a
// sub-menu item has none (S_FALSE).
HRESULT WriteMenuItemName(const CMFCToolBarButton& item, BSTR* name);
// The item's text, or a null string.
HRESULT WriteMenuItemValue(const CMFCToolBarButton& item, BSTR* value);
// A separator, or a menu item.
HRESULT WriteMenuItemRole(const CMFCToolBarButton& item, VARIANT* role);
// The item's state as a menu item of `bar`, with `alwaysAdded` (state bits) added.
HRESULT WriteMenuItemState(const CWnd& bar, const CMFCToolBarButton& item, LONG alwaysAdded, VARIANT* state);
// "Execute", or none (S_FALSE) for a separator or a disabled item.
HRESULT WriteMenuItemDefaultAction(const CMFCToolBarButton& item, BSTR* action);
// The item's rectangle in screen coordinates; S_FALSE when it lies in no bar window.
HRESULT WriteMenuItemLocation(const CMFCToolBarButton& item, LONG* left, LONG* top, LONG* width, LONG* height);

// The answers both kinds of bar give alike for a client's child: E_INVALIDARG for a child the
// bar does not have or a missing output; child 0 answers for the bar itself.
// No child object for the bar; an item's open popup's bar.
HRESULT GetMenuBarChildObject(const CMFCToolBar& bar, const VARIANT& child, IDispatch** object);
// The bar is named `barName`.
HRESULT GetMenuBarChildName(const CMFCToolBar& bar, const VARIANT& child, const wchar_t* barName, BSTR* name);
// The bar has the role `barRole`.
HRESULT GetMenuBarChildRole(const CMFCToolBar& bar, const VARIANT& child, LONG barRole, VARIANT* role);
// Neither the bar nor an item is selected: S_FALSE.
HRESULT GetMenuBarSelection(VARIANT* children);
// The bar has no default action (S_FALSE).
HRESULT GetMenuBarChildDefaultAction(const CMFCToolBar& bar, const VARIANT& child, BSTR* action);
// The bar's window rectangle (E_FAIL without a window), an item's rectangle, in screen coordinates.
HRESULT LocateMenuBarChild(const CMFCToolBar& bar, const VARIANT& child, LONG* left, LONG* top, LONG* width,
                           LONG* height);

}

// The popup's accessible view is its bar's: a client asking the popup window about its items gets
// the bar's answers, so that it need not know the popup is a frame around a bar. Only the popup's
// own name and focus are answered here.
#include "ui/menus/CQuenryPopupMenu.h"

#include "app/automation/CAccessibleChild.h"

HRESULT CQuenryPopupMenu::get_accChildCount(LONG* count)
{
    return GetMenuBar()->get_accChildCount(count);
}

HRESULT CQuenryPopupMenu::get_accChild(VARIANT child, IDispatch** object)
{
    return GetMenuBar()->get_accChild(child, object);
}

HRESULT CQuenryPopupMenu::get_accName(VARIANT child, BSTR* name)
{
    if (child.vt == VT_I4 && child.lVal == CHILDID_SELF)
        return automation::WriteText(name, L"PopupMenu");
    return GetMenuBar()->get_accName(child, name);
}

HRESULT CQuenryPopupMenu::get_accValue(VARIANT child, BSTR* value)
{
    return GetMenuBar()->get_accValue(child, value);
}

HRESULT CQuenryPopupMenu::get_accDescription(VARIANT child, BSTR* description)
{
    return GetMenuBar()->get_accDescription(child, description);
}

HRESULT CQuenryPopupMenu::get_accRole(VARIANT child, VARIANT* role)
{
    return GetMenuBar()->get_accRole(child, role);
}

HRESULT CQuenryPopupMenu::get_accState(VARIANT child, VARIANT* state)
{
    return GetMenuBar()->get_accState(child, state);
}

HRESULT CQuenryPopupMenu::get_accFocus(VARIANT* child)
{
    // The keys go to the popup through the thread's pre-translation, never by focus: no child
    // has it, which is the accessible window's own answer.
    return CAccessibleWnd<CMFCPopupMenu>::get_accFocus(child);
}

HRESULT CQuenryPopupMenu::get_accSelection(VARIANT* children)
{
    return GetMenuBar()->get_accSelection(children);
}

HRESULT CQuenryPopupMenu::get_accDefaultAction(VARIANT child, BSTR* action)
{
    return GetMenuBar()->get_accDefaultAction(child, action);
}

HRESULT CQuenryPopupMenu::accSelect(LONG flags, VARIANT child)
{
    return GetMenuBar()->accSelect(flags, child);
}

HRESULT CQuenryPopupMenu::accLocation(LONG* left, LONG* top, LONG* width, LONG* height, VARIANT child)
{
    return GetMenuBar()->accLocation(left, top, width, height, child);
}

HRESULT CQuenryPopupMenu::accNavigate(LONG direction, VARIANT start, VARIANT* end)
{
    return GetMenuBar()->accNavigate(direction, start, end);
}

HRESULT CQuenryPopupMenu::accDoDefaultAction(VARIANT child)
{
    return GetMenuBar()->accDoDefaultAction(child);
}

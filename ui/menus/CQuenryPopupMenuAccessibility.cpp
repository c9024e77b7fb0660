#include "ui/menus/CQuenryPopupMenu.h"

HRESULT CQuenryPopupMenu::get_accChildCount(LONG* count)
{
    return CAccessibleWnd<CMFCPopupMenu>::get_accChildCount(count);
}

HRESULT CQuenryPopupMenu::get_accChild(VARIANT child, IDispatch** object)
{
    return CAccessibleWnd<CMFCPopupMenu>::get_accChild(child, object);
}

HRESULT CQuenryPopupMenu::get_accName(VARIANT child, BSTR* name)
{
    return CAccessibleWnd<CMFCPopupMenu>::get_accName(child, name);
}

HRESULT CQuenryPopupMenu::get_accValue(VARIANT child, BSTR* value)
{
    return CAccessibleWnd<CMFCPopupMenu>::get_accValue(child, value);
}

HRESULT CQuenryPopupMenu::get_accDescription(VARIANT child, BSTR* description)
{
    return CAccessibleWnd<CMFCPopupMenu>::get_accDescription(child, description);
}

HRESULT CQuenryPopupMenu::get_accRole(VARIANT child, VARIANT* role)
{
    return CAccessibleWnd<CMFCPopupMenu>::get_accRole(child, role);
}

HRESULT CQuenryPopupMenu::get_accState(VARIANT child, VARIANT* state)
{
    return CAccessibleWnd<CMFCPopupMenu>::get_accState(child, state);
}

HRESULT CQuenryPopupMenu::get_accFocus(VARIANT* child)
{
    return CAccessibleWnd<CMFCPopupMenu>::get_accFocus(child);
}

HRESULT CQuenryPopupMenu::get_accSelection(VARIANT* children)
{
    return CAccessibleWnd<CMFCPopupMenu>::get_accSelection(children);
}

HRESULT CQuenryPopupMenu::get_accDefaultAction(VARIANT child, BSTR* action)
{
    return CAccessibleWnd<CMFCPopupMenu>::get_accDefaultAction(child, action);
}

HRESULT CQuenryPopupMenu::accSelect(LONG flags, VARIANT child)
{
    return CAccessibleWnd<CMFCPopupMenu>::accSelect(flags, child);
}

HRESULT CQuenryPopupMenu::accLocation(LONG* left, LONG* top, LONG* width, LONG* height, VARIANT child)
{
    return CAccessibleWnd<CMFCPopupMenu>::accLocation(left, top, width, height, child);
}

HRESULT CQuenryPopupMenu::accNavigate(LONG direction, VARIANT start, VARIANT* end)
{
    return CAccessibleWnd<CMFCPopupMenu>::accNavigate(direction, start, end);
}

HRESULT CQuenryPopupMenu::accDoDefaultAction(VARIANT child)
{
    return CAccessibleWnd<CMFCPopupMenu>::accDoDefaultAction(child);
}

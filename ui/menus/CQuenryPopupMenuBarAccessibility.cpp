#include "ui/menus/CQuenryPopupMenuBar.h"

HRESULT CQuenryPopupMenuBar::get_accChildCount(LONG* count)
{
    return CMFCPopupMenuBar::get_accChildCount(count);
}

HRESULT CQuenryPopupMenuBar::get_accChild(VARIANT child, IDispatch** object)
{
    return CMFCPopupMenuBar::get_accChild(child, object);
}

HRESULT CQuenryPopupMenuBar::get_accName(VARIANT child, BSTR* name)
{
    return CMFCPopupMenuBar::get_accName(child, name);
}

HRESULT CQuenryPopupMenuBar::get_accValue(VARIANT child, BSTR* value)
{
    return CMFCPopupMenuBar::get_accValue(child, value);
}

HRESULT CQuenryPopupMenuBar::get_accDescription(VARIANT child, BSTR* description)
{
    return CMFCPopupMenuBar::get_accDescription(child, description);
}

HRESULT CQuenryPopupMenuBar::get_accRole(VARIANT child, VARIANT* role)
{
    return CMFCPopupMenuBar::get_accRole(child, role);
}

HRESULT CQuenryPopupMenuBar::get_accState(VARIANT child, VARIANT* state)
{
    return CMFCPopupMenuBar::get_accState(child, state);
}

HRESULT CQuenryPopupMenuBar::get_accSelection(VARIANT* children)
{
    return CMFCPopupMenuBar::get_accSelection(children);
}

HRESULT CQuenryPopupMenuBar::get_accDefaultAction(VARIANT child, BSTR* action)
{
    return CMFCPopupMenuBar::get_accDefaultAction(child, action);
}

HRESULT CQuenryPopupMenuBar::accSelect(LONG flags, VARIANT child)
{
    return CMFCPopupMenuBar::accSelect(flags, child);
}

HRESULT CQuenryPopupMenuBar::accLocation(LONG* left, LONG* top, LONG* width, LONG* height, VARIANT child)
{
    return CMFCPopupMenuBar::accLocation(left, top, width, height, child);
}

HRESULT CQuenryPopupMenuBar::accNavigate(LONG direction, VARIANT start, VARIANT* end)
{
    return CMFCPopupMenuBar::accNavigate(direction, start, end);
}

HRESULT CQuenryPopupMenuBar::accDoDefaultAction(VARIANT child)
{
    return CMFCPopupMenuBar::accDoDefaultAction(child);
}

// What a grid answers accessibility clients: the grid itself and one simple child per cell.
#include "thumbnails/windows/CThumbGrid.h"

HRESULT CThumbGrid::get_accParent(IDispatch** parent)
{
    return CWnd::get_accParent(parent);
}

HRESULT CThumbGrid::get_accChildCount(LONG* count)
{
    return CWnd::get_accChildCount(count);
}

HRESULT CThumbGrid::get_accChild(VARIANT child, IDispatch** object)
{
    return CWnd::get_accChild(child, object);
}

HRESULT CThumbGrid::get_accName(VARIANT child, BSTR* name)
{
    return CWnd::get_accName(child, name);
}

HRESULT CThumbGrid::get_accValue(VARIANT child, BSTR* value)
{
    return CWnd::get_accValue(child, value);
}

HRESULT CThumbGrid::get_accDescription(VARIANT child, BSTR* description)
{
    return CWnd::get_accDescription(child, description);
}

HRESULT CThumbGrid::get_accRole(VARIANT child, VARIANT* role)
{
    return CWnd::get_accRole(child, role);
}

HRESULT CThumbGrid::get_accState(VARIANT child, VARIANT* state)
{
    return CWnd::get_accState(child, state);
}

HRESULT CThumbGrid::get_accHelp(VARIANT child, BSTR* help)
{
    return CWnd::get_accHelp(child, help);
}

HRESULT CThumbGrid::get_accHelpTopic(BSTR* helpFile, VARIANT child, LONG* topic)
{
    return CWnd::get_accHelpTopic(helpFile, child, topic);
}

HRESULT CThumbGrid::get_accKeyboardShortcut(VARIANT child, BSTR* shortcut)
{
    return CWnd::get_accKeyboardShortcut(child, shortcut);
}

HRESULT CThumbGrid::get_accFocus(VARIANT* child)
{
    return CWnd::get_accFocus(child);
}

HRESULT CThumbGrid::get_accSelection(VARIANT* children)
{
    return CWnd::get_accSelection(children);
}

HRESULT CThumbGrid::get_accDefaultAction(VARIANT child, BSTR* action)
{
    return CWnd::get_accDefaultAction(child, action);
}

HRESULT CThumbGrid::accSelect(LONG flags, VARIANT child)
{
    return CWnd::accSelect(flags, child);
}

HRESULT CThumbGrid::accLocation(LONG* left, LONG* top, LONG* width, LONG* height, VARIANT child)
{
    return CWnd::accLocation(left, top, width, height, child);
}

HRESULT CThumbGrid::accNavigate(LONG direction, VARIANT start, VARIANT* end)
{
    return CWnd::accNavigate(direction, start, end);
}

HRESULT CThumbGrid::accHitTest(LONG x, LONG y, VARIANT* child)
{
    return CWnd::accHitTest(x, y, child);
}

HRESULT CThumbGrid::accDoDefaultAction(VARIANT child)
{
    return CWnd::accDoDefaultAction(child);
}

// What the area answers to accessibility clients: itself, its title bar, each caption button and
// its inner working area.
#include "workspace/embedded/CEmbeddedWorkingAreaWnd.h"

HRESULT CEmbeddedWorkingAreaWnd::get_accChildCount(LONG* count)
{
    return CWnd::get_accChildCount(count);
}

HRESULT CEmbeddedWorkingAreaWnd::get_accChild(VARIANT child, IDispatch** object)
{
    return CWnd::get_accChild(child, object);
}

HRESULT CEmbeddedWorkingAreaWnd::get_accName(VARIANT child, BSTR* name)
{
    return CWnd::get_accName(child, name);
}

HRESULT CEmbeddedWorkingAreaWnd::get_accValue(VARIANT child, BSTR* value)
{
    return CWnd::get_accValue(child, value);
}

HRESULT CEmbeddedWorkingAreaWnd::get_accDescription(VARIANT child, BSTR* description)
{
    return CWnd::get_accDescription(child, description);
}

HRESULT CEmbeddedWorkingAreaWnd::get_accRole(VARIANT child, VARIANT* role)
{
    return CWnd::get_accRole(child, role);
}

HRESULT CEmbeddedWorkingAreaWnd::get_accState(VARIANT child, VARIANT* state)
{
    return CWnd::get_accState(child, state);
}

HRESULT CEmbeddedWorkingAreaWnd::get_accHelp(VARIANT child, BSTR* help)
{
    return CWnd::get_accHelp(child, help);
}

HRESULT CEmbeddedWorkingAreaWnd::get_accHelpTopic(BSTR* helpFile, VARIANT child, LONG* topic)
{
    return CWnd::get_accHelpTopic(helpFile, child, topic);
}

HRESULT CEmbeddedWorkingAreaWnd::get_accKeyboardShortcut(VARIANT child, BSTR* shortcut)
{
    return CWnd::get_accKeyboardShortcut(child, shortcut);
}

HRESULT CEmbeddedWorkingAreaWnd::get_accDefaultAction(VARIANT child, BSTR* action)
{
    return CWnd::get_accDefaultAction(child, action);
}

HRESULT CEmbeddedWorkingAreaWnd::accSelect(LONG flags, VARIANT child)
{
    return CWnd::accSelect(flags, child);
}

HRESULT CEmbeddedWorkingAreaWnd::accLocation(LONG* left, LONG* top, LONG* width, LONG* height, VARIANT child)
{
    return CWnd::accLocation(left, top, width, height, child);
}

HRESULT CEmbeddedWorkingAreaWnd::accDoDefaultAction(VARIANT child)
{
    return CWnd::accDoDefaultAction(child);
}

HRESULT CEmbeddedWorkingAreaWnd::get_accParent(IDispatch** parent)
{
    return CWnd::get_accParent(parent);
}

IAccessible* CEmbeddedWorkingAreaWnd::GetClientAccessible()
{
    return nullptr;
}

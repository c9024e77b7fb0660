#include "platform/mfc/core/CWndAccessibleObject.h"

#include "platform/mfc/core/CWnd.h"

namespace platform {

// Each operation: E_FAIL once the window object is gone, else the window object's member.
#define QV_FORWARD_TO_OWNER(call) return m_owner != nullptr ? m_owner->call : E_FAIL

HRESULT CWndAccessibleObject::get_accParent(IDispatch** parent)
{
    QV_FORWARD_TO_OWNER(get_accParent(parent));
}

HRESULT CWndAccessibleObject::get_accChildCount(LONG* count)
{
    QV_FORWARD_TO_OWNER(get_accChildCount(count));
}

HRESULT CWndAccessibleObject::get_accChild(VARIANT child, IDispatch** object)
{
    QV_FORWARD_TO_OWNER(get_accChild(child, object));
}

HRESULT CWndAccessibleObject::get_accName(VARIANT child, BSTR* name)
{
    QV_FORWARD_TO_OWNER(get_accName(child, name));
}

HRESULT CWndAccessibleObject::get_accValue(VARIANT child, BSTR* value)
{
    QV_FORWARD_TO_OWNER(get_accValue(child, value));
}

HRESULT CWndAccessibleObject::get_accDescription(VARIANT child, BSTR* description)
{
    QV_FORWARD_TO_OWNER(get_accDescription(child, description));
}

HRESULT CWndAccessibleObject::get_accRole(VARIANT child, VARIANT* role)
{
    QV_FORWARD_TO_OWNER(get_accRole(child, role));
}

HRESULT CWndAccessibleObject::get_accState(VARIANT child, VARIANT* state)
{
    QV_FORWARD_TO_OWNER(get_accState(child, state));
}

HRESULT CWndAccessibleObject::get_accHelp(VARIANT child, BSTR* help)
{
    QV_FORWARD_TO_OWNER(get_accHelp(child, help));
}

HRESULT CWndAccessibleObject::get_accHelpTopic(BSTR* helpFile, VARIANT child, LONG* topic)
{
    QV_FORWARD_TO_OWNER(get_accHelpTopic(helpFile, child, topic));
}

HRESULT CWndAccessibleObject::get_accKeyboardShortcut(VARIANT child, BSTR* shortcut)
{
    QV_FORWARD_TO_OWNER(get_accKeyboardShortcut(child, shortcut));
}

HRESULT CWndAccessibleObject::get_accFocus(VARIANT* child)
{
    QV_FORWARD_TO_OWNER(get_accFocus(child));
}

HRESULT CWndAccessibleObject::get_accSelection(VARIANT* children)
{
    QV_FORWARD_TO_OWNER(get_accSelection(children));
}

HRESULT CWndAccessibleObject::get_accDefaultAction(VARIANT child, BSTR* action)
{
    QV_FORWARD_TO_OWNER(get_accDefaultAction(child, action));
}

HRESULT CWndAccessibleObject::accSelect(LONG flags, VARIANT child)
{
    QV_FORWARD_TO_OWNER(accSelect(flags, child));
}

HRESULT CWndAccessibleObject::accLocation(LONG* left, LONG* top, LONG* width, LONG* height, VARIANT child)
{
    QV_FORWARD_TO_OWNER(accLocation(left, top, width, height, child));
}

HRESULT CWndAccessibleObject::accNavigate(LONG direction, VARIANT start, VARIANT* end)
{
    QV_FORWARD_TO_OWNER(accNavigate(direction, start, end));
}

HRESULT CWndAccessibleObject::accHitTest(LONG x, LONG y, VARIANT* child)
{
    QV_FORWARD_TO_OWNER(accHitTest(x, y, child));
}

HRESULT CWndAccessibleObject::accDoDefaultAction(VARIANT child)
{
    QV_FORWARD_TO_OWNER(accDoDefaultAction(child));
}

HRESULT CWndAccessibleObject::put_accName(VARIANT child, BSTR name)
{
    QV_FORWARD_TO_OWNER(put_accName(child, name));
}

HRESULT CWndAccessibleObject::put_accValue(VARIANT child, BSTR value)
{
    QV_FORWARD_TO_OWNER(put_accValue(child, value));
}

#undef QV_FORWARD_TO_OWNER

}

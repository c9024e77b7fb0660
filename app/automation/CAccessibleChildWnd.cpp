#include "app/automation/CAccessibleChildWnd.h"

#include "platform/access/AccessibleFunctions.h"
#include "platform/mfc/core/CWnd.h"

void CAccessibleChildWnd::SetObjectId(LONG objectId)
{
    m_objectId = objectId;
    m_object.Reset();
}

IAccessible* CAccessibleChildWnd::Object()
{
    if (!m_object && m_window != nullptr && m_window->m_hWnd != nullptr)
        AccessibleObjectFromWindow(m_window->m_hWnd, static_cast<DWORD>(m_objectId), IID_IAccessible,
                                   reinterpret_cast<void**>(m_object.Out()));
    return m_object.Get();
}

template <class Call>
HRESULT CAccessibleChildWnd::Forward(bool required, Call call)
{
    if (!required)
        return E_INVALIDARG;
    IAccessible* object = Object();
    if (object == nullptr)
        return DISP_E_MEMBERNOTFOUND;
    return call(*object, platform::VariantOfLong(CHILDID_SELF));
}

void CAccessibleChildWnd::GetAccessibleObject(IDispatch** object)
{
    if (object == nullptr)
        return;
    IAccessible* own = Object();
    if (own != nullptr)
        own->AddRef();
    *object = own;
}

HRESULT CAccessibleChildWnd::get_accName(BSTR* name)
{
    return Forward(name != nullptr, [&](IAccessible& o, VARIANT self) { return o.get_accName(self, name); });
}

HRESULT CAccessibleChildWnd::get_accValue(BSTR* value)
{
    return Forward(value != nullptr, [&](IAccessible& o, VARIANT self) { return o.get_accValue(self, value); });
}

HRESULT CAccessibleChildWnd::get_accDescription(BSTR* description)
{
    return Forward(description != nullptr,
                   [&](IAccessible& o, VARIANT self) { return o.get_accDescription(self, description); });
}

HRESULT CAccessibleChildWnd::get_accRole(VARIANT* role)
{
    return Forward(role != nullptr, [&](IAccessible& o, VARIANT self) { return o.get_accRole(self, role); });
}

HRESULT CAccessibleChildWnd::get_accState(VARIANT* state)
{
    return Forward(state != nullptr, [&](IAccessible& o, VARIANT self) { return o.get_accState(self, state); });
}

HRESULT CAccessibleChildWnd::get_accHelp(BSTR* help)
{
    return Forward(help != nullptr, [&](IAccessible& o, VARIANT self) { return o.get_accHelp(self, help); });
}

HRESULT CAccessibleChildWnd::get_accHelpTopic(BSTR* helpFile, LONG* topic)
{
    return Forward(helpFile != nullptr && topic != nullptr,
                   [&](IAccessible& o, VARIANT self) { return o.get_accHelpTopic(helpFile, self, topic); });
}

HRESULT CAccessibleChildWnd::get_accKeyboardShortcut(BSTR* shortcut)
{
    return Forward(shortcut != nullptr,
                   [&](IAccessible& o, VARIANT self) { return o.get_accKeyboardShortcut(self, shortcut); });
}

HRESULT CAccessibleChildWnd::get_accDefaultAction(BSTR* action)
{
    return Forward(action != nullptr, [&](IAccessible& o, VARIANT self) { return o.get_accDefaultAction(self, action); });
}

HRESULT CAccessibleChildWnd::accSelect(LONG flags)
{
    return Forward(true, [&](IAccessible& o, VARIANT self) { return o.accSelect(flags, self); });
}

HRESULT CAccessibleChildWnd::accLocation(LONG* left, LONG* top, LONG* width, LONG* height)
{
    return Forward(left != nullptr && top != nullptr && width != nullptr && height != nullptr,
                   [&](IAccessible& o, VARIANT self) { return o.accLocation(left, top, width, height, self); });
}

HRESULT CAccessibleChildWnd::accDoDefaultAction()
{
    return Forward(true, [&](IAccessible& o, VARIANT self) { return o.accDoDefaultAction(self); });
}

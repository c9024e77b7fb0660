#include "platform/access/ControlAccessible.h"

#include "platform/access/AccessibleFunctions.h"
#include "platform/access/StandardAccessible.h"
#include "platform/window/WindowFunctions.h"

#include <new>

namespace platform {

ControlAccessible::ControlAccessible(HWND window, ControlFactsReader facts)
    : AccessibleBase(window, OBJID_CLIENT), m_standard(new StandardAccessible(window, OBJID_CLIENT)),
      m_facts(std::move(facts))
{
}

ControlAccessible::~ControlAccessible()
{
    m_standard->Release();
}

HRESULT ControlAccessible::CheckSelf(const VARIANT& child) const
{
    if (!IsWindow(Window()))
        return E_FAIL;
    if (child.vt != VT_I4 || child.lVal != CHILDID_SELF)
        return E_INVALIDARG;
    return S_OK;
}

HRESULT ControlAccessible::AnswerText(const VARIANT& child, const std::optional<std::wstring> ControlFacts::*field,
                                      BSTR* out) const
{
    if (const HRESULT hr = CheckSelf(child); FAILED(hr))
        return hr;
    const ControlFacts facts = m_facts();
    const std::optional<std::wstring>& text = facts.*field;
    if (!text)
        return DISP_E_MEMBERNOTFOUND;
    *out = SysAllocStringLen(text->data(), static_cast<UINT>(text->size()));
    return *out ? S_OK : E_OUTOFMEMORY;
}

HRESULT ControlAccessible::get_accName(VARIANT child, BSTR* name)
{
    if (!name)
        return E_POINTER;
    *name = nullptr;
    if (const HRESULT hr = CheckSelf(child); FAILED(hr))
        return hr;
    if (!m_facts().name)
        return m_standard->get_accName(child, name);
    return AnswerText(child, &ControlFacts::name, name);
}

HRESULT ControlAccessible::get_accValue(VARIANT child, BSTR* value)
{
    if (!value)
        return E_POINTER;
    *value = nullptr;
    return AnswerText(child, &ControlFacts::value, value);
}

HRESULT ControlAccessible::get_accDefaultAction(VARIANT child, BSTR* action)
{
    if (!action)
        return E_POINTER;
    *action = nullptr;
    return AnswerText(child, &ControlFacts::defaultAction, action);
}

HRESULT ControlAccessible::get_accRole(VARIANT child, VARIANT* role)
{
    if (!role)
        return E_POINTER;
    VariantInit(role);
    if (const HRESULT hr = CheckSelf(child); FAILED(hr))
        return hr;
    *role = VariantOfLong(m_facts().role);
    return S_OK;
}

HRESULT ControlAccessible::get_accState(VARIANT child, VARIANT* state)
{
    if (!state)
        return E_POINTER;
    const HRESULT hr = m_standard->get_accState(child, state);
    if (FAILED(hr))
        return hr;
    const ControlFacts facts = m_facts();
    *state = VariantOfLong((state->lVal & ~facts.removedState) | facts.state);
    return S_OK;
}

// The rest is the standard client object's.
HRESULT ControlAccessible::get_accParent(IDispatch** parent)
{
    return m_standard->get_accParent(parent);
}

HRESULT ControlAccessible::get_accChildCount(LONG* count)
{
    return m_standard->get_accChildCount(count);
}

HRESULT ControlAccessible::get_accChild(VARIANT child, IDispatch** object)
{
    return m_standard->get_accChild(child, object);
}

HRESULT ControlAccessible::get_accDescription(VARIANT child, BSTR* description)
{
    return m_standard->get_accDescription(child, description);
}

HRESULT ControlAccessible::get_accHelp(VARIANT child, BSTR* help)
{
    return m_standard->get_accHelp(child, help);
}

HRESULT ControlAccessible::get_accHelpTopic(BSTR* helpFile, VARIANT child, LONG* topic)
{
    return m_standard->get_accHelpTopic(helpFile, child, topic);
}

HRESULT ControlAccessible::get_accKeyboardShortcut(VARIANT child, BSTR* shortcut)
{
    return m_standard->get_accKeyboardShortcut(child, shortcut);
}

HRESULT ControlAccessible::get_accFocus(VARIANT* child)
{
    return m_standard->get_accFocus(child);
}

HRESULT ControlAccessible::get_accSelection(VARIANT* children)
{
    return m_standard->get_accSelection(children);
}

HRESULT ControlAccessible::accSelect(LONG flags, VARIANT child)
{
    return m_standard->accSelect(flags, child);
}

HRESULT ControlAccessible::accLocation(LONG* left, LONG* top, LONG* width, LONG* height, VARIANT child)
{
    return m_standard->accLocation(left, top, width, height, child);
}

HRESULT ControlAccessible::accNavigate(LONG direction, VARIANT start, VARIANT* end)
{
    return m_standard->accNavigate(direction, start, end);
}

HRESULT ControlAccessible::accHitTest(LONG x, LONG y, VARIANT* child)
{
    return m_standard->accHitTest(x, y, child);
}

HRESULT ControlAccessible::accDoDefaultAction(VARIANT child)
{
    return m_standard->accDoDefaultAction(child);
}

HRESULT ControlAccessible::put_accName(VARIANT child, BSTR name)
{
    return m_standard->put_accName(child, name);
}

HRESULT ControlAccessible::put_accValue(VARIANT child, BSTR value)
{
    return m_standard->put_accValue(child, value);
}

LRESULT AnswerControlObject(HWND window, WPARAM wParam, LPARAM lParam, ControlFactsReader facts)
{
    if (static_cast<LONG>(lParam) != OBJID_CLIENT)
        return 0;
    auto* object = new (std::nothrow) ControlAccessible(window, std::move(facts));
    if (!object)
        return E_OUTOFMEMORY;
    const LRESULT answer = LresultFromObject(IID_IAccessible, wParam, static_cast<IAccessible*>(object));
    object->Release();
    return answer;
}

}

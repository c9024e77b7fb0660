#include "platform/controls/ControlAccessible.h"

#include "platform/access/AccessibleFunctions.h"
#include "platform/access/Bstr.h"
#include "platform/access/Variant.h"
#include "platform/gdi/AccessKeyMarks.h"
#include "platform/window/WindowFunctions.h"

namespace platform {

namespace {

HRESULT AnswerText(const std::optional<std::wstring>& text, BSTR* out)
{
    if (!text)
        return DISP_E_MEMBERNOTFOUND;
    *out = SysAllocStringLen(text->data(), static_cast<UINT>(text->size()));
    return *out != nullptr ? S_OK : E_OUTOFMEMORY;
}

}

std::wstring TextWithoutAccessKeyMarks(const std::wstring& text)
{
    std::wstring plain;
    plain.reserve(text.size());
    ForEachShownCharacter(text, [&plain](wchar_t character, std::size_t, bool) { plain.push_back(character); });
    return plain;
}

ControlAccessible::ControlAccessible(HWND window) : ForwardingAccessible(window, OBJID_CLIENT)
{
    CreateStdAccessibleObject(window, OBJID_CLIENT, IID_IAccessible, reinterpret_cast<void**>(m_standard.Out()));
}

HRESULT ControlAccessible::CheckSelf(const VARIANT& child) const
{
    if (!IsWindow(Window()))
        return E_FAIL;
    if (child.vt != VT_I4 || child.lVal != CHILDID_SELF)
        return E_INVALIDARG;
    return S_OK;
}

std::wstring ControlAccessible::WindowText() const
{
    const int length = GetWindowTextLengthW(Window());
    std::wstring text(static_cast<std::size_t>(length > 0 ? length : 0) + 1, L'\0');
    const int copied = GetWindowTextW(Window(), text.data(), length + 1);
    text.resize(static_cast<std::size_t>(copied > 0 ? copied : 0));
    return text;
}

std::wstring ControlAccessible::Name() const
{
    return TextWithoutAccessKeyMarks(WindowText());
}

HRESULT ControlAccessible::get_accName(VARIANT child, BSTR* name)
{
    if (!name)
        return E_POINTER;
    *name = nullptr;
    if (const HRESULT hr = CheckSelf(child); FAILED(hr))
        return hr;
    return AnswerText(Name(), name);
}

HRESULT ControlAccessible::get_accValue(VARIANT child, BSTR* value)
{
    if (!value)
        return E_POINTER;
    *value = nullptr;
    if (const HRESULT hr = CheckSelf(child); FAILED(hr))
        return hr;
    return AnswerText(Value(), value);
}

HRESULT ControlAccessible::get_accRole(VARIANT child, VARIANT* role)
{
    if (!role)
        return E_POINTER;
    VariantInit(role);
    if (const HRESULT hr = CheckSelf(child); FAILED(hr))
        return hr;
    *role = VariantOfLong(Role());
    return S_OK;
}

HRESULT ControlAccessible::get_accState(VARIANT child, VARIANT* state)
{
    if (!state)
        return E_POINTER;
    VariantInit(state);
    if (!m_standard)
        return E_FAIL;
    const HRESULT hr = m_standard->get_accState(child, state);
    if (FAILED(hr))
        return hr;
    state->lVal |= State();
    return S_OK;
}

HRESULT ControlAccessible::get_accDefaultAction(VARIANT child, BSTR* action)
{
    if (!action)
        return E_POINTER;
    *action = nullptr;
    if (const HRESULT hr = CheckSelf(child); FAILED(hr))
        return hr;
    return AnswerText(DefaultAction(), action);
}

HRESULT ControlAccessible::accDoDefaultAction(VARIANT child)
{
    if (const HRESULT hr = CheckSelf(child); FAILED(hr))
        return hr;
    return DoDefaultAction() ? S_OK : DISP_E_MEMBERNOTFOUND;
}

}

#include "app/automation/CAccessibleChild.h"

#include <string>

namespace {

HRESULT NoText(BSTR* out)
{
    if (out != nullptr)
        *out = nullptr;
    return S_OK;
}

}

void CAccessibleChild::GetAccessibleObject(IDispatch** object)
{
    if (object != nullptr)
        *object = nullptr;
}

HRESULT CAccessibleChild::get_accValue(BSTR* value)
{
    return NoText(value);
}

HRESULT CAccessibleChild::get_accDescription(BSTR* description)
{
    return NoText(description);
}

HRESULT CAccessibleChild::get_accHelp(BSTR* help)
{
    return NoText(help);
}

HRESULT CAccessibleChild::get_accHelpTopic(BSTR* helpFile, LONG* topic)
{
    if (topic != nullptr)
        *topic = 0;
    return NoText(helpFile);
}

HRESULT CAccessibleChild::get_accKeyboardShortcut(BSTR* shortcut)
{
    return NoText(shortcut);
}

HRESULT CAccessibleChild::get_accDefaultAction(BSTR* action)
{
    return NoText(action);
}

HRESULT CAccessibleChild::accSelect(LONG)
{
    return S_FALSE;
}

HRESULT CAccessibleChild::accDoDefaultAction()
{
    return S_FALSE;
}

namespace automation {

HRESULT WriteLocation(LONG* left, LONG* top, LONG* width, LONG* height, const RECT& rect)
{
    if (left == nullptr || top == nullptr || width == nullptr || height == nullptr)
        return E_INVALIDARG;
    *left = rect.left;
    *top = rect.top;
    *width = rect.right - rect.left;
    *height = rect.bottom - rect.top;
    return S_OK;
}

HRESULT WriteNumber(VARIANT* out, LONG number)
{
    if (out == nullptr)
        return E_INVALIDARG;
    *out = platform::VariantOfLong(number);
    return S_OK;
}

HRESULT WriteText(BSTR* out, const std::wstring& text)
{
    if (out == nullptr)
        return E_INVALIDARG;
    *out = SysAllocStringLen(text.data(), static_cast<UINT>(text.size()));
    return *out != nullptr ? S_OK : E_OUTOFMEMORY;
}

HRESULT WriteNoText(BSTR* out)
{
    if (out == nullptr)
        return E_INVALIDARG;
    *out = nullptr;
    return S_OK;
}

bool IsSelf(const VARIANT& child)
{
    return child.vt == VT_I4 && child.lVal == CHILDID_SELF;
}
}

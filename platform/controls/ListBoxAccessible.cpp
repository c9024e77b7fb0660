#include "platform/controls/ListBoxAccessible.h"

#include "platform/access/Bstr.h"
#include "platform/access/Variant.h"
#include "platform/controls/ListBoxMessages.h"
#include "platform/window/InputFunctions.h"
#include "platform/window/MessageFunctions.h"
#include "platform/window/WindowFunctions.h"

#include <string>

namespace platform {

int ListBoxAccessible::ItemOf(const VARIANT& child) const
{
    if (child.vt != VT_I4)
        return -2;
    if (child.lVal == CHILDID_SELF)
        return -1;
    const auto count = static_cast<LONG>(SendMessageW(Window(), LB_GETCOUNT, 0, 0));
    return child.lVal >= 1 && child.lVal <= count ? static_cast<int>(child.lVal - 1) : -2;
}

LONG ListBoxAccessible::State() const
{
    const auto style = static_cast<DWORD>(GetWindowLongPtrW(Window(), GWL_STYLE));
    if ((style & LBS_EXTENDEDSEL) != 0)
        return STATE_SYSTEM_MULTISELECTABLE | STATE_SYSTEM_EXTSELECTABLE;
    return (style & LBS_MULTIPLESEL) != 0 ? STATE_SYSTEM_MULTISELECTABLE : 0;
}

HRESULT ListBoxAccessible::get_accChildCount(LONG* count)
{
    if (count == nullptr)
        return E_POINTER;
    if (!IsWindow(Window()))
        return E_FAIL;
    *count = static_cast<LONG>(SendMessageW(Window(), LB_GETCOUNT, 0, 0));
    return S_OK;
}

HRESULT ListBoxAccessible::get_accChild(VARIANT child, IDispatch** object)
{
    if (object == nullptr)
        return E_POINTER;
    *object = nullptr;
    // Items are simple elements, answered by the list through their ids.
    return ItemOf(child) >= 0 ? S_FALSE : E_INVALIDARG;
}

HRESULT ListBoxAccessible::get_accName(VARIANT child, BSTR* name)
{
    const int item = ItemOf(child);
    if (item == -1)
        return ControlAccessible::get_accName(child, name);
    if (name == nullptr)
        return E_POINTER;
    *name = nullptr;
    if (item < 0)
        return E_INVALIDARG;
    const auto style = static_cast<DWORD>(GetWindowLongPtrW(Window(), GWL_STYLE));
    const bool strings = (style & (LBS_OWNERDRAWFIXED | LBS_OWNERDRAWVARIABLE)) == 0 || (style & LBS_HASSTRINGS) != 0;
    if (!strings)
        return S_FALSE;
    const auto length = SendMessageW(Window(), LB_GETTEXTLEN, static_cast<WPARAM>(item), 0);
    if (length < 0)
        return E_INVALIDARG;
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    SendMessageW(Window(), LB_GETTEXT, static_cast<WPARAM>(item), reinterpret_cast<LPARAM>(text.data()));
    text.resize(static_cast<std::size_t>(length));
    *name = SysAllocStringLen(text.data(), static_cast<UINT>(text.size()));
    return *name != nullptr ? S_OK : E_OUTOFMEMORY;
}

HRESULT ListBoxAccessible::get_accRole(VARIANT child, VARIANT* role)
{
    const int item = ItemOf(child);
    if (item == -1)
        return ControlAccessible::get_accRole(child, role);
    if (role == nullptr)
        return E_POINTER;
    VariantInit(role);
    if (item < 0)
        return E_INVALIDARG;
    *role = VariantOfLong(ROLE_SYSTEM_LISTITEM);
    return S_OK;
}

HRESULT ListBoxAccessible::get_accState(VARIANT child, VARIANT* state)
{
    const int item = ItemOf(child);
    if (item == -1)
        return ControlAccessible::get_accState(child, state);
    if (state == nullptr)
        return E_POINTER;
    VariantInit(state);
    if (item < 0)
        return E_INVALIDARG;
    LONG bits = STATE_SYSTEM_SELECTABLE | STATE_SYSTEM_FOCUSABLE;
    if (SendMessageW(Window(), LB_GETSEL, static_cast<WPARAM>(item), 0) > 0)
        bits |= STATE_SYSTEM_SELECTED;
    if (GetFocus() == Window() && SendMessageW(Window(), LB_GETCARETINDEX, 0, 0) == item)
        bits |= STATE_SYSTEM_FOCUSED;
    *state = VariantOfLong(bits);
    return S_OK;
}

}

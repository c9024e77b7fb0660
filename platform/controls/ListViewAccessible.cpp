#include "platform/controls/ListViewAccessible.h"

#include "platform/access/Bstr.h"
#include "platform/access/Variant.h"
#include "platform/controls/ListViewMessages.h"
#include "platform/window/InputFunctions.h"
#include "platform/window/MessageFunctions.h"
#include "platform/window/WindowFunctions.h"

#include <vector>

namespace platform {

int ListViewAccessible::ItemOf(const VARIANT& child) const
{
    if (child.vt != VT_I4)
        return -2;
    if (child.lVal == CHILDID_SELF)
        return -1;
    const auto count = static_cast<LONG>(SendMessageW(Window(), LVM_GETITEMCOUNT, 0, 0));
    return child.lVal >= 1 && child.lVal <= count ? static_cast<int>(child.lVal - 1) : -2;
}

LONG ListViewAccessible::State() const
{
    const auto style = static_cast<DWORD>(GetWindowLongPtrW(Window(), GWL_STYLE));
    return (style & LVS_SINGLESEL) != 0 ? 0 : STATE_SYSTEM_MULTISELECTABLE | STATE_SYSTEM_EXTSELECTABLE;
}

HRESULT ListViewAccessible::get_accChildCount(LONG* count)
{
    if (count == nullptr)
        return E_POINTER;
    if (!IsWindow(Window()))
        return E_FAIL;
    *count = static_cast<LONG>(SendMessageW(Window(), LVM_GETITEMCOUNT, 0, 0));
    return S_OK;
}

HRESULT ListViewAccessible::get_accChild(VARIANT child, IDispatch** object)
{
    if (object == nullptr)
        return E_POINTER;
    *object = nullptr;
    // Items are simple elements, answered by the list through their ids.
    return ItemOf(child) >= 0 ? S_FALSE : E_INVALIDARG;
}

HRESULT ListViewAccessible::get_accName(VARIANT child, BSTR* name)
{
    const int item = ItemOf(child);
    if (item == -1)
        return ControlAccessible::get_accName(child, name);
    if (name == nullptr)
        return E_POINTER;
    *name = nullptr;
    if (item < 0)
        return E_INVALIDARG;
    std::vector<wchar_t> text(1024, L'\0');
    LVITEMW record{};
    record.pszText = text.data();
    record.cchTextMax = static_cast<int>(text.size());
    const auto length = SendMessageW(Window(), LVM_GETITEMTEXTW, static_cast<WPARAM>(item), reinterpret_cast<LPARAM>(&record));
    *name = SysAllocStringLen(text.data(), static_cast<UINT>(length));
    return *name != nullptr ? S_OK : E_OUTOFMEMORY;
}

HRESULT ListViewAccessible::get_accRole(VARIANT child, VARIANT* role)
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

HRESULT ListViewAccessible::get_accState(VARIANT child, VARIANT* state)
{
    const int item = ItemOf(child);
    if (item == -1)
        return ControlAccessible::get_accState(child, state);
    if (state == nullptr)
        return E_POINTER;
    VariantInit(state);
    if (item < 0)
        return E_INVALIDARG;
    const auto bits = static_cast<UINT>(
        SendMessageW(Window(), LVM_GETITEMSTATE, static_cast<WPARAM>(item), LVIS_SELECTED | LVIS_FOCUSED));
    LONG result = STATE_SYSTEM_SELECTABLE | STATE_SYSTEM_FOCUSABLE;
    if ((bits & LVIS_SELECTED) != 0)
        result |= STATE_SYSTEM_SELECTED;
    if (GetFocus() == Window() && (bits & LVIS_FOCUSED) != 0)
        result |= STATE_SYSTEM_FOCUSED;
    *state = VariantOfLong(result);
    return S_OK;
}

}

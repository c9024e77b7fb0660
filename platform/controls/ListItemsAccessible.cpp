#include "platform/controls/ListItemsAccessible.h"

#include "platform/access/Bstr.h"
#include "platform/access/Variant.h"
#include "platform/window/InputFunctions.h"
#include "platform/window/WindowFunctions.h"

namespace platform {

int ListItemsAccessible::ItemOf(const VARIANT& child) const
{
    if (child.vt != VT_I4)
        return -2;
    if (child.lVal == CHILDID_SELF)
        return -1;
    const LONG count = ItemCount();
    return child.lVal >= 1 && child.lVal <= count ? static_cast<int>(child.lVal - 1) : -2;
}

HRESULT ListItemsAccessible::get_accChildCount(LONG* count)
{
    if (count == nullptr)
        return E_POINTER;
    if (!IsWindow(Window()))
        return E_FAIL;
    *count = ItemCount();
    return S_OK;
}

HRESULT ListItemsAccessible::get_accChild(VARIANT child, IDispatch** object)
{
    if (object == nullptr)
        return E_POINTER;
    *object = nullptr;
    // Items are simple elements, answered by the list through their ids.
    return ItemOf(child) >= 0 ? S_FALSE : E_INVALIDARG;
}

HRESULT ListItemsAccessible::get_accName(VARIANT child, BSTR* name)
{
    const int item = ItemOf(child);
    if (item == -1)
        return ControlAccessible::get_accName(child, name);
    if (name == nullptr)
        return E_POINTER;
    *name = nullptr;
    if (item < 0)
        return E_INVALIDARG;
    return ItemName(item, name);
}

HRESULT ListItemsAccessible::get_accRole(VARIANT child, VARIANT* role)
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

HRESULT ListItemsAccessible::get_accState(VARIANT child, VARIANT* state)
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
    if (ItemSelected(item))
        bits |= STATE_SYSTEM_SELECTED;
    if (GetFocus() == Window() && ItemHasCaret(item))
        bits |= STATE_SYSTEM_FOCUSED;
    *state = VariantOfLong(bits);
    return S_OK;
}

}

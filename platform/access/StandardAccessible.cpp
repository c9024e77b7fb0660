#include "platform/access/StandardAccessible.h"

#include "platform/access/AccessibleFunctions.h"
#include "platform/window/InputFunctions.h"
#include "platform/window/WindowFunctions.h"
#include "platform/window/WindowGeometry.h"
#include "platform/window/WindowTree.h"

#include <string>
#include <vector>

namespace platform {

namespace {

std::vector<HWND> ChildWindows(HWND window)
{
    std::vector<HWND> children;
    for (HWND child = GetWindow(window, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
        children.push_back(child);
    return children;
}

// The parent of a child window; none for a top-level one, whose owner is no parent here.
HWND ParentWindow(HWND window)
{
    if ((static_cast<DWORD>(GetWindowLongPtrW(window, GWL_STYLE)) & WS_CHILD) == 0)
        return nullptr;
    return GetParent(window);
}

HRESULT DispatchResult(HWND window, LONG objectId, VARIANT* out)
{
    IDispatch* object = nullptr;
    const HRESULT hr = WindowObjectAsDispatch(window, objectId, &object);
    if (FAILED(hr))
        return hr;
    out->vt = VT_DISPATCH;
    out->pdispVal = object;
    return S_OK;
}

}

HRESULT WindowObjectAsDispatch(HWND window, LONG objectId, IDispatch** out)
{
    return AccessibleObjectFromWindow(window, static_cast<DWORD>(objectId), IID_IDispatch,
                                      reinterpret_cast<void**>(out));
}

HRESULT StandardAccessible::CheckSelf(const VARIANT& child) const
{
    if (!IsWindow(Window()))
        return E_FAIL;
    if (child.vt != VT_I4 || child.lVal != CHILDID_SELF)
        return E_INVALIDARG;
    return S_OK;
}

HRESULT StandardAccessible::Refuse(const VARIANT& child) const
{
    const HRESULT hr = CheckSelf(child);
    return FAILED(hr) ? hr : DISP_E_MEMBERNOTFOUND;
}

bool StandardAccessible::ScreenRect(RECT& rect) const
{
    if (!IsClient())
        return GetWindowRect(Window(), &rect) != FALSE;
    if (!GetClientRect(Window(), &rect))
        return false;
    POINT origin{0, 0};
    ClientToScreen(Window(), &origin);
    rect.left += origin.x;
    rect.right += origin.x;
    rect.top += origin.y;
    rect.bottom += origin.y;
    return true;
}

HRESULT StandardAccessible::get_accParent(IDispatch** parent)
{
    if (!parent)
        return E_POINTER;
    *parent = nullptr;
    if (!IsWindow(Window()))
        return E_FAIL;
    if (IsClient())
        return WindowObjectAsDispatch(Window(), OBJID_WINDOW, parent);
    const HWND up = ParentWindow(Window());
    if (!up)
        return S_FALSE;
    return WindowObjectAsDispatch(up, OBJID_CLIENT, parent);
}

HRESULT StandardAccessible::get_accChildCount(LONG* count)
{
    if (!count)
        return E_POINTER;
    *count = 0;
    if (!IsWindow(Window()))
        return E_FAIL;
    if (IsClient())
        *count = static_cast<LONG>(ChildWindows(Window()).size());
    return S_OK;
}

HRESULT StandardAccessible::get_accChild(VARIANT child, IDispatch** object)
{
    if (!object)
        return E_POINTER;
    *object = nullptr;
    if (!IsWindow(Window()))
        return E_FAIL;
    if (child.vt != VT_I4)
        return E_INVALIDARG;
    if (!IsClient())
        return E_INVALIDARG;
    const std::vector<HWND> children = ChildWindows(Window());
    if (child.lVal < 1 || static_cast<std::size_t>(child.lVal) > children.size())
        return E_INVALIDARG;
    return WindowObjectAsDispatch(children[static_cast<std::size_t>(child.lVal) - 1], OBJID_WINDOW, object);
}

HRESULT StandardAccessible::get_accName(VARIANT child, BSTR* name)
{
    if (!name)
        return E_POINTER;
    *name = nullptr;
    if (const HRESULT hr = CheckSelf(child); FAILED(hr))
        return hr;
    const int length = GetWindowTextLengthW(Window());
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    const int copied = GetWindowTextW(Window(), text.data(), length + 1);
    *name = SysAllocStringLen(text.data(), static_cast<UINT>(copied > 0 ? copied : 0));
    return *name ? S_OK : E_OUTOFMEMORY;
}

HRESULT StandardAccessible::get_accValue(VARIANT child, BSTR* value)
{
    if (!value)
        return E_POINTER;
    *value = nullptr;
    return Refuse(child);
}

HRESULT StandardAccessible::get_accDescription(VARIANT child, BSTR* description)
{
    if (!description)
        return E_POINTER;
    *description = nullptr;
    return Refuse(child);
}

HRESULT StandardAccessible::get_accRole(VARIANT child, VARIANT* role)
{
    if (!role)
        return E_POINTER;
    VariantInit(role);
    if (const HRESULT hr = CheckSelf(child); FAILED(hr))
        return hr;
    *role = VariantOfLong(IsClient() ? ROLE_SYSTEM_CLIENT : ROLE_SYSTEM_WINDOW);
    return S_OK;
}

HRESULT StandardAccessible::get_accState(VARIANT child, VARIANT* state)
{
    if (!state)
        return E_POINTER;
    VariantInit(state);
    if (const HRESULT hr = CheckSelf(child); FAILED(hr))
        return hr;
    LONG bits = STATE_SYSTEM_FOCUSABLE;
    if (!IsWindowVisible(Window()))
        bits |= STATE_SYSTEM_INVISIBLE;
    if (!IsWindowEnabled(Window()))
        bits |= STATE_SYSTEM_UNAVAILABLE;
    if (GetFocus() == Window())
        bits |= STATE_SYSTEM_FOCUSED;
    *state = VariantOfLong(bits);
    return S_OK;
}

HRESULT StandardAccessible::get_accHelp(VARIANT child, BSTR* help)
{
    if (!help)
        return E_POINTER;
    *help = nullptr;
    return Refuse(child);
}

HRESULT StandardAccessible::get_accHelpTopic(BSTR* helpFile, VARIANT child, LONG* topic)
{
    if (!helpFile || !topic)
        return E_POINTER;
    *helpFile = nullptr;
    *topic = 0;
    return Refuse(child);
}

HRESULT StandardAccessible::get_accKeyboardShortcut(VARIANT child, BSTR* shortcut)
{
    if (!shortcut)
        return E_POINTER;
    *shortcut = nullptr;
    return Refuse(child);
}

HRESULT StandardAccessible::get_accFocus(VARIANT* child)
{
    if (!child)
        return E_POINTER;
    VariantInit(child);
    if (!IsWindow(Window()))
        return E_FAIL;
    const HWND focus = GetFocus();
    if (focus && focus == Window()) {
        *child = VariantOfLong(CHILDID_SELF);
        return S_OK;
    }
    if (focus && IsChild(Window(), focus))
        return DispatchResult(focus, OBJID_WINDOW, child);
    return S_FALSE;
}

HRESULT StandardAccessible::get_accSelection(VARIANT* children)
{
    if (!children)
        return E_POINTER;
    VariantInit(children);
    return IsWindow(Window()) ? DISP_E_MEMBERNOTFOUND : E_FAIL;
}

HRESULT StandardAccessible::get_accDefaultAction(VARIANT child, BSTR* action)
{
    if (!action)
        return E_POINTER;
    *action = nullptr;
    return Refuse(child);
}

HRESULT StandardAccessible::accSelect(LONG, VARIANT child)
{
    return Refuse(child);
}

HRESULT StandardAccessible::accLocation(LONG* left, LONG* top, LONG* width, LONG* height, VARIANT child)
{
    if (!left || !top || !width || !height)
        return E_POINTER;
    *left = *top = *width = *height = 0;
    if (const HRESULT hr = CheckSelf(child); FAILED(hr))
        return hr;
    RECT rect{};
    if (!ScreenRect(rect))
        return E_FAIL;
    *left = rect.left;
    *top = rect.top;
    *width = rect.right - rect.left;
    *height = rect.bottom - rect.top;
    return S_OK;
}

HRESULT StandardAccessible::accNavigate(LONG direction, VARIANT start, VARIANT* end)
{
    if (!end)
        return E_POINTER;
    VariantInit(end);
    if (const HRESULT hr = CheckSelf(start); FAILED(hr))
        return hr;
    if (direction < NAVDIR_UP || direction > NAVDIR_LASTCHILD)
        return E_INVALIDARG;
    HWND target = nullptr;
    if (IsClient()) {
        if (direction == NAVDIR_FIRSTCHILD || direction == NAVDIR_LASTCHILD) {
            const std::vector<HWND> children = ChildWindows(Window());
            if (!children.empty())
                target = direction == NAVDIR_FIRSTCHILD ? children.front() : children.back();
        }
    } else if (direction == NAVDIR_NEXT || direction == NAVDIR_PREVIOUS) {
        target = GetWindow(Window(), direction == NAVDIR_NEXT ? GW_HWNDNEXT : GW_HWNDPREV);
    }
    if (!target)
        return S_FALSE;
    return DispatchResult(target, OBJID_WINDOW, end);
}

HRESULT StandardAccessible::accHitTest(LONG x, LONG y, VARIANT* child)
{
    if (!child)
        return E_POINTER;
    VariantInit(child);
    if (!IsWindow(Window()))
        return E_FAIL;
    RECT rect{};
    if (!ScreenRect(rect))
        return E_FAIL;
    if (x < rect.left || x >= rect.right || y < rect.top || y >= rect.bottom)
        return S_FALSE;
    if (IsClient()) {
        POINT point{x - rect.left, y - rect.top};
        const HWND under = ChildWindowFromPointEx(Window(), point, CWP_SKIPINVISIBLE);
        if (under && under != Window())
            return DispatchResult(under, OBJID_WINDOW, child);
    }
    *child = VariantOfLong(CHILDID_SELF);
    return S_OK;
}

HRESULT StandardAccessible::accDoDefaultAction(VARIANT child)
{
    return Refuse(child);
}

HRESULT StandardAccessible::put_accName(VARIANT child, BSTR)
{
    return Refuse(child);
}

HRESULT StandardAccessible::put_accValue(VARIANT child, BSTR)
{
    return Refuse(child);
}

}

// What accessibility clients see of a selector: the button as child 0 and the offered maps as
// simple list items 1 to the list size, which a client may select as a user would.
#include "app/automation/CAccessibleChild.h"
#include "platform/access/Accessible.h"
#include "platform/access/Variant.h"
#include "platform/base/Utf8.h"
#include "platform/window/InputFunctions.h"
#include "platform/window/WindowFunctions.h"
#include "ui/controls/CColorMapSelector.h"

namespace {

// Answers a navigation step that leads nowhere: success with an empty VARIANT. VariantInit is used
// and not VariantClear, as an out parameter may hold garbage.
HRESULT Nothing(VARIANT* out)
{
    VariantInit(out);
    return S_OK;
}

}

bool CColorMapSelector::IsBadChild(const VARIANT& child) const
{
    // The type is tested first, since lVal means something only for VT_I4. With three entries, 4
    // is rejected, while 0 and negative numbers pass and are left to each method or the base
    // class.
    return child.vt != VT_I4 || child.lVal > static_cast<LONG>(colorMaps.size());
}

bool CColorMapSelector::EntryOfChild(const VARIANT& child, int& index) const
{
    // Child numbers are one above the list index: child 3 is entry 2, and child 0 is the button
    // itself. On false the index is left untouched.
    if (IsBadChild(child) || child.lVal < 1)
        return false;
    index = static_cast<int>(child.lVal - 1);
    return true;
}

bool CColorMapSelector::HasFocus() const
{
    return m_hWnd != nullptr && ::GetFocus() == m_hWnd;
}

HRESULT CColorMapSelector::get_accChildCount(LONG* count)
{
    if (count == nullptr)
        return E_INVALIDARG;
    *count = static_cast<LONG>(colorMaps.size());
    return S_OK;
}

HRESULT CColorMapSelector::get_accChild(VARIANT child, IDispatch** object)
{
    if (object == nullptr || IsBadChild(child))
        return E_INVALIDARG;
    // The entries are simple elements, answered through the button itself.
    *object = nullptr;
    return S_FALSE;
}

HRESULT CColorMapSelector::get_accName(VARIANT child, BSTR* name)
{
    if (name == nullptr || IsBadChild(child))
        return E_INVALIDARG;
    int index = -1;
    if (!EntryOfChild(child, index))
        return CButtonEx::get_accName(child, name);
    return automation::WriteText(name, platform::Utf8ToWide(EntryAt(index).GetDisplayName()));
}

HRESULT CColorMapSelector::get_accDescription(VARIANT child, BSTR* description)
{
    if (description == nullptr || IsBadChild(child))
        return E_INVALIDARG;
    if (child.lVal == CHILDID_SELF)
        return automation::WriteText(description, L"ChoiceButton");
    return CButtonEx::get_accDescription(child, description);
}

HRESULT CColorMapSelector::get_accRole(VARIANT child, VARIANT* role)
{
    if (role == nullptr || IsBadChild(child))
        return E_INVALIDARG;
    if (child.lVal == CHILDID_SELF)
        return automation::WriteNumber(role, ROLE_SYSTEM_BUTTONDROPDOWN);
    int index = -1;
    // Only a negative child gets this far without naming an entry: 0 was answered above and
    // numbers past the list were rejected.
    if (!EntryOfChild(child, index))
        return CButtonEx::get_accRole(child, role);
    return automation::WriteNumber(role, ROLE_SYSTEM_LISTITEM);
}

HRESULT CColorMapSelector::get_accState(VARIANT child, VARIANT* state)
{
    if (state == nullptr || IsBadChild(child))
        return E_INVALIDARG;
    int index = -1;
    if (!EntryOfChild(child, index))
        return CButtonEx::get_accState(child, state);
    LONG bits = STATE_SYSTEM_SELECTABLE | STATE_SYSTEM_FOCUSABLE;
    if (index == selectedIndex)
        bits |= STATE_SYSTEM_SELECTED;
    if (HasFocus())
        bits |= STATE_SYSTEM_FOCUSED;
    return automation::WriteNumber(state, bits);
}

HRESULT CColorMapSelector::get_accSelection(VARIANT* children)
{
    if (children == nullptr)
        return E_INVALIDARG;
    VariantInit(children);
    // With no selection the client gets S_FALSE and an empty VARIANT; otherwise index 0 is
    // reported as child 1.
    if (selectedIndex == -1)
        return S_FALSE;
    return automation::WriteNumber(children, selectedIndex + 1);
}

HRESULT CColorMapSelector::accSelect(LONG flags, VARIANT child)
{
    if (IsBadChild(child))
        return E_INVALIDARG;
    int index = -1;
    if (!EntryOfChild(child, index))
        return CButtonEx::accSelect(flags, child);
    // The owner hears of each selection and may close the selector while it does.
    const HWND self = m_hWnd;
    // Captures a copy of the handle, because m_hWnd must not be read once the object itself may be
    // gone.
    const auto alive = [self] { return self != nullptr && ::IsWindow(self); };
    if ((flags & SELFLAG_TAKEFOCUS) != 0) {
        SetSelectedIndex(index);
        NotifyChoice();
        // The focus moves only after the owner has been told, and only if the window outlived
        // that.
        if (alive())
            ::SetFocus(self);
    }
    // The list holds a single selection, so extending or adding does the same as taking it. Each
    // flag set reports once: SELFLAG_TAKEFOCUS with SELFLAG_TAKESELECTION gives two notices.
    for (const LONG asked : {SELFLAG_TAKESELECTION, SELFLAG_EXTENDSELECTION, SELFLAG_ADDSELECTION}) {
        if ((flags & asked) == 0 || !alive())
            continue;
        // Set again for each flag, as the owner may have changed the selection while it handled
        // the notice before.
        SetSelectedIndex(index);
        NotifyChoice();
    }
    // The order of the tests matters: alive() has to come before selectedIndex, which is a member
    // of an object that may no longer exist. Removing an entry that is not selected changes
    // nothing and is not reported.
    if ((flags & SELFLAG_REMOVESELECTION) != 0 && alive() && index == selectedIndex) {
        SetSelectedIndex(-1);
        NotifyChoice();
    }
    return S_OK;
}

HRESULT CColorMapSelector::accNavigate(LONG direction, VARIANT start, VARIANT* end)
{
    if (end == nullptr || IsBadChild(start) || direction < NAVDIR_UP || direction > NAVDIR_LASTCHILD)
        return E_INVALIDARG;
    VariantInit(end);
    const LONG size = static_cast<LONG>(colorMaps.size());
    const LONG from = start.lVal;
    if (from == CHILDID_SELF) {
        switch (direction) {
        case NAVDIR_FIRSTCHILD:
            // The first and last child are entries 1 and size; an empty list has neither.
            return size > 0 ? automation::WriteNumber(end, 1) : Nothing(end);
        case NAVDIR_LASTCHILD:
            return size > 0 ? automation::WriteNumber(end, size) : Nothing(end);
        case NAVDIR_LEFT:
        case NAVDIR_RIGHT:
            return Nothing(end);
        default:
            // The remaining directions lead from the button to its neighbours, which the base
            // class deals with.
            return CButtonEx::accNavigate(direction, start, end);
        }
    }
    if (from < 0)
        return CButtonEx::accNavigate(direction, start, end);
    switch (direction) {
    case NAVDIR_DOWN:
    case NAVDIR_NEXT:
        // With three entries, a step on from child 2 gives 3, and one from child 3 gives nothing,
        // without wrapping round to 1.
        return from + 1 <= size ? automation::WriteNumber(end, from + 1) : Nothing(end);
    case NAVDIR_UP:
    case NAVDIR_PREVIOUS:
        // Going back from child 1 gives nothing, so the button, child 0, is not reached as if it
        // were an entry.
        return from >= 2 ? automation::WriteNumber(end, from - 1) : Nothing(end);
    default:
        // Left and right lead nowhere in a vertical list, and a simple element has no first or
        // last child.
        return Nothing(end);
    }
}

#pragma once
// The accessible object of a "SysListView32" control: a list whose items are its children, named
// by their first column's text, selectable, and selected or focused as the list shows them.
#include "platform/controls/ControlAccessible.h"

namespace platform {

class ListViewAccessible final : public ControlAccessible {
public:
    explicit ListViewAccessible(HWND window) : ControlAccessible(window) {}

    HRESULT get_accChildCount(LONG* count) override;
    HRESULT get_accChild(VARIANT child, IDispatch** object) override;
    HRESULT get_accName(VARIANT child, BSTR* name) override;
    HRESULT get_accRole(VARIANT child, VARIANT* role) override;
    HRESULT get_accState(VARIANT child, VARIANT* state) override;

protected:
    LONG Role() const override { return ROLE_SYSTEM_LIST; }
    LONG State() const override;

private:
    // The item a child id names (ids count from 1), or -1 for the list itself; -2 when the id
    // names nothing.
    int ItemOf(const VARIANT& child) const;
};

}

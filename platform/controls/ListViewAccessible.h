#pragma once
// The accessible object of a "SysListView32" control: a list whose items are its children, named
// by their first column's text, selectable, and selected or focused as the list shows them.
#include "platform/controls/ListItemsAccessible.h"

namespace platform {

class ListViewAccessible final : public ListItemsAccessible {
public:
    explicit ListViewAccessible(HWND window) : ListItemsAccessible(window) {}

protected:
    LONG State() const override;
    LONG ItemCount() const override;
    HRESULT ItemName(int item, BSTR* name) const override;
    bool ItemSelected(int item) const override;
    bool ItemHasCaret(int item) const override;
};

}

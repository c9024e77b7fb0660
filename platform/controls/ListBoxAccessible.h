#pragma once
// The accessible object of a "ListBox" control: a list whose items are its children, named by
// their strings, selectable, and selected or focused as the box shows them.
#include "platform/controls/ListItemsAccessible.h"

namespace platform {

class ListBoxAccessible final : public ListItemsAccessible {
public:
    explicit ListBoxAccessible(HWND window) : ListItemsAccessible(window) {}

protected:
    LONG State() const override;
    LONG ItemCount() const override;
    HRESULT ItemName(int item, BSTR* name) const override;
    bool ItemSelected(int item) const override;
    bool ItemHasCaret(int item) const override;
};

}

#pragma once
// The accessible object of a list control whose items are its simple children: ids count from 1,
// each item is a selectable, focusable list item named by its text. A list control answers only
// how many items it holds, their text and whether each is selected or focused.
#include "platform/controls/ControlAccessible.h"

namespace platform {

class ListItemsAccessible : public ControlAccessible {
public:
    explicit ListItemsAccessible(HWND window) : ControlAccessible(window) {}

    HRESULT get_accChildCount(LONG* count) override;
    HRESULT get_accChild(VARIANT child, IDispatch** object) override;
    HRESULT get_accName(VARIANT child, BSTR* name) override;
    HRESULT get_accRole(VARIANT child, VARIANT* role) override;
    HRESULT get_accState(VARIANT child, VARIANT* state) override;

protected:
    LONG Role() const override { return ROLE_SYSTEM_LIST; }

    virtual LONG ItemCount() const = 0;
    // Sets *name (already cleared) to the text of an existing item; S_FALSE when it has none.
    virtual HRESULT ItemName(int item, BSTR* name) const = 0;
    virtual bool ItemSelected(int item) const = 0;
    // Whether the item holds the list's caret; shown as focus only while the list has it.
    virtual bool ItemHasCaret(int item) const = 0;

private:
    // The item a child id names (ids count from 1), or -1 for the list itself; -2 when the id
    // names nothing.
    int ItemOf(const VARIANT& child) const;
};

}

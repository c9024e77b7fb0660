#pragma once
// Selects one row of a list window and no other (none for a negative row), as the list's own
// selection messages would.
#include "platform/controls/ListViewMessages.h"
#include "platform/window/MessageFunctions.h"

namespace browsertest {

inline void SelectOnly(HWND list, int row)
{
    LVITEMW item{};
    item.stateMask = LVIS_SELECTED;
    ::SendMessageW(list, LVM_SETITEMSTATE, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(&item));
    if (row < 0)
        return;
    item.state = LVIS_SELECTED;
    ::SendMessageW(list, LVM_SETITEMSTATE, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
}

}

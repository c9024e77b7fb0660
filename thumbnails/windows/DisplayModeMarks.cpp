/*
 * Walks a menu and the menus nested in it and sets or clears the mark of each command the table
 * names, addressing entries by position.
 */
#include "thumbnails/windows/DisplayModeMarks.h"

#include "platform/controls/MenuFunctions.h"

namespace thumbnails {

void MarkDisplayMode(HMENU menu, std::span<const DisplayModeCommand> table, std::int32_t mode)
{
    const int count = ::GetMenuItemCount(menu);
    for (int position = 0; position < count; ++position) {
        if (const HMENU nested = ::GetSubMenu(menu, position); nested != nullptr) {
            MarkDisplayMode(nested, table, mode);
            continue;
        }
        const UINT command = ::GetMenuItemID(menu, position);
        for (const DisplayModeCommand& pair : table) {
            if (pair.command != command)
                continue;
            const UINT place = static_cast<UINT>(position);
            // The radio range is this single entry, so marking it leaves its neighbours alone;
            // other modes lose their marks in the branch below.
            if (pair.mode == mode)
                ::CheckMenuRadioItem(menu, place, place, place, MF_BYPOSITION);
            else
                ::CheckMenuItem(menu, place, MF_BYPOSITION | MF_UNCHECKED);
            break;
        }
    }
}

}

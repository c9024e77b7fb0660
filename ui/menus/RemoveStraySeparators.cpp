/*
 * Walks a menu tree recursively and deletes separators that divide nothing, carrying one flag per
 * menu that tells whether an entry came since the last kept separator.
 */
#include "ui/menus/RemoveStraySeparators.h"

#include "platform/controls/MenuFunctions.h"

namespace {

bool IsSeparator(HMENU menu, int position)
{
    // An item that opens a submenu counts as an entry, whatever its type flags say.
    if (::GetSubMenu(menu, position) != nullptr)
        return false;
    MENUITEMINFOW info{};
    info.cbSize = sizeof(info);
    info.fMask = MIIM_FTYPE;
    return ::GetMenuItemInfoW(menu, static_cast<UINT>(position), TRUE, &info) != FALSE &&
           (info.fType & MFT_SEPARATOR) != 0;
}

} // namespace

void menus::RemoveStraySeparators(HMENU menu)
{
    if (menu == nullptr)
        return;
    // A separator goes when nothing but separators lies before it; the last one left goes too
    // when it ends the menu.
    bool afterEntry = false;
    // The count is read anew on each pass because deletions shrink the menu.
    for (int position = 0; position < ::GetMenuItemCount(menu);) {
        if (IsSeparator(menu, position)) {
            if (!afterEntry) {
                ::DeleteMenu(menu, static_cast<UINT>(position), MF_BYPOSITION);
                // The position stays, since the next item has moved into it.
                continue;
            }
            afterEntry = false;
        } else {
            afterEntry = true;
            if (const HMENU submenu = ::GetSubMenu(menu, position))
                RemoveStraySeparators(submenu);
        }
        ++position;
    }
    // The loop leaves no two separators adjacent, so one deletion is enough: with S for a
    // separator, S A S S B S becomes A S B S, then A S B.
    const int count = ::GetMenuItemCount(menu);
    if (count > 0 && IsSeparator(menu, count - 1))
        ::DeleteMenu(menu, static_cast<UINT>(count - 1), MF_BYPOSITION);
}

/*
 * Rewrites a pane's context menu in place: known commands get the program's own texts, and
 * disabled items are removed, except floating and docking, which stay greyed. Both happen in one
 * pass by position.
 */
#include "frames/docking/PaneMenuTexts.h"

#include "app/core/LanguagePacks.h"
#include "platform/resources/ResourceIdentifiers.h"
#include "platform/mfc/core/CMenu.h"
#include "platform/mfc/docking/CDockablePane.h"

namespace {

struct PaneMenuText {
    UINT command;
    UINT text;
};

// A command that is not in this table keeps the text it came with.
constexpr PaneMenuText kPaneMenuTexts[] = {
    {ID_AFXBARRES_FLOATING, IDS_PANE_CTX_MENU_FLOATING}, {ID_AFXBARRES_DOCKING, IDS_PANE_CTX_MENU_DOCKING},
    {ID_AFXBARRES_AUTOHIDE, IDS_PANE_CTX_MENU_AUTOHIDE}, {ID_AFXBARRES_HIDE, IDS_PANE_CTX_MENU_HIDE},
    {ID_AFXBARRES_TABBED, IDS_PANE_CTX_MENU_TABBED},
};

}

void ApplyPaneMenuTexts(CMenu& menu)
{
    UINT position = 0;
    while (position < menu.GetMenuItemCount()) {
        const UINT command = menu.GetMenuItemID(static_cast<int>(position));
        const UINT state = menu.GetMenuState(position, MF_BYPOSITION);
        for (const PaneMenuText& each : kPaneMenuTexts) {
            if (each.command != command)
                continue;
            const std::wstring text = LoadResourceStringPart(each.text, -1);
            // ModifyMenu replaces the item's state with the flags given, so the greyed, disabled
            // and checked bits read before are passed along.
            menu.ModifyMenu(position, MF_BYPOSITION | MF_STRING | (state & (MF_GRAYED | MF_DISABLED | MF_CHECKED)),
                            command, text.c_str());
            break;
        }
        const bool disabled = (state & (MF_GRAYED | MF_DISABLED)) != 0;
        if (disabled && command != ID_AFXBARRES_FLOATING && command != ID_AFXBARRES_DOCKING) {
            menu.RemoveMenu(position, MF_BYPOSITION);
            // No step forward after a removal: with position 2 removed, the former item 3 is now
            // at 2 and must be looked at next.
            continue;
        }
        ++position;
    }
}

#pragma once
// The preview menus the layout, hanging-protocol and MPR pages drop from their buttons: how many
// preview entries fit one above the other on the monitor, where a new column starts, and the
// tracking of such a menu at the button.
#include "platform/base/Types.h"

class CMenu;
class CWnd;

namespace toolspanel {

// The entries with text that fit, one above the other, into the work area of the monitor nearest
// `point` (the desktop's work area when there is none) less 10 pixels; at least 1.
int PreviewMenuRowsAt(POINT point);
// The same for entries `entryHeight` pixels high.
int PreviewMenuRowsAt(POINT point, int entryHeight);
// MF_MENUBREAK for the entry at `index` (counted from 0) of a menu `rows` entries high, else 0:
// the entry at rows - 1 starts the second column, so the first column holds one entry less
// than the others.
UINT PreviewColumnBreak(int index, int rows);
// MF_MENUBREAK for the entry at `index` when it is a positive multiple of `rows`, else 0: every
// column holds `rows` entries.
UINT FullColumnBreak(int index, int rows);
// The top-right corner of the control's window, where its menu drops from.
POINT PreviewMenuPoint(const CWnd& control);
// Tracks the menu at `point`, left aligned, with `owner` as its owner, through the application's
// context-menu manager; the command it answers is not used (the entries act themselves). The
// menu and its submenus are destroyed afterwards.
void TrackPreviewMenu(CMenu& menu, POINT point, CWnd& owner);

}

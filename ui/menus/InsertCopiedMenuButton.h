#pragma once
// How the program's menu bars take a copied item (the path by which a bar is filled from a menu):
// a plain menu item becomes the program's own item class, or the custom class registered for a
// marker in its text; the text shows the user's current shortcut for the command.
#include "platform/base/Types.h"

class CMFCToolBar;
class CMFCToolBarButton;

// Makes a copy of `source` of the chosen class, rewrites its shortcut text and inserts it into
// `bar` at `index` (by pointer, through the bar's own insertion). Answers the index, or -1 when
// the bar refused the button (it is deleted then). A class that cannot be created raises
// std::invalid_argument and leaves the bar as it was.
int InsertCopiedMenuButton(CMFCToolBar& bar, const CMFCToolBarButton& source, INT_PTR index);

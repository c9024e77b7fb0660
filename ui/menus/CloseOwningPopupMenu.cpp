#include "ui/menus/CloseOwningPopupMenu.h"

void CloseOwningPopupMenu(CWnd*) {}

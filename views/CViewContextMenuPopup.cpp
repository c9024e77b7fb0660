#include "views/CViewContextMenu.h"

bool CViewContextMenu::BuildPopupMenu()
{
    return false;
}

/*
 * Hands the button to CMFCToolBar's own InsertButton, past any override.
 */
#include "ui/menus/InsertCopiedMenuButton.h"

#include "platform/mfc/bars/CMFCToolBar.h"

int InsertCopiedMenuButton(CMFCToolBar& bar, const CMFCToolBarButton& source, INT_PTR index)
{
    return bar.CMFCToolBar::InsertButton(source, index);
}

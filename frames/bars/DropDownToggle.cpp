#include "frames/bars/DropDownToggle.h"

#include "platform/mfc/bars/CMFCPopupMenu.h"
#include "platform/mfc/bars/CMFCToolBarMenuButton.h"
#include "platform/mfc/looks/CMFCVisualManager.h"
#include "platform/window/PaintFunctions.h"

namespace frames {

BOOL ToggleDropDownPopup(CMFCToolBarMenuButton& button, CWnd* window, BOOL delay, BOOL menuMode, BOOL& clickedOnMenu,
                         CMFCPopupMenu*& popup)
{
    if (delay || menuMode)
        return FALSE;
    clickedOnMenu = TRUE;
    if (popup != nullptr) {
        // The popup closes only itself and what it opened; the bar holding the button stays.
        CMFCPopupMenu* open = popup;
        popup = nullptr;
        open->CloseMenu(FALSE);
    } else if (!button.OpenPopupMenu(window)) {
        return FALSE;
    }
    if (CWnd* bar = button.GetParentWnd(); bar != nullptr && bar->GetSafeHwnd() != nullptr) {
        // The popup's shadow reaches over the button's neighbours.
        CRect rect = button.Rect();
        const int shadow = CMFCVisualManager::GetInstance()->GetMenuShadowDepth();
        rect.InflateRect(shadow, shadow);
        RedrawWindow(bar->GetSafeHwnd(), &rect, nullptr, RDW_INVALIDATE | RDW_FRAME);
    }
    return TRUE;
}

}

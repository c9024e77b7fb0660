#include "ui/menus/CloseOwningPopupMenu.h"

#include "platform/mfc/bars/CMFCPopupMenu.h"
#include "platform/mfc/bars/CMFCToolBar.h"
#include "platform/mfc/bars/CMFCToolBarMenuButton.h"
#include "platform/mfc/docking/CBasePane.h"

namespace {

// Whether `popup` is still the object of the window it had (a handler run by a step below may
// have closed the chain already, and the object deletes itself with its window).
bool PopupStillOpen(const CMFCPopupMenu* popup, HWND window)
{
    return ::IsWindow(window) && CWnd::FromHandlePermanent(window) == popup;
}

} // namespace

void CloseOwningPopupMenu(CWnd* window)
{
    if (window == nullptr || window->GetSafeHwnd() == nullptr)
        return;
    // Only a window whose nearest frame is a popup menu is inside a chain; anything else (a pane,
    // a dialog's child) would lose its frame here, so it is left alone.
    auto* popup = dynamic_cast<CMFCPopupMenu*>(window->GetParentFrame());
    if (popup == nullptr)
        return;
    CMFCPopupMenu* top = popup->GetTopPopupMenu();
    const HWND topWindow = top->GetSafeHwnd();

    CWnd* promptWindow = popup->GetPromptWnd();
    if (promptWindow == nullptr || promptWindow->GetSafeHwnd() == nullptr)
        promptWindow = window->GetOwner();
    if (promptWindow != nullptr && promptWindow->GetSafeHwnd() != nullptr)
        promptWindow->SendMessage(WM_SETMESSAGESTRING, AFX_IDS_IDLEMESSAGE, 0);
    if (!PopupStillOpen(top, topWindow))
        return;

    // The bar whose button opened the outermost popup reached still shows that button pressed
    // and hot; it leaves its menu mode.
    CMFCToolBar* openingBar = nullptr;
    CMFCPopupMenu* current = popup;
    // A chain is never deeper than a copied menu; the bound keeps a broken one from looping.
    for (int depth = 0; current != nullptr && depth <= CMFCToolBarMenuButton::kMaxMenuDepth; ++depth) {
        CMFCToolBarMenuButton* button = current->GetParentButton();
        if (button == nullptr)
            break;
        auto* bar = dynamic_cast<CMFCToolBar*>(button->GetParentWnd());
        if (bar == nullptr)
            break;
        openingBar = bar;
        current = dynamic_cast<CMFCPopupMenu*>(bar->GetParentFrame());
    }
    if (openingBar != nullptr)
        openingBar->Deactivate();

    // A popup here closes only the popups it opened, not those above it: the whole chain goes
    // from its first popup, so that no popup is left open without the one it belonged to.
    if (PopupStillOpen(top, topWindow))
        top->CloseMenu(TRUE);
}

// The bars services of the menu bar in full screen: the frames' display modes reach the menu
// bar's placement through them.
#include "frames/bars/CQuenryMenuBar.h"
#include "frames/bars/CQuenryToolBar.h"
#include "frames/docking/DockingBarsPaneServices.h"

void DockingBarsPaneServices::SetMenuBarFullScreen(CMFCMenuBar& menuBar, bool floatIntoAutoHide, bool withButtons,
                                                   bool showStrip)
{
    if (auto* bar = dynamic_cast<CQuenryMenuBar*>(&menuBar))
        bar->SetFullScreenPlacement(floatIntoAutoHide, withButtons, showStrip);
}

bool DockingBarsPaneServices::IsMenuBarInAutoHideArea(CMFCMenuBar& menuBar)
{
    return IsInAutoHidePaneFrame(&menuBar);
}

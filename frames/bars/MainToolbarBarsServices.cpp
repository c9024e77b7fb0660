// The bars services of the main toolbar: the main frame makes, fills, places and stores the
// program's own main toolbar through them.
#include "frames/bars/CMainToolbar.h"
#include "frames/bars/CMainToolbarDockSite.h"
#include "frames/docking/DockingBarsPaneServices.h"
#include "frames/generic/CGenericFrameWnd.h"

// Connects the main frame, which handles the main toolbar as a plain CBasePane, with CMainToolbar.
// Apart from creation and deletion, each service casts the pane back first; a pane of another
// class is left untouched, and the services with a result return false for it.
CBasePane* DockingBarsPaneServices::CreateMainToolbar(CGenericFrameWnd& frame)
{
    return CMainToolbar::CreateMainToolbar(frame);
}

void DockingBarsPaneServices::LoadMainToolbarImages(CBasePane& toolbar, UINT resourceId)
{
    if (auto* bar = dynamic_cast<CMainToolbar*>(&toolbar); bar != nullptr)
        bar->LoadImages(resourceId);
}

void DockingBarsPaneServices::RestoreMainToolbarPosition(CBasePane& toolbar)
{
    if (auto* bar = dynamic_cast<CMainToolbar*>(&toolbar); bar != nullptr)
        bar->ApplyMainToolbarDockingState();
}

void DockingBarsPaneServices::DeleteMainToolbar(CBasePane* toolbar)
{
    // A null toolbar is allowed and deletes nothing.
    delete toolbar;
}

void DockingBarsPaneServices::SaveMainToolbarState(CBasePane& toolbar)
{
    if (auto* bar = dynamic_cast<CMainToolbar*>(&toolbar); bar != nullptr)
        bar->SaveMainToolbarDockingState();
}

bool DockingBarsPaneServices::ShowMainToolbarCommands(CBasePane& toolbar, const std::vector<UINT>& commands)
{
    auto* bar = dynamic_cast<CMainToolbar*>(&toolbar);
    // False means either that the pane is not the main toolbar or that SetMainToolbarButtons
    // itself returned false.
    return bar != nullptr && bar->SetMainToolbarButtons(commands);
}

void DockingBarsPaneServices::ShowMainToolbarText(CBasePane& toolbar, bool show)
{
    if (auto* bar = dynamic_cast<CMainToolbar*>(&toolbar); bar != nullptr)
        bar->EnableTextLabels(show ? TRUE : FALSE);
}

bool DockingBarsPaneServices::DockMainToolbarBack(CBasePane& toolbar)
{
    auto* bar = dynamic_cast<CMainToolbar*>(&toolbar);
    if (bar == nullptr)
        return false;
    // The last position is tried first; own site 0 is the fallback. The result says only that the
    // pane is the main toolbar: it is true even when site 0 does not exist and nothing was docked.
    if (bar->DockToRecentPosition() == FALSE) {
        if (CMainToolbarDockSite* top = bar->GetOwnDockSite(0); top != nullptr)
            bar->DockPane(top, nullptr, DM_RECT);
    }
    return true;
}

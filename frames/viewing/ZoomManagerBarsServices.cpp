// The docking layer's bars services answer the frames' zoom calls with the program's zoom manager.
#include "frames/docking/DockingBarsPaneServices.h"
#include "frames/viewing/CZoomManager.h"

CZoomManager* DockingBarsPaneServices::CreateZoomManager(CGenericFrameWnd&)
{
    return new CZoomManager;
}

void DockingBarsPaneServices::DeleteZoomManager(CZoomManager* manager)
{
    delete manager;
}

int DockingBarsPaneServices::GetZoomMode(CZoomManager& manager)
{
    return manager.GetMode();
}

int DockingBarsPaneServices::GetRememberedZoomMode(CZoomManager& manager)
{
    return manager.GetModeBeforeRoaming();
}

int DockingBarsPaneServices::ApplyZoomAction(CZoomManager& manager, int mode, bool validate)
{
    return manager.ApplyZoomAction(mode, validate);
}

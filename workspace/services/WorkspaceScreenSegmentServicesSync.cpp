// The frames' magic synchronisation commands and the synchronised-views options.
#include "workspace/services/WorkspaceScreenSegmentServices.h"

#include "workspace/segments/CSegmentManager.h"

// Any mode other than 0 counts as on: a mode of 2 gives true, 0 gives false.
bool WorkspaceScreenSegmentServices::IsSynchronisationOn(CSegmentManager& manager)
{
    return manager.GetSynchronisationMode() != 0;
}

void WorkspaceScreenSegmentServices::StopSynchronisation(CSegmentManager& manager)
{
    manager.StopSynchronisation();
}

// The mode is passed on as given, with no range check here; 0 is the value IsSynchronisationOn
// reads as off.
void WorkspaceScreenSegmentServices::StartSynchronisation(CSegmentManager& manager, int mode, bool initialise)
{
    manager.StartMagicSynchronisation(mode, initialise);
}

void WorkspaceScreenSegmentServices::ApplySyncOptions(CSegmentManager& manager, bool reset, bool allViews)
{
    manager.ApplySyncViewsMode(reset, allViews);
}

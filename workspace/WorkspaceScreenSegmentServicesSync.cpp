/*
 * Passes the frames' synchronisation commands to ScreenSegmentStandIn with the manager they
 * concern; whether synchronisation is on is asked anew each time, as nothing is cached here.
 */
#include "workspace/WorkspaceScreenSegmentServices.h"

#include "workspace/CSegmentManager.h"

bool WorkspaceScreenSegmentServices::IsSynchronisationOn(CSegmentManager& manager)
{
    return ScreenSegmentStandIn::IsSynchronisationOn(manager);
}

void WorkspaceScreenSegmentServices::StopSynchronisation(CSegmentManager& manager)
{
    ScreenSegmentStandIn::StopSynchronisation(manager);
}

void WorkspaceScreenSegmentServices::StartSynchronisation(CSegmentManager& manager, int mode, bool initialise)
{
    // The mode is forwarded unchecked, and no call to StopSynchronisation is made first.
    ScreenSegmentStandIn::StartSynchronisation(manager, mode, initialise);
}

void WorkspaceScreenSegmentServices::ApplySyncOptions(CSegmentManager& manager, bool reset, bool allViews)
{
    ScreenSegmentStandIn::ApplySyncOptions(manager, reset, allViews);
}

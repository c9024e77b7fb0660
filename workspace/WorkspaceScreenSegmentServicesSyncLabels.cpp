#include "workspace/WorkspaceScreenSegmentServices.h"

#include "workspace/CSegmentManager.h"

std::vector<PaneMarker> WorkspaceScreenSegmentServices::GetCreateSyncMarkers(CSegmentManager& manager,
                                                                             CMultipleViewPane* activePane,
                                                                             CMultipleViewPane* pane, int kind)
{
    return ScreenSegmentStandIn::GetCreateSyncMarkers(manager, activePane, pane, kind);
}

std::vector<PaneMarker> WorkspaceScreenSegmentServices::GetDeleteSyncMarkers(CSegmentManager& manager,
                                                                             CMultipleViewPane* pane)
{
    return ScreenSegmentStandIn::GetDeleteSyncMarkers(manager, pane);
}

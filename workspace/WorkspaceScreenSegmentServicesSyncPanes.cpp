// The frames' remove mode and the synchronisation modes by pane, and a synchronised pane's grid.
#include "workspace/WorkspaceScreenSegmentServices.h"

bool WorkspaceScreenSegmentServices::RemoveFromSequence(CSegmentManager&, CMultipleViewPane&)
{
    return false;
}

bool WorkspaceScreenSegmentServices::CreateSynchronisation(CSegmentManager&, CMultipleViewPane&, CMultipleViewPane&,
                                                           int)
{
    return false;
}

bool WorkspaceScreenSegmentServices::CanCreateSynchronisation(CSegmentManager&, CMultipleViewPane&, int)
{
    return false;
}

bool WorkspaceScreenSegmentServices::CanCancelSynchronisation(CSegmentManager&)
{
    return false;
}

bool WorkspaceScreenSegmentServices::CancelSynchronisation(CSegmentManager&, CMultipleViewPane&, bool)
{
    return false;
}

bool WorkspaceScreenSegmentServices::SetPaneGrid(CSegmentManager&, CMultipleViewPane&, int, int)
{
    return false;
}

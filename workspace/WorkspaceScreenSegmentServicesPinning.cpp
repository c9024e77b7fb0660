// The frames' pin command and drops on pinned views, handed to the segment manager.
#include "workspace/WorkspaceScreenSegmentServices.h"

bool WorkspaceScreenSegmentServices::PinView(CSegmentManager&, CBaseView&, bool, bool, int)
{
    return false;
}

// The frames' pin command and drops on pinned views, handed to the segment manager.
#include "workspace/segments/CSegmentManager.h"
#include "frames/roles/IFrameView.h"
#include "workspace/segments/ISegmentView.h"
#include "workspace/services/WorkspaceScreenSegmentServices.h"
#include "workspace/services/WorkspaceServices.h"

bool WorkspaceScreenSegmentServices::PinView(CSegmentManager& manager, IFrameView& view, bool pin, bool redraw,
                                             int pinnedKind)
{
    ISegmentView* segmentView = WorkspaceServices::SegmentViewOf(view);
    if (segmentView == nullptr)
        return false;
    // Pinning is the user's pin; a view pinned by a view of another class becomes the user's.
    const PinState state = pin ? PinState::ByUser : PinState::NotPinned;
    return manager.PinView(segmentView, state, redraw, pinnedKind);
}

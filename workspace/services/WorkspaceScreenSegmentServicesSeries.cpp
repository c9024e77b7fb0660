// The frames' series and study steps and the slab of a view's update group.
#include "workspace/services/WorkspaceScreenSegmentServices.h"

#include "frames/roles/IFrameView.h"
#include "objectmodel/SeriesBase_C.h"
#include "workspace/segments/CSegmentManager.h"
#include "workspace/services/WorkspaceServices.h"

// A view for which SegmentViewOf gives null, as it does while no services are registered, is
// skipped silently: the caller gets no sign that the series was not shown.
void WorkspaceScreenSegmentServices::ShowSeries(CSegmentManager& manager, IFrameView& view,
                                                const utility::intrusive_ptr<odm::SeriesBase_C>& series, bool keep)
{
    if (ISegmentView* segmentView = WorkspaceServices::SegmentViewOf(view))
        manager.ShowSeriesInView(segmentView, series, keep);
}

// Mode and thickness are passed on as given; when the view has no segment side, the manager is not
// called.
void WorkspaceScreenSegmentServices::UpdateGroupOfView(CSegmentManager& manager, IFrameView& view, std::int32_t mode,
                                                       double thickness)
{
    if (ISegmentView* segmentView = WorkspaceServices::SegmentViewOf(view))
        manager.UpdateGroupOfView(segmentView, mode, thickness);
}

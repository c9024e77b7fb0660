// The frames' series and study steps and the slab of a view's update group.
#include "workspace/services/WorkspaceScreenSegmentServices.h"

#include "objectmodel/SeriesBase_C.h"
#include "workspace/neighbours/Views.h"
#include "workspace/segments/CSegmentManager.h"

void WorkspaceScreenSegmentServices::ShowSeries(CSegmentManager& manager, CBaseView& view,
                                                const utility::intrusive_ptr<odm::SeriesBase_C>& series, bool keep)
{
    if (ISegmentView* segmentView = workspace::SegmentViewOf(view))
        manager.ShowSeriesInView(segmentView, series, keep);
}

void WorkspaceScreenSegmentServices::UpdateGroupOfView(CSegmentManager& manager, CBaseView& view, std::int32_t mode,
                                                       double thickness)
{
    if (ISegmentView* segmentView = workspace::SegmentViewOf(view))
        manager.UpdateGroupOfView(segmentView, mode, thickness);
}

// The frames' series and study steps and the slab of a view's update group.
#include "workspace/WorkspaceScreenSegmentServices.h"

#include "objectmodel/SeriesBase_C.h"
#include "workspace/CSegmentManager.h"
#include "workspace/WorkspaceServices.h"

#include <memory>

namespace {

// The segments' side of a frame view; null until the view folders register their bridge.
ISegmentView* SeriesStepViewOf(CBaseView& view)
{
    const std::shared_ptr<WorkspaceServices> services = WorkspaceServices::Get();
    return services ? services->AsSegmentView(view) : nullptr;
}

}

void WorkspaceScreenSegmentServices::ShowSeries(CSegmentManager& manager, CBaseView& view,
                                                const utility::intrusive_ptr<odm::SeriesBase_C>& series, bool keep)
{
    if (ISegmentView* segmentView = SeriesStepViewOf(view))
        manager.ShowSeriesInView(segmentView, series, keep);
}

void WorkspaceScreenSegmentServices::UpdateGroupOfView(CSegmentManager& manager, CBaseView& view, std::int32_t mode,
                                                       double thickness)
{
    if (ISegmentView* segmentView = SeriesStepViewOf(view))
        manager.UpdateGroupOfView(segmentView, mode, thickness);
}

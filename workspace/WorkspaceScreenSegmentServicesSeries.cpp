// The frames' series and study steps and the slab of a view's update group.
#include "workspace/WorkspaceScreenSegmentServices.h"

#include "objectmodel/SeriesBase_C.h"
#include "workspace/CSegmentManager.h"

void WorkspaceScreenSegmentServices::ShowSeries(CSegmentManager& manager, CBaseView& view,
                                                const utility::intrusive_ptr<odm::SeriesBase_C>& series, bool keep)
{
    ScreenSegmentStandIn::ShowSeries(manager, view, series, keep);
}

void WorkspaceScreenSegmentServices::UpdateGroupOfView(CSegmentManager& manager, CBaseView& view, std::int32_t mode,
                                                       double thickness)
{
    ScreenSegmentStandIn::UpdateGroupOfView(manager, view, mode, thickness);
}

// What a reprojection view tells the corner texts of itself: whether the radiograph shown is up
// to date, the direction it looks from, its window size and its two points.
#include "mpr/views/ViewSectionServicesImpl.h"

#include "mpr/reprojection/CReprojectionView.h"
#include "objectmodel/SeriesBase_C.h"

namespace mpr {

std::optional<views::ReprojectionState> ViewSectionServicesImpl::GetReprojectionState(CBaseView& view)
{
    auto* reprojection = dynamic_cast<CReprojectionView*>(&view);
    if (reprojection == nullptr || !reprojection->GetSelection().series)
        return std::nullopt;
    views::ReprojectionState state;
    state.upToDate = reprojection->IsValid();
    state.direction = reprojection->GetDirectionKind();
    state.windowSize = reprojection->GetWindowSize();
    const zolib::Point3& viewPoint = reprojection->GetViewPoint();
    const zolib::Point3& target = reprojection->GetTarget();
    state.viewPoint[0] = viewPoint.x;
    state.viewPoint[1] = viewPoint.y;
    state.viewPoint[2] = viewPoint.z;
    state.targetPoint[0] = target.x;
    state.targetPoint[1] = target.y;
    state.targetPoint[2] = target.z;
    return state;
}
}

// Whether the contour tools may edit a structure in a view: the view must show the structure's
// images through a transformation, and contours already drawn fix the plane new ones lie in.
#include "app/core/CViewContext.h"
#include "frames/main/CMainFrame.h"
#include "frames/neighbours/Rois.h"
#include "frames/neighbours/ViewTypes.h"
#include "frames/roles/IFrameView.h"

namespace {

constexpr double kContourPlaneTolerance = 1e-4;

}

bool CMainFrame::CanEditContoursInView(IFrameView* view, const utility::intrusive_ptr<IStructure>& structure)
{
    if (view == nullptr || !structure)
        return false;
    const std::uint32_t type = view->GetViewType();
    if (!frames::HasViewTypeBits(type, frames::ViewType::Image) &&
        !frames::HasViewTypeBits(type, frames::ViewType::Section) &&
        !frames::HasViewTypeBits(type, frames::ViewType::CprTransversal))
        return false;
    const std::optional<zolib::Plane> viewPlane = view->GetTransformationPlane();
    if (!viewPlane)
        return false;
    RoiServices& rois = GetRoiServices();
    if (CViewContext* context = view->GetViewContext();
        context != nullptr && rois.GetStructureImages(*structure) != context->GetCurrentSeries())
        return false;
    if (!rois.HasContours(*structure))
        return true;
    if (!rois.HasGeometry(*structure))
        return false;
    const std::optional<zolib::Plane> reference = rois.GetReferencePlane(*structure);
    return !reference || zolib::Plane::IsSamePlane(*reference, *viewPlane, kContourPlaneTolerance);
}

bool CMainFrame::IsStructureShownInView(IFrameView* view, const utility::intrusive_ptr<IStructure>& structure)
{
    return view != nullptr && structure && GetRoiServices().IsStructureShownInView(*view, *structure);
}

// Whether a contour tool of the selected view may go on with the application's current
// structure: contours drawn in a view must land in the structure's series, in planes that the
// structure's contours already share.
#include "views/base/CBaseView.h"

#include "app/core/CViewContext.h"
#include "frames/generic/ViewModes.h"
#include "frames/neighbours/Rois.h"
#include "frames/neighbours/ViewTypes.h"
#include "objectmodel/ImagePlaneGeometry.h"
#include "objectmodel/Series.h"
#include "views/bitmap/CBitmapView.h"
#include "views/base/CViewTransformation.h"

#include <algorithm>
#include <vector>

namespace {

// Normals agree to this much per component; plane coefficients (the offset in millimetres) to
// the second.
constexpr double kNormalTolerance = 1e-4;
constexpr double kPlaneTolerance = 0.01;

bool IsContourTool(int code)
{
    using namespace frames;
    switch (code) {
    case VM_ROI_FREEHAND:
    case VM_ACTIVE_ROI_FREEHAND:
    case VM_ROI_POLYGON:
    case VM_ACTIVE_ROI_POLYGON:
    case VM_ROI_GROWING:
    case VM_ACTIVE_ROI_GROWING:
    case VM_ROI_SNAKE:
    case VM_ACTIVE_ROI_SNAKE:
    case VM_ROI_BRUSH:
    case VM_ACTIVE_ROI_BRUSH:
        return true;
    default:
        return false;
    }
}

// The tools that keep an edited contour of the bitmap view while they run.
bool KeepsEditedContour(int code)
{
    using namespace frames;
    return code == VM_ROI_POLYGON || code == VM_ACTIVE_ROI_POLYGON || code == VM_ROI_SNAKE ||
           code == VM_ACTIVE_ROI_SNAKE;
}

// The view draws in one plane of its own: it has a plane geometry, and no frame of the shown
// object carries a geometry of its own (per-frame geometry would put the contour on one frame).
const ImagePlaneGeometry* SinglePlaneOf(CBaseView& view)
{
    auto* transformation = dynamic_cast<CViewTransformation*>(&view);
    if (transformation == nullptr || !transformation->HasPlaneGeometry() || transformation->HasReservedGeometry() ||
        transformation->HasFramePlaneGeometry())
        return nullptr;
    return transformation->GetPlaneGeometry();
}

// Each contour plane is the plane of some image of the series (either orientation).
bool ContourPlanesAreImagePlanes(const std::vector<zolib::Plane>& contours, const std::vector<zolib::Plane>& images)
{
    return std::all_of(contours.begin(), contours.end(), [&](const zolib::Plane& contour) {
        return std::any_of(images.begin(), images.end(), [&](const zolib::Plane& image) {
            return zolib::Plane::IsSamePlane(contour, image, kPlaneTolerance);
        });
    });
}

}

void CBaseView::CheckContourToolForStructure()
{
    const int code = GetActionCode(0, m_lastMousePoint);
    if (!IsSelectedInPane() || !IsContourTool(code))
        return;
    RoiServices& rois = GetRoiServices();
    const utility::intrusive_ptr<IStructure> structure = rois.GetCurrentStructure();
    const utility::intrusive_ptr<odm::Series> series =
        structure != nullptr ? rois.GetStructureImages(*structure) : nullptr;
    const auto endTool = [this] { SetCurrentAction(0, true); };
    if (series == nullptr) {
        endTool();
        return;
    }
    auto* context = dynamic_cast<CViewContext*>(this);
    const ImagePlaneGeometry* plane = SinglePlaneOf(*this);
    if (context == nullptr || context->GetCurrentSeries() != series || plane == nullptr) {
        endTool();
        return;
    }
    if (rois.HasGeometry(*structure) && rois.HasContours(*structure)) {
        // A structure without a reference plane takes contours in no view.
        const std::optional<zolib::Plane> reference = rois.GetReferencePlane(*structure);
        if (!reference || !zolib::IsSameOrOppositeDirection(plane->GetPlane().GetNormal(), reference->GetNormal(),
                                                            kNormalTolerance)) {
            endTool();
            return;
        }
        const bool imageView = frames::HasViewTypeBits(GetViewType(), frames::ViewType::Image);
        if (imageView &&
            !ContourPlanesAreImagePlanes(rois.GetContourPlanes(*structure), rois.GetSeriesImagePlanes(*structure))) {
            endTool();
            return;
        }
    }
    if (KeepsEditedContour(code)) {
        if (auto* bitmap = dynamic_cast<CBitmapView*>(this))
            bitmap->ClearEditedContour();
    }
    if ((code & 1) != 0)
        RefreshCursor();
}

// Dragging a box by one of its handles: the grab that fixes where the drag began, each move that
// shifts the corner coordinates the handle names, the cancel when the mouse leaves the view, and
// the manager's steps that replay a move when the view changes under a dragged box.
#include "measurements/objects/CMeasurement2DRectangle.h"

#include "measurements/objects/BoxHandles.h"
#include "measurements/objects/CMeasurementPointGroup.h"
#include "measurements/objects/CMeasurementText.h"
#include "measurements/objects/LabelViewQueries.h"
#include "measurements/objects/MeasurementHitFlags.h"
#include "measurements/objects/MeasurementStepCodes.h"
#include "objectmodel/ImagePlaneGeometry.h"
#include "views/base/CBaseView.h"
#include "views/bitmap/CBitmapView.h"
#include "views/image/CImageView.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <utility>

namespace {

using measurements::GetValidGeometry;
using measurements::ToKept;
using measurements::ToViewImage;
}

bool CMeasurement2DRectangle::HitTestChanged(POINT point, CBaseView* view, std::int32_t hitFlags)
{
    // The moves are measured from the press itself, not from where the mouse last hovered.
    SetDragAnchor(ScreenToImagePoint(view, point));
    // Where a drag that leaves the view goes back to, in the view's image coordinates. A view
    // without them takes the anchor's, so that no earlier grab's start is left behind.
    if (CBitmapView* bitmap = LabelView::AsBitmapView(view))
        m_dragStart = bitmap->ViewToImage(zolib::Point2{double(point.x), double(point.y)});
    else
        m_dragStart = zolib::Point2{GetDragAnchor().x, GetDragAnchor().y};
    if ((hitFlags & measurements::kHitLabel) != 0)
        if (CMeasurementText* label = GetHotLabel())
            label->ResetDragOrigin();
    SnapshotPoints(hitFlags);
    return true;
}

bool CMeasurement2DRectangle::Drag(POINT point, CBaseView* view, std::int32_t& hitFlags)
{
    if ((hitFlags & measurements::kHitHandle) == 0)
        return CMeasurement::Drag(point, view, hitFlags);
    return DragGroupHandle(0, GetHotPoint(), point, view, hitFlags);
}

bool CMeasurement2DRectangle::DragGroupHandle(std::int32_t groupIndex, std::int32_t handle, POINT point,
                                              CBaseView* view, std::int32_t& hitFlags)
{
    if (!LabelView::IsInsideClient(view, point)) {
        // Leaving the view cancels the drag: the base puts the corners back, and a return into the
        // view measures from where the drag began.
        SetDragAnchor(ToKept(GetValidGeometry(view), m_dragStart, GetDragAnchor().z));
        return CMeasurement::Drag(point, view, hitFlags);
    }
    if (GetSnapshot().size() != static_cast<std::size_t>(std::max(GetPointCount(), 0)))
        SnapshotPoints(hitFlags);
    CBitmapView* bitmap = LabelView::AsBitmapView(view);
    const auto* imageView = dynamic_cast<CImageView*>(view);
    const bool showsImage = imageView != nullptr && imageView->GetCurrentImage();
    if (bitmap == nullptr || (!showsImage && !LabelView::IsSectionView(view) && !IsBoundToView(view)) ||
        !IsDraggableWhereShown(view, hitFlags))
        return false;
    CMeasurementPointGroup* group = GetGroup(groupIndex);
    zolib::Point3 cornerA;
    zolib::Point3 cornerB;
    if (group == nullptr || group->GetPointCount() != 2 || !GetPoint(0, groupIndex, view, cornerA, hitFlags) ||
        !GetPoint(1, groupIndex, view, cornerB, hitFlags))
        return false;
    const ImagePlaneGeometry* geometry = GetValidGeometry(view);
    zolib::Point2 a{cornerA.x, cornerA.y};
    zolib::Point2 b{cornerB.x, cornerB.y};
    zolib::Point2 delta =
        ToViewImage(geometry, ScreenToImagePoint(view, point)) - ToViewImage(geometry, GetDragAnchor());
    // A box read from another installation's item may hold no numbers: it is not moved.
    if (!a.IsFinite() || !b.IsFinite() || !delta.IsFinite())
        return false;
    // The handle names screen edges; on a transposed view the screen's x is the image's y.
    const bool transposed = measurements::IsTransposedView(view);
    measurements::MoveBoxHandle(handle, a, b, delta, transposed);
    group->SetPoint(0, ToKept(geometry, a, group->GetPoint(0).z));
    group->SetPoint(1, ToKept(geometry, b, group->GetPoint(1).z));
    SetDragAnchor(ScreenToImagePoint(view, point));
    view->Invalidate(FALSE);
    return true;
}

void CMeasurement2DRectangle::OnCreationStep(CBaseView* view, std::int32_t flags, std::int32_t& code)
{
    if ((flags & measurements::kHitHandle) == 0) {
        code = measurements::kStepEditEnds;
        return;
    }
    // The view shows something else under the dragged handle: the box follows the cursor onto it.
    if (POINT cursor{0, 0}; LabelView::GetCursorInClient(view, cursor)) {
        std::int32_t hitFlags = flags;
        Drag(cursor, view, hitFlags);
    }
    RecomputeValues(view, flags);
    code = measurements::kStepTaken;
}

void CMeasurement2DRectangle::OnSectionStep(CBaseView* view, std::int32_t flags, std::int32_t& code)
{
    if ((flags & measurements::kHitHandle) == 0) {
        code = measurements::kStepEditEnds;
        return;
    }
    RecomputeValues(view, flags);
    code = measurements::kStepTaken;
}

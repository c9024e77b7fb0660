// The density area's identity, its copy, where it shows on images and transversal views, and its
// answers to the view's steps while it is drawn or moved.
#include "measurements/objects/CMeasurementDensityArea.h"

#include "frames/neighbours/MeasurementTypes.h"
#include "measurements/objects/CMeasurementPointGroup.h"
#include "measurements/objects/LabelViewQueries.h"
#include "measurements/objects/MeasurementHitFlags.h"
#include "measurements/objects/MeasurementStepCodes.h"
#include "measurements/objects/MovedGroupSteps.h"
#include "measurements/objects/VisiblePointMask.h"
#include "objectmodel/Image.h"
#include "objectmodel/IsSameImage.h"
#include "studies/Study_C.h"
#include "views/base/CBaseView.h"

#include <utility>

CMeasurementDensityArea::CMeasurementDensityArea(utility::intrusive_ptr<Study_C> owner)
    : CMeasurement(std::move(owner), frames::AREA)
{
}

void CMeasurementDensityArea::Clone(utility::intrusive_ptr<CMeasurement>& copy) const
{
    copy = utility::intrusive_ptr<CMeasurement>(new CMeasurementDensityArea(*this));
}

void CMeasurementDensityArea::LoadFromItem(std::int32_t& status, DcmItem& item,
                                           dcmcs::ConvertIRToUTF16x<wchar_t>& converter)
{
    m_moved = true;
    CMeasurement::LoadFromItem(status, item, converter);
}

// An outline has far more vertices than a mask has bits: the area is shown whole or not at all.
std::int32_t CMeasurementDensityArea::GetVisiblePointsOnTransversal(std::int32_t transversalId)
{
    if (GetTransversalId() <= 0 || GetTransversalId() != transversalId || GetGroupCount() == 0)
        return VisiblePointMask::kNotShown;
    return 1;
}

std::int32_t CMeasurementDensityArea::GetVisiblePointsOnImage(const odm::Image* image, std::int32_t frame, std::int32_t)
{
    const CMeasurementPointGroup* group = GetGroup(0);
    if (group == nullptr || image == nullptr)
        return VisiblePointMask::kNotShown;
    // An area drawn on an image stays on the image that replaced it in its series.
    if (!odm::IsSameImage(group->GetImage().get(), image) || (frame != -1 && frame != group->GetFrame()))
        return VisiblePointMask::kNotShown;
    return 1;
}

void CMeasurementDensityArea::OnCreationStep(CBaseView* view, std::int32_t flags, std::int32_t& code)
{
    if ((flags & measurements::kHitHandle) == 0) {
        code = measurements::kStepEditEnds;
        return;
    }
    // The view shows something else under the moved area: the move is replayed at the cursor and
    // measured afresh from the outline as it now lies.
    m_moved = true;
    if (POINT cursor{0, 0}; LabelView::GetCursorInClient(view, cursor)) {
        std::int32_t hitFlags = flags;
        Drag(cursor, view, hitFlags);
    }
    RecomputeValues(view, flags);
    RebuildDragPolygon(view, flags);
    code = measurements::kStepTaken;
}

void CMeasurementDensityArea::OnImageChanged(CBaseView* view, const utility::intrusive_ptr<odm::Image>& image,
                                             std::int32_t flags, std::int32_t& code)
{
    CMeasurement::OnImageChanged(view, image, flags, code);
    if ((code & measurements::kStepNotThisView) != 0)
        return;
    // An area moved while the user scrolls goes along to the image scrolled to, at its first frame.
    if ((flags & measurements::kHitHandle) != 0 && LabelView::IsScrolling(view))
        if (CMeasurementPointGroup* group = GetGroup(0))
            group->TakeImage(image, 0, *this);
    code = measurements::kStepTaken;
}

void CMeasurementDensityArea::OnFrameChanged(CBaseView* view, std::int32_t frame, std::int32_t flags)
{
    measurements::FollowFrameChange(*this, view, frame, flags);
}

void CMeasurementDensityArea::OnSectionStep(CBaseView* view, std::int32_t flags, std::int32_t& code)
{
    if ((flags & measurements::kHitHandle) == 0) {
        code = measurements::kStepEditEnds;
        return;
    }
    RecomputeValues(view, flags);
    RebuildDragPolygon(view, flags);
    code = measurements::kStepTaken;
}

void CMeasurementDensityArea::OnPlaneChanged(CBaseView* view, const zolib::Plane& plane, std::int32_t flags,
                                             std::int32_t& code)
{
    measurements::FollowPlaneChange(*this, view, plane, flags, code);
}

void CMeasurementDensityArea::SetHotPoint(std::int32_t index, std::int32_t& hitFlags, std::int32_t value)
{
    // Whatever part of the region was hit, the whole area moves.
    if (index != -1)
        hitFlags = measurements::kHitHandle;
    CMeasurement::SetHotPoint(index, hitFlags, value);
}

bool CMeasurementDensityArea::GetPixelSize(CBaseView* view, std::int32_t& width, std::int32_t& height) const
{
    double spacingX = 0;
    double spacingY = 0;
    return GetImageSize(view, 0, width, height, spacingX, spacingY) && width > 0 && height > 0;
}

bool CMeasurementDensityArea::GetLabelPoint(std::int32_t& pointIndex, std::int32_t& groupIndex)
{
    pointIndex = 0;
    groupIndex = 0;
    return GetGroupCount() > 0;
}

void CMeasurementDensityArea::SnapshotPoints(std::int32_t)
{
    GetEditableSnapshot().clear();
}

// Making and picking up a box: the press and release that place its corners, the hit test of its
// nine handles, the hit state of a grabbed handle, and the box following the view onto another
// image, frame or plane while it is moved.
#include "measurements/objects/CMeasurement2DRectangle.h"

#include "measurements/objects/BoxHandles.h"
#include "measurements/objects/CMeasurementPointGroup.h"
#include "measurements/objects/LabelViewQueries.h"
#include "measurements/objects/MeasurementHitFlags.h"
#include "measurements/objects/MeasurementStepCodes.h"
#include "measurements/objects/MovedGroupSteps.h"
#include "views/base/CBaseView.h"

std::int32_t CMeasurement2DRectangle::BeginCreation(CBaseView* view)
{
    CMeasurement::BeginCreation(view);
    std::int32_t creation = measurements::kHitCreating;
    // The manager begins a box at the press: corner A goes where the cursor is.
    if (POINT press{0, 0}; LabelView::GetCursorInClient(view, press))
        AddGroupAtScreen(press, view, creation);
    return creation;
}

std::int32_t CMeasurement2DRectangle::AddPointAtScreen(POINT point, CBaseView* view, std::int32_t& flags)
{
    // A box is its two corners; a third would leave it no rectangle at all.
    if (const CMeasurementPointGroup* group = GetGroup(0); group != nullptr && group->GetPointCount() >= 2) {
        flags = measurements::kHitNothing;
        return -1;
    }
    // The release puts corner B down and ends the creation.
    if (GetGroupCount() == 1)
        flags = measurements::kHitNothing;
    const std::int32_t result = CMeasurement::AddPointAtScreen(point, view, flags);
    RecomputeValues(view, flags);
    return result;
}

void CMeasurement2DRectangle::GetHitFlags(std::int32_t& out, CBaseView* view, std::int32_t hitFlags)
{
    CMeasurement::GetHitFlags(out, view, hitFlags);
    // The handle was let go: the box's values follow its new size and place.
    if ((hitFlags & measurements::kHitHandle) != 0)
        RecomputeValues(view, hitFlags);
}

void CMeasurement2DRectangle::OnImageChanged(CBaseView* view, const utility::intrusive_ptr<odm::Image>& image,
                                             std::int32_t flags, std::int32_t& code)
{
    CMeasurement::OnImageChanged(view, image, flags, code);
    if ((code & measurements::kStepNotThisView) != 0 || (flags & measurements::kHitHandle) == 0 ||
        !LabelView::IsScrolling(view))
        return;
    // A box moved while the user scrolls goes along to the image scrolled to, at its first frame.
    if (CMeasurementPointGroup* group = GetGroup(0))
        group->TakeImage(image, 0, *this);
}

void CMeasurement2DRectangle::OnFrameChanged(CBaseView* view, std::int32_t frame, std::int32_t flags)
{
    measurements::FollowFrameChange(*this, view, frame, flags);
}

void CMeasurement2DRectangle::OnPlaneChanged(CBaseView* view, const zolib::Plane& plane, std::int32_t flags,
                                             std::int32_t& code)
{
    measurements::FollowPlaneChange(*this, view, plane, flags, code);
}

std::int32_t CMeasurement2DRectangle::HitTestPoint(POINT point, CBaseView* view, std::int32_t flags)
{
    RECT box{};
    if (!GetScreenRectangle(view, 0, box, flags))
        return measurements::kBoxHandleNone;
    return measurements::HitTestBoxHandle(box, point, kHandleTolerance);
}

void CMeasurement2DRectangle::SetHotPoint(std::int32_t index, std::int32_t& hitFlags, std::int32_t value)
{
    if (index != measurements::kBoxHandleNone)
        hitFlags = measurements::kHitHandle;
    CMeasurement::SetHotPoint(index, hitFlags, value);
}

bool CMeasurement2DRectangle::GetLabelPoint(std::int32_t& pointIndex, std::int32_t& groupIndex)
{
    pointIndex = 1;
    groupIndex = 0;
    return GetGroupCount() > 0;
}

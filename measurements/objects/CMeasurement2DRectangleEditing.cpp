// Making and picking up a box: the press and release that place its corners, the hit test of its
// nine handles, the hit state of a grabbed handle, and the box following the view onto another
// image, frame or plane while it is moved.
#include "measurements/objects/CMeasurement2DRectangle.h"

#include "core/geometry/Line2.h"
#include "measurements/objects/CMeasurementPointGroup.h"
#include "measurements/objects/LabelViewQueries.h"
#include "measurements/objects/MeasurementHitFlags.h"
#include "measurements/objects/MeasurementStepCodes.h"
#include "measurements/objects/MovedGroupSteps.h"
#include "platform/mfc/core/CRect.h"
#include "views/base/CBaseView.h"

#include <array>

namespace {

zolib::Point2 ToPoint2(LONG x, LONG y)
{
    return zolib::Point2{double(x), double(y)};
}

}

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
    const zolib::Point2 mouse = ToPoint2(point.x, point.y);
    // In handle order: the edges x = A.x, y = A.y, x = B.x, y = B.y, then the corners A, (B.x, A.y),
    // B and (A.x, B.y).
    const std::array<zolib::Point2, 4> corners{ToPoint2(box.left, box.top), ToPoint2(box.right, box.top),
                                               ToPoint2(box.right, box.bottom), ToPoint2(box.left, box.bottom)};
    std::int32_t hit = measurements::kBoxHandleNone;
    for (std::int32_t edge = 0; edge < 4 && hit == measurements::kBoxHandleNone; ++edge) {
        // Edge 0 runs from the fourth corner to the first, each next one from the corner before.
        const zolib::Line2 segment(corners[static_cast<std::size_t>((edge + 3) % 4)],
                                   corners[static_cast<std::size_t>(edge)]);
        if (segment.IsPointOnSegment(mouse, kHandleTolerance))
            hit = measurements::kBoxEdgeAX + edge;
    }
    // A corner lies on two edges; near it, it is the corner that is taken.
    for (std::int32_t corner = 0; corner < 4; ++corner) {
        if (zolib::Point2::Distance(mouse, corners[static_cast<std::size_t>(corner)]) < kHandleTolerance)
            return measurements::kBoxCornerA + corner;
    }
    if (hit != measurements::kBoxHandleNone)
        return hit;
    RECT normalized{};
    if (GetNormalizedScreenRectangle(view, 0, normalized, flags) && CRect(normalized).PtInRect(point))
        return measurements::kBoxInside;
    return measurements::kBoxHandleNone;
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

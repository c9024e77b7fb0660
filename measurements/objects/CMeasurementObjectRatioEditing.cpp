// Picking up and moving the object ratio's regions: the nine handles of A, then those of B, under
// the mouse, a handle's move over the view, the cursors of the handles, and both regions going
// along with the view onto another image, frame or plane.
#include "measurements/objects/CMeasurementObjectRatio.h"

#include "measurements/objects/BoxHandles.h"
#include "measurements/objects/LabelViewQueries.h"
#include "measurements/objects/MeasurementHitFlags.h"
#include "measurements/objects/MovedGroupSteps.h"
#include "views/base/CBaseView.h"

namespace {

constexpr std::int32_t kRegionCount = 2;

}

bool CMeasurementObjectRatio::SplitHitCode(std::int32_t code, std::int32_t& region, std::int32_t& handle)
{
    if (code < measurements::kBoxEdgeAX || code >= kRegionCount * kRegionBHitOffset)
        return false;
    region = code / kRegionBHitOffset;
    handle = code % kRegionBHitOffset;
    return true;
}

std::int32_t CMeasurementObjectRatio::HitTestPoint(POINT point, CBaseView* view, std::int32_t flags)
{
    if (!HasBothRegions())
        return measurements::kBoxHandleNone;
    // A is tested first: where the regions overlap, A's handles win.
    for (std::int32_t region = 0; region < kRegionCount; ++region) {
        RECT corners{};
        if (!GetScreenRectangle(view, region, corners, flags))
            continue;
        const std::int32_t handle = measurements::HitTestBoxHandle(corners, point, kHandleTolerance);
        if (handle != measurements::kBoxHandleNone)
            return handle + region * kRegionBHitOffset;
    }
    return measurements::kBoxHandleNone;
}

bool CMeasurementObjectRatio::Drag(POINT point, CBaseView* view, std::int32_t& hitFlags)
{
    std::int32_t region = 0;
    std::int32_t handle = 0;
    // The box's own drag moves group 0 by a one-box handle code; both regions are moved here.
    if ((hitFlags & measurements::kHitHandle) == 0 || !SplitHitCode(GetHotPoint(), region, handle))
        // NOLINTNEXTLINE(bugprone-parent-virtual-call): the plain drag, not the one-box one
        return CMeasurement::Drag(point, view, hitFlags);
    return DragGroupHandle(region, handle, point, view, hitFlags);
}

bool CMeasurementObjectRatio::IsDraggableWhereShown(CBaseView* view, std::int32_t hitFlags)
{
    return GetVisiblePoints(view, hitFlags) >= 1;
}

HCURSOR CMeasurementObjectRatio::GetRegionCursor(CBaseView* view, HINSTANCE module, bool moving)
{
    std::int32_t region = 0;
    std::int32_t handle = 0;
    if (!SplitHitCode(GetHotPoint(), region, handle))
        return moving ? CMeasurement2DRectangle::GetMoveCursor(view, module, 0)
                      : CMeasurement2DRectangle::GetHoverCursor(view, module, 0);
    // A region drawn from its top right or bottom left corner has its corner cursors swapped.
    POINT first{};
    POINT second{};
    const bool rising = GetScreenPoint(0, region, view, first, 0) && GetScreenPoint(1, region, view, second, 0) &&
                        measurements::IsRisingDiagonal(first, second);
    return measurements::LoadBoxHandleCursor(module, handle, rising, moving);
}

HCURSOR CMeasurementObjectRatio::GetHoverCursor(CBaseView* view, HINSTANCE module, std::int32_t)
{
    return GetRegionCursor(view, module, false);
}

HCURSOR CMeasurementObjectRatio::GetMoveCursor(CBaseView* view, HINSTANCE module, std::int32_t)
{
    return GetRegionCursor(view, module, true);
}

void CMeasurementObjectRatio::OnImageChanged(CBaseView* view, const utility::intrusive_ptr<odm::Image>& image,
                                             std::int32_t flags, std::int32_t& code)
{
    measurements::FollowImageChange(*this, view, image, flags, code, kRegionCount);
}

void CMeasurementObjectRatio::OnFrameChanged(CBaseView* view, std::int32_t frame, std::int32_t flags)
{
    measurements::FollowFrameChange(*this, view, frame, flags, kRegionCount);
}

void CMeasurementObjectRatio::OnPlaneChanged(CBaseView* view, const zolib::Plane& plane, std::int32_t flags,
                                             std::int32_t& code)
{
    measurements::FollowPlaneChange(*this, view, plane, flags, code, kRegionCount);
}

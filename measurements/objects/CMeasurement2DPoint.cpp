// The one-point measurement: its hit test, the hot point, cursors, where its point lies for the
// label boxes and the geometry queries, and how it follows the view's steps while it is moved.
#include "measurements/objects/CMeasurement2DPoint.h"

#include "measurements/objects/CMeasurementPointGroup.h"
#include "measurements/objects/LabelViewQueries.h"
#include "measurements/objects/MeasurementCursors.h"
#include "measurements/objects/MeasurementHitFlags.h"
#include "measurements/objects/MeasurementStepCodes.h"
#include "objectmodel/Image.h"
#include "studies/Study_C.h"
#include "views/base/CBaseView.h"
#include "views/base/CViewTransformation.h"

#include <cmath>
#include <utility>
#include <vector>

CMeasurement2DPoint::CMeasurement2DPoint(utility::intrusive_ptr<Study_C> owner, std::int32_t type)
    : CMeasurement(std::move(owner), type)
{
}

// The tolerance grows with the zoom. An unturned image shown 500 pixels wide has a step of (500,0)
// and gives 5; a quarter turn makes the step (0,500) and still gives 5. Subtracting the mapped
// origin removes the image's position in the window.
bool CMeasurement2DPoint::GetPointTolerance(CBaseView* view, double& tolerance)
{
    // The cast also yields null for a null view, so that case ends in the same false.
    auto* transformation = dynamic_cast<CViewTransformation*>(view);
    if (transformation == nullptr)
        return false;
    // One image width through the view's mapping, turned and flipped as the view shows it.
    const zolib::Point2 step =
        transformation->NormalizedToView(zolib::Point2{1, 0}, 0) - transformation->NormalizedToView(zolib::Point2{}, 0);
    tolerance = 0.01 * (std::fabs(step.x) + std::fabs(step.y));
    return true;
}

// The step handlers below test this bit to learn whether the point is being moved. A kind that
// overrides it changes what all of them react to.
std::int32_t CMeasurement2DPoint::GetMovingFlag() const
{
    return measurements::kHitPoint;
}

// Ignores the click and leaves the flags as they are.
std::int32_t CMeasurement2DPoint::AddPointOnClick(POINT, CBaseView*, std::int32_t&)
{
    return -1;
}

void CMeasurement2DPoint::DrawEditMarks(CDC&, CBaseView*, std::int32_t) {}

// The hit area is a square around the point, its border excluded: with a tolerance of 5, a mouse 4
// pixels off on both axes hits and one 5 pixels off misses. Returns point index 0, or -1 also when
// the view gives no tolerance or no position.
std::int32_t CMeasurement2DPoint::HitTestPoint(POINT point, CBaseView* view, std::int32_t flags)
{
    double tolerance = 0;
    POINT position{};
    if (!GetPointTolerance(view, tolerance) || !GetScreenPointByIndex(0, view, position, flags))
        return -1;
    const bool hit = std::abs(point.x - position.x) < tolerance && std::abs(point.y - position.y) < tolerance;
    return hit ? 0 : -1;
}

void CMeasurement2DPoint::SetHotPoint(std::int32_t index, std::int32_t& hitFlags, std::int32_t value)
{
    // Set before the base call, which is handed the new flags rather than the caller's. Every
    // index other than -1 counts as the point.
    hitFlags = index == -1 ? measurements::kHitNothing : measurements::kHitPoint;
    CMeasurement::SetHotPoint(index, hitFlags, value);
}

// Answers without checking that the point exists. UpdateValues uses the group given here to pick
// the frame while the value box is placed anew.
bool CMeasurement2DPoint::GetLabelPoint(std::int32_t& pointIndex, std::int32_t& groupIndex)
{
    pointIndex = 0;
    groupIndex = 0;
    return true;
}

HCURSOR CMeasurement2DPoint::GetHoverCursor(CBaseView*, HINSTANCE module, std::int32_t hitFlags)
{
    // Over the point it can be picked up; anywhere else on the measurement the whole of it moves.
    return measurements::LoadMeasurementCursor(module, (hitFlags & measurements::kHitPoint) != 0
                                                           ? measurements::kPointHoverCursor
                                                           : measurements::kMeasurementHoverCursor);
}

// Tests the same bit as GetHoverCursor, so picking up the point or the whole measurement leads to
// the matching move cursor.
HCURSOR CMeasurement2DPoint::GetMoveCursor(CBaseView*, HINSTANCE module, std::int32_t hitFlags)
{
    return measurements::LoadMeasurementCursor(module, (hitFlags & measurements::kHitPoint) != 0
                                                           ? measurements::kPointMoveCursor
                                                           : measurements::kMeasurementMoveCursor);
}

// There is no text at this level; the caller's string is left untouched.
bool CMeasurement2DPoint::GetValueText(std::wstring&, std::int32_t, std::int32_t)
{
    return false;
}

// A single point has no stretch that a box could cut. The output points are not written, so a
// caller must look at the result first.
bool CMeasurement2DPoint::IntersectRect(CBaseView*, const RECT&, zolib::Point2&, zolib::Point2&, std::int32_t)
{
    return false;
}

bool CMeasurement2DPoint::CollectSegments(CBaseView*, std::int32_t, std::int32_t, std::vector<Segment>&, std::int32_t)
{
    return false;
}

// The polyline of a point is one vertex, appended to the caller's list.
bool CMeasurement2DPoint::GetScreenPolyline(CBaseView* view, std::int32_t, std::int32_t,
                                            std::vector<zolib::Point2>& points, std::int32_t flags)
{
    POINT position{};
    if (!GetScreenPointByIndex(0, view, position, flags))
        return false;
    points.emplace_back(double(position.x), double(position.y));
    return true;
}

// The parameter is ignored, since every ratio along a single point is that point.
zolib::Point2 CMeasurement2DPoint::GetPointAlong(CBaseView* view, const zolib::Point2&, std::int32_t, std::int32_t,
                                                 std::int32_t flags)
{
    POINT position{};
    if (!GetScreenPointByIndex(0, view, position, flags))
        return {};
    return zolib::Point2{double(position.x), double(position.y)};
}

// A point has no length to take a ratio of. The default value does no harm on the way back, as
// GetPointAlong does not read it.
zolib::Point2 CMeasurement2DPoint::GetRatioAlong(CBaseView*, const zolib::Point2&, std::int32_t, std::int32_t,
                                                 std::int32_t)
{
    return {};
}

// Returning false makes UpdateValues leave the value label alone; a kind with values overrides
// this and returns true.
bool CMeasurement2DPoint::ComputePointValues(const void*, std::int32_t, std::int32_t, CBaseView*, bool, std::int32_t)
{
    return false;
}

bool CMeasurement2DPoint::ResetTextAnchor(CBaseView* view, std::int32_t flags)
{
    // The flag is set even if there is no default point to go back to.
    m_defaultPosition = true;
    const std::vector<zolib::Point3>& defaults = GetAuxiliaryPoints2();
    if (CMeasurementPointGroup* group = GetGroup(0);
        group != nullptr && group->GetPointCount() > 0 && !defaults.empty())
        group->SetPoint(0, defaults.front());
    // Has to follow SetPoint, so that the values are those of the restored place.
    RecomputeValues(view, flags);
    return true;
}

// --- Following the view's steps while the point moves ---------------------------------------------

void CMeasurement2DPoint::OnCreationStep(CBaseView* view, std::int32_t flags, std::int32_t& code)
{
    // When the point is not being moved, the step ends the edit instead of dragging the point
    // along.
    if ((flags & GetMovingFlag()) == 0) {
        code = measurements::kStepEditEnds;
        return;
    }
    // The point jumps onto what the view now shows under the cursor.
    if (POINT cursor{0, 0}; LabelView::GetCursorInClient(view, cursor)) {
        // Drag takes its flags by reference and may change them, so it gets a copy. If the cursor
        // position is not available the point stays put, and the step still counts as taken.
        std::int32_t dragFlags = flags;
        Drag(cursor, view, dragFlags);
    }
    code = measurements::kStepTaken;
}

void CMeasurement2DPoint::OnImageChanged(CBaseView* view, const utility::intrusive_ptr<odm::Image>& image,
                                         std::int32_t flags, std::int32_t& code)
{
    // The base runs first because the test below reads the code it leaves behind.
    CMeasurement::OnImageChanged(view, image, flags, code);
    CMeasurementPointGroup* group = GetGroup(0);
    if ((code & measurements::kStepNotThisView) != 0 || (flags & GetMovingFlag()) == 0 || group == nullptr)
        return;
    // The point goes with the view to the image, its series and its first frame.
    group->TakeImage(image, 0, *this);
}

void CMeasurement2DPoint::OnFrameChanged(CBaseView* view, std::int32_t frame, std::int32_t flags)
{
    CMeasurementPointGroup* group = GetGroup(0);
    // Nothing happens if the group already has this frame, or if the frame changed for a reason
    // other than the view scrolling.
    if (group == nullptr || (flags & GetMovingFlag()) == 0 || group->GetFrame() == frame ||
        !LabelView::IsScrolling(view))
        return;
    // The group keeps its image; only the frame is new.
    group->TakeImage(group->GetImage(), frame, *this);
}

void CMeasurement2DPoint::OnSectionStep(CBaseView* view, std::int32_t flags, std::int32_t& code)
{
    if ((flags & GetMovingFlag()) == 0) {
        code = measurements::kStepEditEnds;
        return;
    }
    // Unlike OnCreationStep, this does not drag the point to the cursor; only its values are
    // computed again.
    RecomputeValues(view, flags);
    code = measurements::kStepTaken;
}

void CMeasurement2DPoint::OnPlaneChanged(CBaseView* view, const zolib::Plane& plane, std::int32_t flags,
                                         std::int32_t& code)
{
    // As in OnImageChanged, the base fills in the code first, and a step meant for another view
    // leaves the group's plane alone.
    CMeasurement::OnPlaneChanged(view, plane, flags, code);
    CMeasurementPointGroup* group = GetGroup(0);
    if ((code & measurements::kStepNotThisView) != 0 || (flags & GetMovingFlag()) == 0 || group == nullptr)
        return;
    group->TakePlane(plane);
}

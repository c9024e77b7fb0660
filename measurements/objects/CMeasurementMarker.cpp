// The marker's identity, its creation by a press and a click, and its geometry for the label's
// leader line.
#include "measurements/objects/CMeasurementMarker.h"

#include "frames/neighbours/MeasurementTypes.h"
#include "measurements/objects/LabelViewQueries.h"
#include "measurements/objects/MeasurementHitFlags.h"
#include "studies/Study_C.h"
#include "views/drawers/ShadowDrawing.h"

#include <utility>

namespace {

constexpr std::int32_t kTip = 1;

}

CMeasurementMarker::CMeasurementMarker(utility::intrusive_ptr<Study_C> owner)
    : CMeasurement2DLine(std::move(owner), frames::MARKER)
{
}

void CMeasurementMarker::Clone(utility::intrusive_ptr<CMeasurement>& copy) const
{
    copy = utility::intrusive_ptr<CMeasurement>(new CMeasurementMarker(*this));
}

std::int32_t CMeasurementMarker::BeginCreation(CBaseView* view)
{
    std::int32_t creation = CMeasurement2DLine::BeginCreation(view);
    // A line of no length at the press, whose tip then follows the mouse.
    if (POINT press{0, 0}; LabelView::GetCursorInClient(view, press)) {
        AddPointAtScreen(press, view, creation);
        AddPointAtScreen(press, view, creation);
    }
    return creation;
}

std::int32_t CMeasurementMarker::AddPointAtScreen(POINT point, CBaseView* view, std::int32_t& flags)
{
    const std::int32_t before = GetPointCount();
    if (before == 0)
        return CMeasurement2DLine::AddPointAtScreen(point, view, flags);
    if (before == 1) {
        const std::int32_t result = CMeasurement2DLine::AddPointAtScreen(point, view, flags);
        // The tip is the active point (SetActivePoint) that the mouse drags from here.
        FollowMouseWithPoint(kTip, view, point, flags);
        return result;
    }
    // Both points are down: the label text comes next.
    flags = measurements::kHitCreatingLabel;
    return 1;
}

bool CMeasurementMarker::GetScreenPolyline(CBaseView* view, std::int32_t group, std::int32_t anchor,
                                           std::vector<zolib::Point2>& points, std::int32_t flags)
{
    if (GetGroupCount() != 1 || group > 1 || anchor > 1)
        return false;
    if (group == 0) {
        POINT tip{};
        POINT start{};
        if (!GetScreenPoint(kTip, 0, view, tip, flags) || !GetScreenPoint(0, 0, view, start, flags))
            return false;
        points.emplace_back(tip);
        points.emplace_back(start);
    }
    return !points.empty();
}

std::int32_t CMeasurementMarker::GetLineEndType()
{
    return static_cast<std::int32_t>(ShadowDrawing::EndType::Arrow);
}

// The three-dimensional line kinds' construction, how they take a new point (one group per point,
// only on a view that shows the measurement), their label point and their outline on screen.
#include "measurements/objects/CMeasurement3DLine.h"

#include "app/core/CViewContext.h"
#include "measurements/objects/CMeasurementPointGroup.h"
#include "objectmodel/Series.h"
#include "studies/Study_C.h"
#include "views/base/CBaseView.h"
#include "views/image/CImageView.h"

#include <utility>

// Builds a line from points that each sit in a group of their own, so a click adds a group. The
// first group is taken as the two-dimensional line takes it; later ones must come from a view on
// the same series that also shows the measurement. The outline then joins point 0 of group 0 to
// point 0 of group 1.
CMeasurement3DLine::CMeasurement3DLine(utility::intrusive_ptr<Study_C> owner, std::int32_t type)
    : CMeasurement2DLine(std::move(owner), type)
{
}

std::int32_t CMeasurement3DLine::AddGroupAtScreen(POINT point, CBaseView* view, std::int32_t& flags)
{
    if (GetGroupCount() == 0)
        return CMeasurement2DLine::AddGroupAtScreen(point, view, flags);
    auto* context = dynamic_cast<CViewContext*>(view);
    // Series are compared by object identity, not content. GetGroup(0) can be used here because
    // the empty case has already returned.
    if (context == nullptr || context->GetCurrentSeries().get() != GetGroup(0)->GetSeries().get())
        return -1;
    bool shown = false;
    switch (ClassifyView(view)) {
    case MeasurementViewKind::Transversal:
        shown = IsBoundToView(view);
        break;
    case MeasurementViewKind::Image:
        shown = IsShownOnImageView(view, nullptr);
        break;
    case MeasurementViewKind::Section:
        shown = IsShownOnSectionView(view);
        break;
    case MeasurementViewKind::OtherBitmap:
    case MeasurementViewKind::Other:
        break;
    }
    // Refusals return before the base call, so flags keep the caller's value.
    if (!shown)
        return -1;
    return CMeasurement2DLine::AddGroupAtScreen(point, view, flags);
}

std::int32_t CMeasurement3DLine::AddPointOnClick(POINT point, CBaseView* view, std::int32_t& flags)
{
    return AddGroupAtScreen(point, view, flags);
}

bool CMeasurement3DLine::GetLabelPoint(std::int32_t& pointIndex, std::int32_t& groupIndex)
{
    pointIndex = 0;
    groupIndex = 0;
    // Succeeds even before a group exists, so true does not vouch for group 0.
    return true;
}

bool CMeasurement3DLine::GetScreenPolyline(CBaseView* view, std::int32_t group, std::int32_t anchor,
                                           std::vector<zolib::Point2>& points, std::int32_t flags)
{
    if (GetGroupCount() > 2 || anchor != 0)
        return false;
    if (group != 0 && group != 1)
        return true;
    POINT start{};
    POINT end{};
    // The exclusive or picks the other end: group 0 gives 1 and group 1 gives 0, so the line
    // starts at the group asked for. Both ends are converted before either is appended, so failure
    // adds no half line.
    if (!GetScreenPoint(0, group, view, start, flags) || !GetScreenPoint(0, group ^ 1, view, end, flags))
        return false;
    points.emplace_back(start);
    points.emplace_back(end);
    return true;
}

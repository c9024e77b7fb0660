// A box measurement's geometry: its box in window pixels and the version
// of its own statistics.
#include "measurements/objects/CMeasurement2DRectangle.h"

#include "measurements/objects/CMeasurementPointGroup.h"
#include "measurements/objects/CellValueRecords.h"
#include "studies/Study_C.h"

#include <algorithm>
#include <cstdint>
#include <utility>

CMeasurement2DRectangle::CMeasurement2DRectangle(utility::intrusive_ptr<Study_C> owner, std::int32_t type)
    : CMeasurement(std::move(owner), type)
{
}

// Reads the two corners of the chosen group in window pixels. The output is written only once both
// are known, so a failed call leaves the caller's rectangle unchanged.
bool CMeasurement2DRectangle::GetScreenRectangle(CBaseView* view, std::int32_t group, RECT& rectangle,
                                                 std::int32_t flags)
{
    // A box is one group of two corners; a measurement with more groups is not one.
    const std::int32_t groups = GetGroupCount();
    if (groups < 1 || groups > 2)
        return false;
    const CMeasurementPointGroup* found = GetGroup(group);
    if (found == nullptr || found->GetPointCount() != 2)
        return false;
    POINT a{};
    POINT b{};
    if (!GetScreenPoint(0, group, view, a, flags) || !GetScreenPoint(1, group, view, b, flags))
        return false;
    // Corner A goes to left and top, corner B to right and bottom, even where A lies right of or
    // below B. Use GetNormalizedScreenRectangle where the sides must be in order.
    rectangle = RECT{a.x, a.y, b.x, b.y};
    return true;
}

// Sorts each axis by itself: corners A (30,5) and B (10,40) become (10,5,30,40).
bool CMeasurement2DRectangle::GetNormalizedScreenRectangle(CBaseView* view, std::int32_t group, RECT& rectangle,
                                                           std::int32_t flags)
{
    RECT corners{};
    if (!GetScreenRectangle(view, group, corners, flags))
        return false;
    rectangle = RECT{std::min(corners.left, corners.right), std::min(corners.top, corners.bottom),
                     std::max(corners.left, corners.right), std::max(corners.top, corners.bottom)};
    return true;
}

void CMeasurement2DRectangle::IncrementStatisticsVersion()
{
    // The qualified name is needed, because the member of the same name hides the free function
    // here.
    measurements::IncrementStatisticsVersion(m_statisticsVersion);
}

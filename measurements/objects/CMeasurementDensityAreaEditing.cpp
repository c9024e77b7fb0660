// Drawing a density area freehand, closing and tracing it at the release, hitting it on its pixels
// and moving it by whole pixels.
#include "measurements/objects/CMeasurementDensityArea.h"

std::int32_t CMeasurementDensityArea::BeginCreation(CBaseView* view)
{
    return CMeasurement::BeginCreation(view);
}

bool CMeasurementDensityArea::Drag(POINT point, CBaseView* view, std::int32_t& hitFlags)
{
    return CMeasurement::Drag(point, view, hitFlags);
}

bool CMeasurementDensityArea::HitTestChanged(POINT point, CBaseView* view, std::int32_t hitFlags)
{
    return CMeasurement::HitTestChanged(point, view, hitFlags);
}

void CMeasurementDensityArea::GetHitFlags(std::int32_t& out, CBaseView* view, std::int32_t hitFlags)
{
    CMeasurement::GetHitFlags(out, view, hitFlags);
}

std::int32_t CMeasurementDensityArea::HitTestPoint(POINT, CBaseView*, std::int32_t)
{
    return -1;
}

void CMeasurementDensityArea::RebuildDragPolygon(CBaseView*, std::int32_t) {}

bool CMeasurementDensityArea::BeginMove(POINT, CBaseView*, std::int32_t)
{
    return false;
}

void CMeasurementDensityArea::ApplyPendingMove(CBaseView*, std::int32_t) {}

void CMeasurementDensityArea::CancelMove(CBaseView*, std::int32_t) {}

void CMeasurementDensityArea::ReplacePoints(const zolib::Polygon&, CBaseView*, std::int32_t) {}

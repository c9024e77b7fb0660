// How a density area shows: its closed outline, the open path while it is drawn, where it is
// visible, and its bounding box in window pixels as the label boxes see it.
#include "measurements/objects/CMeasurementDensityArea.h"

std::int32_t CMeasurementDensityArea::GetVisiblePointsOnSection(const CSection*, double, std::int32_t)
{
    return -1;
}

HRESULT CMeasurementDensityArea::Draw(CDC& dc, CBaseView* view, std::int32_t flags)
{
    return CMeasurement::Draw(dc, view, flags);
}

void CMeasurementDensityArea::DrawExtra(CDC& dc, CBaseView* view, std::int32_t flags)
{
    CMeasurement::DrawExtra(dc, view, flags);
}

void CMeasurementDensityArea::OnViewUpdated(CBaseView* view, std::int32_t flags)
{
    RefreshForUpdatedView(view, flags);
}

bool CMeasurementDensityArea::GetOutlineWindowBox(CBaseView*, RECT&, std::int32_t)
{
    return false;
}

bool CMeasurementDensityArea::IntersectRect(CBaseView*, const RECT&, zolib::Point2&, zolib::Point2&, std::int32_t)
{
    return false;
}

bool CMeasurementDensityArea::EnclosesRect(CBaseView*, const RECT&, zolib::Point2&, zolib::Point2&, std::int32_t)
{
    return false;
}

bool CMeasurementDensityArea::CollectSegments(CBaseView*, std::int32_t, std::int32_t, std::vector<Segment>&,
                                              std::int32_t)
{
    return false;
}

bool CMeasurementDensityArea::GetScreenPolyline(CBaseView*, std::int32_t, std::int32_t, std::vector<zolib::Point2>&,
                                                std::int32_t)
{
    return false;
}

zolib::Point2 CMeasurementDensityArea::GetPointAlong(CBaseView*, const zolib::Point2&, std::int32_t, std::int32_t,
                                                     std::int32_t)
{
    return {};
}

zolib::Point2 CMeasurementDensityArea::GetRatioAlong(CBaseView*, const zolib::Point2&, std::int32_t, std::int32_t,
                                                     std::int32_t)
{
    return {};
}

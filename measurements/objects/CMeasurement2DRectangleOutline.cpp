// Placeholder bodies until the kinds' own land: each answers what the base answers.
#include "measurements/objects/CMeasurement2DRectangle.h"

bool CMeasurement2DRectangle::IntersectRect(CBaseView* view, const RECT& box, zolib::Point2& boxPoint,
                                            zolib::Point2& measurementPoint, std::int32_t flags)
{
    return CMeasurement::IntersectRect(view, box, boxPoint, measurementPoint, flags);
}

bool CMeasurement2DRectangle::EnclosesRect(CBaseView* view, const RECT& box, zolib::Point2& boxPoint,
                                           zolib::Point2& measurementPoint, std::int32_t flags)
{
    return CMeasurement::EnclosesRect(view, box, boxPoint, measurementPoint, flags);
}

bool CMeasurement2DRectangle::CollectSegments(CBaseView* view, std::int32_t group, std::int32_t anchor,
                                              std::vector<Segment>& segments, std::int32_t flags)
{
    return CMeasurement::CollectSegments(view, group, anchor, segments, flags);
}

bool CMeasurement2DRectangle::GetScreenPolyline(CBaseView* view, std::int32_t group, std::int32_t anchor,
                                                std::vector<zolib::Point2>& points, std::int32_t flags)
{
    return CMeasurement::GetScreenPolyline(view, group, anchor, points, flags);
}

zolib::Point2 CMeasurement2DRectangle::GetPointAlong(CBaseView* view, const zolib::Point2& parameter,
                                                     std::int32_t group, std::int32_t anchor, std::int32_t flags)
{
    return CMeasurement::GetPointAlong(view, parameter, group, anchor, flags);
}

zolib::Point2 CMeasurement2DRectangle::GetRatioAlong(CBaseView* view, const zolib::Point2& clientPoint,
                                                     std::int32_t group, std::int32_t anchor, std::int32_t flags)
{
    return CMeasurement::GetRatioAlong(view, clientPoint, group, anchor, flags);
}

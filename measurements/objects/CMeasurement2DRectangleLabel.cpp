// Placeholder bodies until the kinds' own land: each answers what the base answers.
#include "measurements/objects/CMeasurement2DRectangle.h"

bool CMeasurement2DRectangle::ComputeLabelPosition(const RECT& size, std::int32_t group, std::int32_t anchor,
                                                   CBaseView* view, zolib::Point2& offset, std::int32_t flags)
{
    (void)size;
    (void)group;
    (void)anchor;
    (void)view;
    (void)offset;
    (void)flags;
    return false;
}

bool CMeasurement2DRectangle::PlaceLabel(const RECT& size, CBaseView* view, zolib::Point2& offset)
{
    return PlaceLabelBesideLabelPoint(size, view, offset);
}

bool CMeasurement2DRectangle::UpdateValueLabel(CBaseView* view, std::int32_t flags)
{
    return CMeasurement::UpdateValueLabel(view, flags);
}

std::wstring CMeasurement2DRectangle::BuildValueLabel(CBaseView* /*view*/, const MeasurementValueMap& /*values*/,
                                                      std::int32_t /*flags*/)
{
    return {};
}

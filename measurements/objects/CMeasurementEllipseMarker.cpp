// Placeholder bodies until the marker's own land.
#include "measurements/objects/CMeasurementEllipseMarker.h"

#include "frames/neighbours/MeasurementTypes.h"

#include <utility>

CMeasurementEllipseMarker::CMeasurementEllipseMarker(utility::intrusive_ptr<Study_C> owner)
    : CMeasurementEllipse(std::move(owner), frames::ELLIPSE_MARKER)
{
}

void CMeasurementEllipseMarker::Clone(utility::intrusive_ptr<CMeasurement>& copy) const
{
    copy = utility::intrusive_ptr<CMeasurement>(new CMeasurementEllipseMarker(*this));
}

std::int32_t CMeasurementEllipseMarker::AddPointAtScreen(POINT point, CBaseView* view, std::int32_t& flags)
{
    return CMeasurementEllipse::AddPointAtScreen(point, view, flags);
}

bool CMeasurementEllipseMarker::ComputeLabelPosition(const RECT& size, std::int32_t group, std::int32_t anchor,
                                                     CBaseView* view, zolib::Point2& offset, std::int32_t flags)
{
    return CMeasurementEllipse::ComputeLabelPosition(size, group, anchor, view, offset, flags);
}

bool CMeasurementEllipseMarker::UpdateValues(CBaseView*, bool, std::int32_t)
{
    return true;
}

bool CMeasurementEllipseMarker::GetValueText(std::wstring& text, std::int32_t, std::int32_t)
{
    text = GetLabelText();
    return true;
}

std::wstring CMeasurementEllipseMarker::BuildValueLabel(CBaseView*, const MeasurementValueMap&, std::int32_t)
{
    return {};
}

// Placeholder bodies until the ellipse's own land.
#include "measurements/objects/CMeasurementEllipse.h"

#include "frames/neighbours/MeasurementTypes.h"

#include <utility>

CMeasurementEllipse::CMeasurementEllipse(utility::intrusive_ptr<Study_C> owner)
    : CMeasurement2DRectangle(std::move(owner), frames::ELLIPSE)
{
}

CMeasurementEllipse::CMeasurementEllipse(utility::intrusive_ptr<Study_C> owner, std::int32_t type)
    : CMeasurement2DRectangle(std::move(owner), type)
{
}

void CMeasurementEllipse::Clone(utility::intrusive_ptr<CMeasurement>& copy) const
{
    copy = utility::intrusive_ptr<CMeasurement>(new CMeasurementEllipse(*this));
}

HRESULT CMeasurementEllipse::Draw(CDC& dc, CBaseView* view, std::int32_t flags)
{
    return CMeasurement2DRectangle::Draw(dc, view, flags);
}

void CMeasurementEllipse::DrawExtra(CDC& dc, CBaseView* view, std::int32_t flags)
{
    CMeasurement2DRectangle::DrawExtra(dc, view, flags);
}

bool CMeasurementEllipse::GetValueText(std::wstring& text, std::int32_t group, std::int32_t flags)
{
    return CMeasurement2DRectangle::GetValueText(text, group, flags);
}

bool CMeasurementEllipse::ComputeStatistics(const void* pixels, std::int32_t pixelFormat, std::int32_t rowLength,
                                            std::int32_t frameWidth, std::int32_t frameHeight, CBaseView* view,
                                            bool force, std::int32_t flags)
{
    return CMeasurement2DRectangle::ComputeStatistics(pixels, pixelFormat, rowLength, frameWidth, frameHeight, view,
                                                      force, flags);
}

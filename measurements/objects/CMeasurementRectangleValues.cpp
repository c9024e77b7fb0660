// The rectangle's values for a view and the text of its area.
#include "measurements/objects/CMeasurementRectangle.h"

#include "measurements/objects/RectangleStatistics.h"

// Stubs: the rectangle helper writes the bodies.
bool CMeasurementRectangle::GetValueText(std::wstring& text, std::int32_t group, std::int32_t flags)
{
    return CMeasurement2DRectangle::GetValueText(text, group, flags);
}

bool CMeasurementRectangle::ComputeStatistics(const void* pixels, std::int32_t pixelFormat, std::int32_t rowLength,
                                              std::int32_t frameWidth, std::int32_t frameHeight, CBaseView* view,
                                              bool force, std::int32_t flags)
{
    return CMeasurement2DRectangle::ComputeStatistics(pixels, pixelFormat, rowLength, frameWidth, frameHeight, view,
                                                      force, flags);
}

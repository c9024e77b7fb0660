// The density area's values: its size and perimeter from the traced region and the pixel
// statistics over it, kept per view cell on thick slabs, and its short value text.
#include "measurements/objects/CMeasurementDensityArea.h"

bool CMeasurementDensityArea::UpdateValues(CBaseView* view, bool force, std::int32_t flags)
{
    return CMeasurement::UpdateValues(view, force, flags);
}

bool CMeasurementDensityArea::ComputeAreaStatistics(const measurements::PixelStatisticsFrame&, CBaseView*, bool,
                                                    std::int32_t)
{
    return false;
}

MeasurementValueMap* CMeasurementDensityArea::GetCellValues(CBaseView*)
{
    return nullptr;
}

CMeasurementText* CMeasurementDensityArea::GetValueLabel(CBaseView*, bool)
{
    return nullptr;
}

bool CMeasurementDensityArea::HasValueLabel(CBaseView*)
{
    return false;
}

bool CMeasurementDensityArea::IsValueLabelCurrent(CBaseView*, const CMeasurementText*)
{
    return false;
}

bool CMeasurementDensityArea::UpdateValueLabel(CBaseView*, std::int32_t)
{
    return false;
}

std::wstring CMeasurementDensityArea::BuildValueLabel(CBaseView*, const MeasurementValueMap&, std::int32_t)
{
    return {};
}

bool CMeasurementDensityArea::GetValueText(std::wstring& text, std::int32_t group, std::int32_t flags)
{
    return CMeasurement::GetValueText(text, group, flags);
}

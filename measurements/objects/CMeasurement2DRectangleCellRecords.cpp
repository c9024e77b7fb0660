// Placeholder bodies until the kinds' own land: each answers what the base answers.
#include "measurements/objects/CMeasurement2DRectangle.h"

MeasurementCellState* CMeasurement2DRectangle::GetValueLabelRecord(CBaseView* /*view*/, bool /*create*/)
{
    return nullptr;
}

bool CMeasurement2DRectangle::IsThickSlabShown(CBaseView* /*view*/)
{
    return false;
}

MeasurementValueMap* CMeasurement2DRectangle::GetCellValues(CBaseView* view)
{
    return CMeasurement::GetCellValues(view);
}

CMeasurementText* CMeasurement2DRectangle::GetValueLabel(CBaseView* view, bool create)
{
    return CMeasurement::GetValueLabel(view, create);
}

bool CMeasurement2DRectangle::HasValueLabel(CBaseView* view)
{
    return CMeasurement::HasValueLabel(view);
}

bool CMeasurement2DRectangle::IsValueLabelCurrent(CBaseView* view, const CMeasurementText* label)
{
    return CMeasurement::IsValueLabelCurrent(view, label);
}

MeasurementValueMap* CMeasurement2DRectangle::GetStatisticsTarget(CBaseView* /*view*/, bool /*force*/,
                                                                  MeasurementCellState*& record)
{
    record = nullptr;
    return nullptr;
}

// A box measurement's values per view cell: the records the segment keeps per cell and
// measurement, versioned by the box's own statistics version.
#include "measurements/objects/CMeasurement2DRectangle.h"

#include "measurements/objects/CellValueRecords.h"
#include "workspace/segments/MeasurementCellState.h"

// Forwards questions about a view's record to shared helpers, handing them the box itself. Where
// the answer depends on how fresh the values are, m_statisticsVersion goes along, so lookup,
// currency check and statistics target all measure against the same number.
MeasurementCellState* CMeasurement2DRectangle::GetValueLabelRecord(CBaseView* view, bool create)
{
    return measurements::GetCellValueRecord(*this, view, create, m_statisticsVersion);
}

bool CMeasurement2DRectangle::IsThickSlabShown(CBaseView* view)
{
    return measurements::IsThickSlabShown(view);
}

MeasurementValueMap* CMeasurement2DRectangle::GetCellValues(CBaseView* view)
{
    return measurements::GetCurrentCellValues(*this, view, m_statisticsVersion);
}

CMeasurementText* CMeasurement2DRectangle::GetValueLabel(CBaseView* view, bool create)
{
    // With create false this is a pure lookup, so no record is an ordinary result and gives null.
    MeasurementCellState* record = GetValueLabelRecord(view, create);
    // The record keeps ownership of the label; the caller gets a borrowed pointer, which is also
    // null when the record holds no label.
    return record != nullptr ? record->label.get() : nullptr;
}

bool CMeasurement2DRectangle::HasValueLabel(CBaseView* view)
{
    return measurements::HasCellValueLabel(*this, view);
}

bool CMeasurement2DRectangle::IsValueLabelCurrent(CBaseView* view, const CMeasurementText* label)
{
    return measurements::IsCellValueLabelCurrent(*this, view, label, m_statisticsVersion);
}

MeasurementValueMap* CMeasurement2DRectangle::GetStatisticsTarget(CBaseView* view, bool force,
                                                                  MeasurementCellState*& record)
{
    return measurements::GetStatisticsTarget(*this, view, force, m_statisticsVersion, record);
}

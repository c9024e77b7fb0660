#include "measurements/objects/CellValueRecords.h"

// Placeholder bodies: the box measurement's records move here.
namespace measurements {

void IncrementStatisticsVersion(std::int32_t& version)
{
    ++version;
}

bool IsThickSlabShown(CBaseView*)
{
    return false;
}

MeasurementCellState* GetCellValueRecord(CMeasurement&, CBaseView*, bool, std::int32_t)
{
    return nullptr;
}

MeasurementValueMap* GetCurrentCellValues(CMeasurement&, CBaseView*, std::int32_t)
{
    return nullptr;
}

bool IsCellValueLabelCurrent(CMeasurement&, CBaseView*, const CMeasurementText*, std::int32_t)
{
    return false;
}

bool HasCellValueLabel(const CMeasurement&, CBaseView*)
{
    return false;
}

MeasurementValueMap* GetStatisticsTarget(CMeasurement&, CBaseView*, bool, std::int32_t&, MeasurementCellState*& record)
{
    record = nullptr;
    return nullptr;
}

}

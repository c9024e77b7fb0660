#include "measurements/objects/CellValueRecords.h"

#include "measurements/objects/CMeasurement.h"
#include "measurements/objects/CMeasurementPointGroup.h"
#include "measurements/objects/CMeasurementText.h"
#include "measurements/objects/MeasurementCellValues.h"
#include "views/base/CBaseView.h"
#include "workspace/segments/CSegment.h"
#include "workspace/segments/MeasurementCellState.h"

#include <memory>
#include <string>

namespace measurements {

void IncrementStatisticsVersion(std::int32_t& version)
{
    // In unsigned arithmetic the largest version wraps to the smallest instead of overflowing.
    version = static_cast<std::int32_t>(static_cast<std::uint32_t>(version) + 1U);
    if (version == -1)
        version = 0;
}

bool IsThickSlabShown(CBaseView* view)
{
    const CSegment* segment = view != nullptr ? view->GetSegment() : nullptr;
    if (segment == nullptr || segment->GetSlabMode() <= 0)
        return false;
    // Without a current series the segment holds no thickness (-1), and its thinnest is -1 too.
    return segment->GetSlabThickness() > segment->GetMinSlabThickness();
}

MeasurementCellState* GetCellValueRecord(CMeasurement& measurement, CBaseView* view, bool create,
                                         std::int32_t statisticsVersion)
{
    CSegment* segment = view != nullptr ? view->GetSegment() : nullptr;
    if (segment == nullptr)
        return nullptr;
    MeasurementCellState* record = segment->GetMeasurementViewState(view, &measurement, create);
    if (record == nullptr)
        return nullptr;
    // The segment keys its records by address and keeps them after their measurement is gone: a
    // record whose values another measurement made is not this one's, whatever its version says.
    if (record->values != nullptr && record->values->serial == measurement.GetSerial())
        return record;
    auto values = std::make_shared<MeasurementCellValues>();
    values->serial = measurement.GetSerial();
    record->values = std::move(values);
    // The label hangs from the point the measurement names, whether or not it has points yet.
    std::int32_t labelPoint = 0;
    std::int32_t labelGroup = 0;
    measurement.GetLabelPoint(labelPoint, labelGroup);
    record->label = std::make_shared<CMeasurementText>(static_cast<std::uint32_t>(labelPoint), std::wstring(),
                                                       CMeasurementText::TEXT);
    // One behind the own values: the record is computed before its cell shows it. The smallest
    // version's predecessor is the largest, in unsigned arithmetic as the version itself wraps.
    record->index = static_cast<std::int32_t>(static_cast<std::uint32_t>(statisticsVersion) - 1U);
    return record;
}

MeasurementValueMap* GetCurrentCellValues(CMeasurement& measurement, CBaseView* view, std::int32_t statisticsVersion)
{
    MeasurementCellState* record = GetCellValueRecord(measurement, view, false, statisticsVersion);
    // A stale record, marked by its segment or left behind by a recomputation of the own values,
    // is computed again when its cell is next drawn; until then its values are not read.
    if (record == nullptr || record->values == nullptr || record->index != statisticsVersion)
        return nullptr;
    return &record->values->values;
}

bool IsCellValueLabelCurrent(CMeasurement& measurement, CBaseView* view, const CMeasurementText* label,
                             std::int32_t statisticsVersion)
{
    const MeasurementCellState* record = GetCellValueRecord(measurement, view, false, statisticsVersion);
    return record != nullptr && record->label.get() == label && record->index == statisticsVersion;
}

bool HasCellValueLabel(const CMeasurement& measurement, CBaseView* view)
{
    // A measurement on a curved reformation's cross-section has one set of values on its view.
    return measurement.GetTransversalId() == 0 && IsThickSlabShown(view);
}

MeasurementValueMap* GetStatisticsTarget(CMeasurement& measurement, CBaseView* view, bool force,
                                         std::int32_t& statisticsVersion, MeasurementCellState*& record)
{
    record = nullptr;
    if (force) {
        CMeasurementPointGroup* group = measurement.GetGroup(0);
        if (group == nullptr)
            return nullptr;
        IncrementStatisticsVersion(statisticsVersion);
        return &group->GetValues();
    }
    record = GetCellValueRecord(measurement, view, true, statisticsVersion);
    if (record == nullptr)
        return nullptr;
    record->index = statisticsVersion;
    return &record->values->values;
}

}

// A box measurement's values per view cell. While a segment shows a thick slab, each of its cells
// shows the statistics of its own slab: the segment keeps one record per cell and measurement (a
// version, the values and the label box), and the box's own values carry a version that moves on
// with every recomputation, so that every record goes stale at once and is computed again when its
// cell is next drawn.
#include "measurements/objects/CMeasurement2DRectangle.h"

#include "measurements/objects/CMeasurementPointGroup.h"
#include "measurements/objects/CMeasurementText.h"
#include "measurements/objects/MeasurementCellValues.h"
#include "views/base/CBaseView.h"
#include "workspace/segments/CSegment.h"
#include "workspace/segments/MeasurementCellState.h"

#include <cstdint>
#include <memory>
#include <string>

MeasurementCellState* CMeasurement2DRectangle::GetValueLabelRecord(CBaseView* view, bool create)
{
    CSegment* segment = view != nullptr ? view->GetSegment() : nullptr;
    if (segment == nullptr)
        return nullptr;
    MeasurementCellState* record = segment->GetMeasurementViewState(view, this, create);
    if (record == nullptr)
        return nullptr;
    // The segment keys its records by address and keeps them after their measurement is gone: a
    // record whose values another measurement made is not this one's, whatever its version says.
    if (record->values != nullptr && record->values->serial == GetSerial())
        return record;
    auto values = std::make_shared<MeasurementCellValues>();
    values->serial = GetSerial();
    record->values = std::move(values);
    std::int32_t labelPoint = 1;
    std::int32_t labelGroup = 0;
    if (!GetLabelPoint(labelPoint, labelGroup))
        labelPoint = 1;
    record->label = std::make_shared<CMeasurementText>(static_cast<std::uint32_t>(labelPoint), std::wstring(),
                                                       CMeasurementText::TEXT);
    // One behind the own values: the record is computed before its cell shows it. The smallest
    // version's predecessor is the largest, in unsigned arithmetic as the version itself wraps.
    record->index = static_cast<std::int32_t>(static_cast<std::uint32_t>(m_statisticsVersion) - 1U);
    return record;
}

bool CMeasurement2DRectangle::IsThickSlabShown(CBaseView* view)
{
    const CSegment* segment = view != nullptr ? view->GetSegment() : nullptr;
    if (segment == nullptr || segment->GetSlabMode() <= 0)
        return false;
    // Without a current series the segment holds no thickness (-1), and its thinnest is -1 too.
    return segment->GetSlabThickness() > segment->GetMinSlabThickness();
}

MeasurementValueMap* CMeasurement2DRectangle::GetCellValues(CBaseView* view)
{
    MeasurementCellState* record = GetValueLabelRecord(view, false);
    // A stale record, marked by its segment or left behind by a recomputation of the own values,
    // is computed again when its cell is next drawn; until then its values are not read.
    if (record == nullptr || record->values == nullptr || record->index != m_statisticsVersion)
        return nullptr;
    return &record->values->values;
}

CMeasurementText* CMeasurement2DRectangle::GetValueLabel(CBaseView* view, bool create)
{
    MeasurementCellState* record = GetValueLabelRecord(view, create);
    return record != nullptr ? record->label.get() : nullptr;
}

bool CMeasurement2DRectangle::HasValueLabel(CBaseView* view)
{
    // A measurement on a curved reformation's cross-section has one set of values on its view.
    return GetTransversalId() == 0 && IsThickSlabShown(view);
}

bool CMeasurement2DRectangle::IsValueLabelCurrent(CBaseView* view, const CMeasurementText* label)
{
    const MeasurementCellState* record = GetValueLabelRecord(view, false);
    return record != nullptr && record->label.get() == label && record->index == m_statisticsVersion;
}

MeasurementValueMap* CMeasurement2DRectangle::GetStatisticsTarget(CBaseView* view, bool force,
                                                                  MeasurementCellState*& record)
{
    record = nullptr;
    if (force) {
        CMeasurementPointGroup* group = GetGroup(0);
        if (group == nullptr)
            return nullptr;
        IncrementStatisticsVersion();
        return &group->GetValues();
    }
    record = GetValueLabelRecord(view, true);
    if (record == nullptr)
        return nullptr;
    record->index = m_statisticsVersion;
    return &record->values->values;
}

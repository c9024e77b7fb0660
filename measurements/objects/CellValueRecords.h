#pragma once
// The values a region measurement (a box or a density area) keeps per view cell. While a segment
// shows a thick slab, each of its cells shows the statistics of its own slab: the segment keeps one
// record per cell and measurement (a version, the values and the label box), and the measurement's
// own values carry a statistics version that moves on with every recomputation, so that every
// record goes stale at once and is computed again when its cell is next drawn.
#include "measurements/MeasurementValues.h"

#include <cstdint>

class CBaseView;
class CMeasurement;
class CMeasurementText;
struct MeasurementCellState;

namespace measurements {

// One more recomputation of the own values. -1 is the mark of a stale record, so the version
// skips it (and wraps in unsigned arithmetic).
void IncrementStatisticsVersion(std::int32_t& version);
// The view's segment shows a slab thicker than its series' thinnest, whatever the measurement's
// transversal binding.
bool IsThickSlabShown(CBaseView* view);
// The view cell's record for the measurement, its values made when missing; a record another
// measurement filled at this address is taken as new. Null without a segment cell; with `create`
// false, null when the cell has no record yet.
MeasurementCellState* GetCellValueRecord(CMeasurement& measurement, CBaseView* view, bool create,
                                         std::int32_t statisticsVersion);
// The values of the cell's record; null without one and while it is stale.
MeasurementValueMap* GetCurrentCellValues(CMeasurement& measurement, CBaseView* view, std::int32_t statisticsVersion);
// Whether the label is the cell record's and the record is current.
bool IsCellValueLabelCurrent(CMeasurement& measurement, CBaseView* view, const CMeasurementText* label,
                             std::int32_t statisticsVersion);
// A measurement shows a value label per cell on a thick slab, unless it lies on a cross-section of
// a curved reformation.
bool HasCellValueLabel(const CMeasurement& measurement, CBaseView* view);
// The map a statistics computation writes: group 0's with `force` (the version moves on), else the
// view cell's record's (created, its version set). Null when there is neither.
MeasurementValueMap* GetStatisticsTarget(CMeasurement& measurement, CBaseView* view, bool force,
                                         std::int32_t& statisticsVersion, MeasurementCellState*& record);

}

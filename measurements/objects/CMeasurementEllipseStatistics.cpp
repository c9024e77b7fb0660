// The ellipse's values for a view: its area and perimeter from its corners, and the minimum,
// maximum, mean and deviation of the stored pixels inside it, converted into the values the view
// shows and written as it writes them.
#include "measurements/objects/CMeasurementEllipse.h"

#include "measurements/objects/BoxValueUpdate.h"
#include "measurements/objects/EllipseStatistics.h"

bool CMeasurementEllipse::ComputeStatistics(const measurements::PixelStatisticsFrame& frame, CBaseView* view,
                                            bool force, std::int32_t flags)
{
    return measurements::ComputeBoxValues(
        *this, frame, view, force, flags,
        [&](MeasurementCellState*& record) { return GetStatisticsTarget(view, force, record); },
        measurements::ComputeEllipseStatistics);
}

// The rectangle's values for a view: its area and perimeter from its corners and the minimum,
// maximum, mean and deviation of the stored pixels it covers, converted into the values the view
// shows; and the short text of its area.
#include "measurements/objects/CMeasurementRectangle.h"

#include "measurements/objects/BoxExtent.h"
#include "measurements/objects/BoxValueUpdate.h"
#include "measurements/objects/CMeasurementPointGroup.h"
#include "measurements/objects/MeasurementHitFlags.h"
#include "measurements/objects/RectangleStatistics.h"
#include "measurements/objects/RegionValueTexts.h"

#include <cmath>

bool CMeasurementRectangle::GetValueText(std::wstring& text, std::int32_t, std::int32_t flags)
{
    const CMeasurementPointGroup* group = GetGroup(0);
    if (group == nullptr || group->GetPointCount() < 2)
        return false;
    // While the rectangle is being drawn its text stays what it was.
    if ((flags & measurements::kHitCreating) != 0)
        return true;
    if (measurements::GetAreaTextWithoutCounting(*this, flags, text))
        return true;

    const measurements::BoxExtent extent = measurements::GetStoredBoxExtent(*this);
    const double area = std::fabs(extent.y * extent.x);
    if (area == 0.0 || !std::isfinite(area)) {
        text = L"???";
        return true;
    }
    text = measurements::FormatAreaText(area, measurements::SquareUnitOf(extent.inCentimetres ? L"cm" : L"px"));
    return true;
}

bool CMeasurementRectangle::ComputeStatistics(const measurements::PixelStatisticsFrame& frame, CBaseView* view,
                                              bool force, std::int32_t flags)
{
    return measurements::ComputeBoxValues(
        *this, frame, view, force, flags,
        [&](MeasurementCellState*& record) { return GetStatisticsTarget(view, force, record); },
        measurements::ComputeRectangleStatistics);
}

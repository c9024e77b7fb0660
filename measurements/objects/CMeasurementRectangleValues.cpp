// The rectangle's values for a view: its area and perimeter from its corners and the minimum,
// maximum, mean and deviation of the stored pixels it covers, converted into the values the view
// shows; and the short text of its area.
#include "measurements/objects/CMeasurementRectangle.h"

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

bool CMeasurementRectangle::ComputeStatistics(const void* pixels, std::int32_t pixelFormat, std::int32_t rowLength,
                                              std::int32_t frameWidth, std::int32_t frameHeight, CBaseView* view,
                                              bool force, std::int32_t flags)
{
    const measurements::PixelStatisticsFrame frame{pixels, pixelFormat, rowLength, frameWidth, frameHeight};
    return measurements::ComputeBoxValues(
        *this, frame, view, force, flags,
        [&](MeasurementCellState*& record) { return GetStatisticsTarget(view, force, record); },
        [](const measurements::PixelStatisticsFrame& lent, zolib::Point2 corner1, zolib::Point2 corner2,
           std::int32_t width, std::int32_t height, double spacingX, double spacingY) {
            measurements::RectangleStatistics out{};
            measurements::ComputeRectangleStatistics(lent, corner1, corner2, width, height, spacingX, spacingY, out);
            return measurements::BoxMeasures{out.area,    out.perimeter, out.minimum,
                                             out.maximum, out.mean,      out.deviation};
        });
}

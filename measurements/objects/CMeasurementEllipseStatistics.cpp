// The ellipse's values for a view: its area and perimeter from its corners, and the minimum,
// maximum, mean and deviation of the stored pixels inside it, converted into the values the view
// shows and written as it writes them.
#include "measurements/objects/CMeasurementEllipse.h"

#include "measurements/objects/BoxValueUpdate.h"
#include "measurements/objects/EllipseStatistics.h"

bool CMeasurementEllipse::ComputeStatistics(const void* pixels, std::int32_t pixelFormat, std::int32_t rowLength,
                                            std::int32_t frameWidth, std::int32_t frameHeight, CBaseView* view,
                                            bool force, std::int32_t flags)
{
    const measurements::PixelStatisticsFrame frame{pixels, pixelFormat, rowLength, frameWidth, frameHeight};
    return measurements::ComputeBoxValues(
        *this, frame, view, force, flags,
        [&](MeasurementCellState*& record) { return GetStatisticsTarget(view, force, record); },
        [](const measurements::PixelStatisticsFrame& lent, zolib::Point2 corner1, zolib::Point2 corner2,
           std::int32_t width, std::int32_t height, double spacingX, double spacingY) {
            measurements::EllipseStatistics out{};
            measurements::ComputeEllipseStatistics(lent, corner1, corner2, width, height, spacingX, spacingY, out);
            return measurements::BoxMeasures{out.area,    out.perimeter, out.minimum,
                                             out.maximum, out.mean,      out.deviation};
        });
}

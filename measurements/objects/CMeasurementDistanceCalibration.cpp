// The calibration of the pixel size by a distance of known length: the line's extent in pixels of
// the view's image and the pixel size that makes it the length the user gives.
#include "measurements/objects/CMeasurementDistance.h"

#include "measurements/objects/LabelViewQueries.h"
#include "objectmodel/Image.h"

#include <cmath>

namespace {

// The two ends' offsets in pixels of the view's image.
struct CalibrationExtent {
    double dx = 0;
    double dy = 0;
};

// The columns, rows and pixel size of what the view shows: the shown image's own, else those the
// measurement knows for its first group.
struct CalibrationImageSize {
    std::int32_t columns = 0;
    std::int32_t rows = 0;
    double spacingX = 0;
    double spacingY = 0;
};

bool IsPositiveCalibrationValue(double value)
{
    return std::isfinite(value) && value > 0;
}

bool GetCalibrationImageSize(const CMeasurement& measurement, CBaseView* view, CalibrationImageSize& size)
{
    if (const utility::intrusive_ptr<odm::Image> image = LabelView::GetShownImage(view)) {
        size = CalibrationImageSize{image->GetColumns(), image->GetRows(), image->GetHorizontalSpacing(),
                                    image->GetVerticalSpacing()};
        if (size.columns > 0 && size.rows > 0)
            return true;
    }
    return measurement.GetImageSize(view, 0, size.columns, size.rows, size.spacingX, size.spacingY) &&
           size.columns > 0 && size.rows > 0;
}

bool GetCalibrationExtent(CMeasurement& measurement, CBaseView* view, std::int32_t flags,
                          const CalibrationImageSize& size, CalibrationExtent& extent)
{
    if (measurement.GetGroupCount() < 2)
        return false;
    zolib::Point3 first;
    zolib::Point3 second;
    if (!measurement.GetPoint(0, 0, view, first, flags) || !measurement.GetPoint(0, 1, view, second, flags))
        return false;
    extent.dx = std::fabs(second.x - first.x) * size.columns;
    extent.dy = std::fabs(second.y - first.y) * size.rows;
    return std::isfinite(extent.dx) && std::isfinite(extent.dy);
}

}

double CMeasurementDistance::GetCalibrationLength(CBaseView* view, std::int32_t flags)
{
    CalibrationImageSize size;
    CalibrationExtent extent;
    if (!GetCalibrationImageSize(*this, view, size) || !GetCalibrationExtent(*this, view, flags, size, extent))
        return 0.0;
    // Without an own calibration the length is in pixels.
    double ownX = 1;
    double ownY = 1;
    GetOwnCalibration(ownX, ownY);
    return std::hypot(extent.dy * ownY, extent.dx * ownX);
}

void CMeasurementDistance::OnCalibrationChanged(double length, CBaseView* view, std::int32_t flags)
{
    // A length that is no positive number, or a line of no extent, would give a pixel size of
    // infinity or none: the calibration is refused and every pixel size stays as it was.
    if (!IsPositiveCalibrationValue(length))
        return;
    CalibrationImageSize size;
    CalibrationExtent extent;
    if (!GetCalibrationImageSize(*this, view, size) || !GetCalibrationExtent(*this, view, flags, size, extent) ||
        std::hypot(extent.dx, extent.dy) == 0)
        return;
    double currentX = 0;
    double currentY = 0;
    if (!GetOwnCalibration(currentX, currentY)) {
        currentX = size.spacingX;
        currentY = size.spacingY;
        if (currentX == 0 || currentY == 0)
            GetPixelSpacing(0, currentX, currentY);
    }
    double newX = 0;
    double newY = 0;
    if (IsPositiveCalibrationValue(currentX * currentY)) {
        // The ratio of width to height holds; an axis the line does not extend along takes its size
        // from the other through it.
        const double scale = length / std::hypot(extent.dx * currentX, extent.dy * currentY);
        newX = scale * std::fabs(currentX);
        newY = scale * std::fabs(currentY);
    } else {
        newX = length / std::hypot(extent.dx, extent.dy);
        newY = newX;
    }
    if (!IsPositiveCalibrationValue(newX) || !IsPositiveCalibrationValue(newY))
        return;
    SetOwnCalibration(newX, newY, view, flags);
}

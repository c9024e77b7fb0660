// The ellipse's values for a view: its area and perimeter from its corners, and the minimum,
// maximum, mean and deviation of the stored pixels inside it, converted into the values the view
// shows and written as it writes them.
#include "measurements/objects/CMeasurementEllipse.h"

#include "measurements/objects/CMeasurementText.h"
#include "measurements/objects/EllipseStatistics.h"
#include "measurements/objects/RegionValueTexts.h"
#include "workspace/segments/MeasurementCellState.h"

#include <cmath>

namespace {

// A corner read back from another installation's item may be no number.
bool IsFinitePoint(const zolib::Point3& point)
{
    return std::isfinite(point.x) && std::isfinite(point.y);
}

void RemoveEllipseValues(MeasurementValueMap& values)
{
    for (std::int32_t key = CMeasurement2DRectangle::kAreaKey; key <= CMeasurement2DRectangle::kDeviationKey; ++key)
        values.erase(key);
}
}

bool CMeasurementEllipse::ComputeStatistics(const void* pixels, std::int32_t pixelFormat, std::int32_t rowLength,
                                            std::int32_t frameWidth, std::int32_t frameHeight, CBaseView* view,
                                            bool force, std::int32_t flags)
{
    if (GetGroupCount() == 0)
        return false;
    // Choosing the target marks a cell's record current, so everything that can fail without
    // storing anything is read first.
    MeasurementCellState* record = nullptr;
    zolib::Point3 first;
    zolib::Point3 second;
    if (!GetPointByIndex(0, view, first, flags) || !GetPointByIndex(1, view, second, flags) || !IsFinitePoint(first) ||
        !IsFinitePoint(second)) {
        if (MeasurementValueMap* target = GetStatisticsTarget(view, force, record))
            RemoveEllipseValues(*target);
        return false;
    }
    std::int32_t width = 0;
    std::int32_t height = 0;
    double spacingX = 0;
    double spacingY = 0;
    if (!GetImageSize(view, 0, width, height, spacingX, spacingY))
        return false;
    MeasurementValueMap* target = GetStatisticsTarget(view, force, record);
    if (target == nullptr)
        return false;

    measurements::PixelStatisticsFrame frame;
    frame.pixels = pixels;
    frame.pixelFormat = pixelFormat;
    frame.rowLength = rowLength;
    frame.frameWidth = frameWidth;
    frame.frameHeight = frameHeight;
    zolib::Point2 corner1{first.x, first.y};
    zolib::Point2 corner2{second.x, second.y};
    measurements::EllipseStatistics statistics{};
    measurements::ComputeEllipseStatistics(frame, corner1, corner2, width, height, spacingX, spacingY, statistics);

    const bool inPixels = GetLengthUnit(view, L"cm") == L"px";
    SetMeasurementValue(*target, kPerimeterKey, statistics.perimeter, nullptr, inPixels ? "px" : "cm");
    SetMeasurementValue(*target, kAreaKey, statistics.area, nullptr, inPixels ? "px" : "cm2");
    if (pixels == nullptr) {
        statistics.minimum = kMissingMeasurementValue;
        statistics.maximum = kMissingMeasurementValue;
        statistics.mean = kMissingMeasurementValue;
        statistics.deviation = kMissingMeasurementValue;
    }

    measurements::StoreRegionPixelValues(
        *this, *target, view, force,
        measurements::RegionPixelValues{statistics.minimum, statistics.maximum, statistics.mean, statistics.deviation});

    // The record lies in the segment's storage, which the subscribers may reach while they run:
    // its label takes its text before they are told.
    if (record != nullptr && record->label != nullptr)
        record->label->SetText(BuildValueLabel(view, *target, flags));
    // The subscribers hold the measurement while they are told; one that no owner holds yet (being
    // built, or a plain object of its caller) would be deleted when they let go, so only owned ones
    // are announced.
    if (use_count() > 0)
        MeasurementPixelValuesChanged.Emit(utility::intrusive_ptr<CMeasurement>(this), view);
    return pixels != nullptr;
}

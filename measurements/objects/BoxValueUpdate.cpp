#include "measurements/objects/BoxValueUpdate.h"

#include "measurements/objects/CMeasurement2DRectangle.h"
#include "measurements/objects/CMeasurementText.h"
#include "measurements/objects/RegionValueTexts.h"
#include "workspace/segments/MeasurementCellState.h"

#include <cmath>

namespace measurements {
namespace {

// A corner read back from another installation's item may be no number.
bool IsFinitePoint(const zolib::Point3& point)
{
    return std::isfinite(point.x) && std::isfinite(point.y);
}

void RemoveBoxValues(MeasurementValueMap& values)
{
    for (std::int32_t key = CMeasurement2DRectangle::kAreaKey; key <= CMeasurement2DRectangle::kDeviationKey; ++key)
        values.erase(key);
}
}

bool ComputeBoxValues(CMeasurement2DRectangle& box, const PixelStatisticsFrame& frame, CBaseView* view, bool force,
                      std::int32_t flags, const BoxValueTarget& chooseTarget, BoxMeasuring measure)
{
    if (box.GetGroupCount() == 0)
        return false;
    // Choosing the target marks a cell's record current, so everything that can fail without
    // storing anything is read first.
    MeasurementCellState* record = nullptr;
    zolib::Point3 first;
    zolib::Point3 second;
    if (!box.GetPointByIndex(0, view, first, flags) || !box.GetPointByIndex(1, view, second, flags) ||
        !IsFinitePoint(first) || !IsFinitePoint(second)) {
        if (MeasurementValueMap* target = chooseTarget(record))
            RemoveBoxValues(*target);
        return false;
    }
    std::int32_t width = 0;
    std::int32_t height = 0;
    double spacingX = 0;
    double spacingY = 0;
    if (!box.GetImageSize(view, 0, width, height, spacingX, spacingY))
        return false;
    MeasurementValueMap* target = chooseTarget(record);
    if (target == nullptr)
        return false;

    zolib::Point2 corner1{first.x, first.y};
    zolib::Point2 corner2{second.x, second.y};
    BoxMeasures measures{};
    measure(frame, corner1, corner2, width, height, spacingX, spacingY, measures);
    const bool inPixels = box.GetLengthUnit(view, L"cm") == L"px";
    SetMeasurementValue(*target, CMeasurement2DRectangle::kPerimeterKey, measures.perimeter, nullptr,
                        inPixels ? "px" : "cm");
    SetMeasurementValue(*target, CMeasurement2DRectangle::kAreaKey, measures.area, nullptr, inPixels ? "px" : "cm2");
    StoreRegionPixelValues(box, *target, view, force,
                           RegionPixelValues{measures.minimum, measures.maximum, measures.mean, measures.deviation});

    // The record lies in the segment's storage, which the subscribers may reach while they run:
    // its label takes its text before they are told.
    if (record != nullptr && record->label != nullptr)
        record->label->SetText(box.BuildValueLabel(view, *target, flags));
    // The subscribers hold the measurement while they are told; one that no owner holds yet (being
    // built, or a plain object of its caller) would be deleted when they let go, so only owned ones
    // are announced.
    if (box.use_count() > 0)
        box.MeasurementPixelValuesChanged.Emit(utility::intrusive_ptr<CMeasurement>(&box), view);
    return frame.pixels != nullptr;
}
}

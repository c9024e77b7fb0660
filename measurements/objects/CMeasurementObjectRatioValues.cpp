// The object ratio's values for a view: the statistics of each region over the frame's pixels (the
// rectangle's or the ellipse's own), the pixel values as the view shows them, and A's over B's as
// ratios in "%"; and the label text of those ratios.
#include "measurements/objects/CMeasurementObjectRatio.h"

#include "measurements/objects/CMeasurementSettings.h"
#include "measurements/objects/CMeasurementText.h"
#include "measurements/objects/EllipseStatistics.h"
#include "measurements/objects/RectangleStatistics.h"
#include "measurements/objects/RegionRatio.h"
#include "measurements/objects/RegionValueTexts.h"
#include "objectmodel/SuvConverter.h"
#include "platform/resources/ResourceIdentifiers.h"
#include "views/drawers/ResourceText.h"
#include "workspace/segments/MeasurementCellState.h"

#include <array>
#include <cmath>
#include <iterator>
#include <optional>

namespace {

using measurements::kRegionAreaKey;
using measurements::kRegionDeviationKey;
using measurements::kRegionMaximumKey;
using measurements::kRegionMeanKey;
using measurements::kRegionMinimumKey;
using measurements::kRegionPerimeterKey;

// The unit key of "%".
constexpr char kPercentUnit[] = "PCNT";
constexpr wchar_t kUnknownRatioText[] = L"??? %";

// The label's lines: the key, its value switch and its text. The area and the perimeter take the
// percentage as a number and "%" as the unit; a pixel value takes the written percentage.
struct RatioLine {
    std::int32_t key;
    std::int32_t shown;
    UINT format;
    bool written;
};

constexpr RatioLine kRatioLines[] = {
    {kRegionAreaKey, CMeasurementSettings::kShowSize, IDS_MEASAREA_AREA_X, false},
    {kRegionPerimeterKey, CMeasurementSettings::kShowPerimeter, IDS_MEASAREA_PER_X, false},
    {kRegionMinimumKey, CMeasurementSettings::kShowMin, IDS_MEASAREA_MIN_VAL_X, true},
    {kRegionMaximumKey, CMeasurementSettings::kShowMax, IDS_MEASAREA_MAX_VAL_X, true},
    {kRegionMeanKey, CMeasurementSettings::kShowMean, IDS_MEASAREA_MEAN_VAL_X, true},
    {kRegionDeviationKey, CMeasurementSettings::kShowDev, IDS_MEASAREA_STD_DEV_X, true},
};

std::optional<double> KnownRatio(const MeasurementValueMap& values, std::int32_t key)
{
    const double ratio = GetMeasurementValue(values, key);
    if (ratio == kMissingMeasurementValue || !std::isfinite(ratio))
        return std::nullopt;
    return ratio;
}

std::wstring WritePercent(double ratio)
{
    wchar_t text[352];
    const int length = std::swprintf(text, std::size(text), L"%5.2lf %%", 100 * ratio);
    return std::wstring(text, length > 0 ? static_cast<std::size_t>(length) : 0);
}

std::wstring RatioLineText(const RatioLine& line, const MeasurementValueMap& values)
{
    const std::optional<double> ratio = KnownRatio(values, line.key);
    if (line.written)
        return views::resourcetext::Format(line.format,
                                           {ratio ? WritePercent(*ratio) : std::wstring(kUnknownRatioText)});
    if (ratio)
        return views::resourcetext::Format(line.format, {100 * *ratio, L"%"});
    return measurements::FormatUnknownRatio(views::resourcetext::LoadString(line.format));
}

double StatisticOf(const measurements::BoxMeasures& measures, std::int32_t key)
{
    return key == kRegionAreaKey ? measures.area : measures.perimeter;
}

void RemoveRatios(MeasurementValueMap& values)
{
    for (std::int32_t key = kRegionAreaKey; key <= kRegionDeviationKey; ++key)
        values.erase(key);
}

}

bool CMeasurementObjectRatio::MeasureRegion(const measurements::PixelStatisticsFrame& frame, CBaseView* view,
                                            std::int32_t region, const zolib::Point3& first,
                                            const zolib::Point3& second, measurements::BoxMeasures& out)
{
    std::int32_t width = 0;
    std::int32_t height = 0;
    double spacingX = 0;
    double spacingY = 0;
    // The region's size comes from its own group's image, whatever frame the view lends.
    if (!GetImageSize(view, region, width, height, spacingX, spacingY))
        return false;
    zolib::Point2 corner1{first.x, first.y};
    zolib::Point2 corner2{second.x, second.y};
    if (IsEllipseRatio())
        measurements::ComputeEllipseStatistics(frame, corner1, corner2, width, height, spacingX, spacingY, out);
    else
        measurements::ComputeRectangleStatistics(frame, corner1, corner2, width, height, spacingX, spacingY, out);
    return true;
}

bool CMeasurementObjectRatio::ComputeStatistics(const measurements::PixelStatisticsFrame& frame, CBaseView* view,
                                                bool force, std::int32_t flags)
{
    if (GetGroupCount() == 0)
        return false;
    MeasurementCellState* record = nullptr;
    // A's corners, then B's.
    std::array<zolib::Point3, 4> corners;
    bool placed = HasBothRegions();
    for (std::int32_t index = 0; placed && index < 4; ++index) {
        zolib::Point3& corner = corners[static_cast<std::size_t>(index)];
        placed = GetPointByIndex(index, view, corner, flags) && std::isfinite(corner.x) && std::isfinite(corner.y);
    }
    if (!placed) {
        if (MeasurementValueMap* target = GetStatisticsTarget(view, force, record))
            RemoveRatios(*target);
        return false;
    }
    // Choosing the target marks a cell's record current, so what can fail without storing anything
    // is done first.
    measurements::BoxMeasures regions[2]{};
    if (!MeasureRegion(frame, view, 0, corners[0], corners[1], regions[0]) ||
        !MeasureRegion(frame, view, 1, corners[2], corners[3], regions[1]))
        return false;
    MeasurementValueMap* target = GetStatisticsTarget(view, force, record);
    if (target == nullptr)
        return false;

    // The pixel values as the view shows them, the deviations as differences.
    MeasurementValueMap shown[2];
    for (int region = 0; region < 2; ++region) {
        const measurements::BoxMeasures& measures = regions[region];
        measurements::StoreRegionPixelValues(
            *this, shown[region], view, force,
            measurements::RegionPixelValues{measures.minimum, measures.maximum, measures.mean, measures.deviation});
    }
    // A copy: the SUV factor is worked out on first use.
    const odm::SuvConverter* viewUnits = GetValueConverter(view);
    std::optional<odm::SuvConverter> units;
    if (viewUnits != nullptr)
        units = *viewUnits;
    for (std::int32_t key = kRegionAreaKey; key <= kRegionDeviationKey; ++key) {
        // Areas and perimeters are in one unit for both regions, which lie on one image.
        const bool geometric = key == kRegionAreaKey || key == kRegionPerimeterKey;
        const double a = geometric ? StatisticOf(regions[0], key) : GetMeasurementValue(shown[0], key);
        const double b = geometric ? StatisticOf(regions[1], key) : GetMeasurementValue(shown[1], key);
        const double ratio = measurements::ComputeRegionRatio(key, a, b, units ? &*units : nullptr);
        if (ratio == kMissingMeasurementValue) {
            target->erase(key);
            continue;
        }
        SetMeasurementValue(*target, key, ratio, WritePercent(ratio).c_str(), kPercentUnit);
    }
    if (record != nullptr && record->label != nullptr)
        record->label->SetText(BuildValueLabel(view, *target, flags));
    return frame.pixels != nullptr;
}

std::wstring CMeasurementObjectRatio::BuildValueLabel(CBaseView* view, const MeasurementValueMap& values,
                                                      std::int32_t /*flags*/)
{
    if (GetVisiblePoints(view, 0) < 1)
        return {};
    std::wstring text = L"A\n";
    for (const RatioLine& line : kRatioLines) {
        if (IsValueShown(line.shown))
            text += RatioLineText(line, values);
    }
    return measurements::TrimWhiteSpace(text);
}

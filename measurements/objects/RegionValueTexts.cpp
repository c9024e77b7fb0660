/*
 * Region statistics become entries in a measurement's value map, and those entries become the text
 * of its label. StoreRegionPixelValues converts the four stored pixel statistics, then writes each
 * with its text and unit into the target map. BuildRegionValueLabel computes no statistic itself:
 * it reads the map it is given, so the values have to be stored before the label is built. The
 * remaining functions trim text, form area units and texts, and map a point to image coordinates.
 */
#include "measurements/objects/RegionValueTexts.h"

#include "measurements/MeasurementNeighbours.h"
#include "measurements/MeasurementValueTexts.h"
#include "measurements/objects/CMeasurement.h"
#include "measurements/objects/CMeasurementSettings.h"
#include "measurements/objects/CMeasurementPointGroup.h"
#include "measurements/objects/CellValueRecords.h"
#include "measurements/objects/MeasurementHitFlags.h"
#include "measurements/objects/RegionValueKeys.h"
#include "objectmodel/Image.h"
#include "objectmodel/ImagePlaneGeometry.h"
#include "objectmodel/SuvConverter.h"
#include "platform/resources/ResourceIdentifiers.h"
#include "views/base/CBaseView.h"
#include "views/drawers/ResourceText.h"
#include "views/image/CImageView.h"

#include <cstdint>
#include <cwchar>
#include <cwctype>
#include <iterator>
#include <string>

namespace measurements {

namespace {

// How the stored pixel values become shown values: converted from their stored form and written
// with two decimals, fixed for the derived values (mean and deviation). With an image, through
// that image's own rescale (a slab cell's own slice, which the slab's rescale does not describe);
// else through the view's (the slab's while it shows one), where views that show no image values
// keep the stored ones.
class PixelValueWriter {
public:
    PixelValueWriter(const odm::Image* image, CBaseView* view)
        : m_image(image), m_view(view), m_imageView(dynamic_cast<CImageView*>(view))
    {
    }
    // `difference`: a deviation, which carries the slope only.
    double Convert(double stored, bool difference) const
    {
        // With a slope of 2 and an intercept of -1000, a stored mean of 500 becomes 0, while a
        // deviation of 10 becomes 20 and not -980.
        if (m_image != nullptr)
            return m_image->RescaleValue(stored, true, !difference);
        return m_imageView != nullptr ? m_imageView->RescaleValue(stored, true, !difference) : stored;
    }
    std::wstring Write(double value, bool derived) const
    {
        if (m_image == nullptr && m_view != nullptr)
            return m_view->FormatPixelValue(value, false, 2, derived, false);
        return FormatPixelValue(value, false, 2, derived, m_image);
    }

private:
    // All three pointers are borrowed, so a writer must not outlive the image or the view it was
    // given.
    const odm::Image* m_image;
    CBaseView* m_view;
    // The same object as m_view, or null when that is null or no image view; Convert then returns
    // the stored value unchanged.
    CImageView* m_imageView;
};

void StorePixelValue(MeasurementValueMap& values, std::int32_t key, double stored, bool difference, bool derived,
                     const PixelValueWriter& writer, const std::string& unit)
{
    // Tested before the conversion, since a rescale would turn the missing marker into an ordinary
    // number. The exact comparison holds because the statistics assign this very constant.
    if (stored == kMissingMeasurementValue) {
        SetMeasurementValue(values, key, kMissingMeasurementValue, nullptr, nullptr);
        return;
    }
    const double value = writer.Convert(stored, difference);
    const std::wstring text = writer.Write(value, derived);
    SetMeasurementValue(values, key, value, text.c_str(), unit.empty() ? nullptr : unit.c_str());
}

// The value lines of the pixel statistics: the key, its switch and its two texts.
struct PixelValueLine {
    std::int32_t key;
    std::int32_t shown;
    UINT format;
    UINT missing;
};

// The order here is the order of the lines in the label.
constexpr PixelValueLine kPixelValueLines[] = {
    {kRegionMinimumKey, CMeasurementSettings::kShowMin, IDS_MEASAREA_MIN_VAL_X, IDS_MEAS_MIN_VAL_HEE},
    {kRegionMaximumKey, CMeasurementSettings::kShowMax, IDS_MEASAREA_MAX_VAL_X, IDS_MEAS_MAX_VAL_HEE},
    {kRegionMeanKey, CMeasurementSettings::kShowMean, IDS_MEASAREA_MEAN_VAL_X, IDS_MEAS_MEAN_VAL_HEE},
    {kRegionDeviationKey, CMeasurementSettings::kShowDev, IDS_MEASAREA_STD_DEV_X, IDS_MEAS_STD_DEV_HEE},
};
}

void StoreRegionPixelValues(CMeasurement& measurement, MeasurementValueMap& target, CBaseView* view, bool force,
                            const RegionPixelValues& values)
{
    const odm::SuvConverter* converter = measurement.GetValueConverter(view);
    const std::string unit = converter != nullptr ? converter->GetUnitCode() : std::string();
    // A slab cell's forced update measured the slice itself, whose values the slab's rescale
    // does not describe. A measurement bound to a cross-section read that view's own pixels.
    const utility::intrusive_ptr<odm::Image> image = measurement.GetGroupImage(0);
    const bool ownSlice = force && measurement.GetTransversalId() == 0 && dynamic_cast<CImageView*>(view) != nullptr &&
                          IsThickSlabShown(view) && image;
    // The writer gets a bare pointer; the local `image` holds the reference that covers the four
    // calls below.
    const PixelValueWriter writer(ownSlice ? image.get() : nullptr, view);
    StorePixelValue(target, kRegionMaximumKey, values.maximum, false, false, writer, unit);
    StorePixelValue(target, kRegionMinimumKey, values.minimum, false, false, writer, unit);
    StorePixelValue(target, kRegionMeanKey, values.mean, false, true, writer, unit);
    StorePixelValue(target, kRegionDeviationKey, values.deviation, true, true, writer, unit);
}

std::wstring BuildRegionValueLabel(CMeasurement& measurement, CBaseView* view, const MeasurementValueMap& values)
{
    if (measurement.GetVisiblePoints(view, 0) < 1)
        return {};
    const std::wstring unit = measurement.GetLengthUnit(view, L"cm");
    std::wstring text;
    if (measurement.IsValueShown(CMeasurementSettings::kShowSize)) {
        const double area = GetMeasurementValue(values, kRegionAreaKey);
        const std::wstring areaUnit = SquareUnitOf(unit);
        // Zero, a negative value and NaN all fail this test and give the fixed text without a
        // number.
        text += area > 0 ? views::resourcetext::Format(IDS_MEASAREA_AREA_X, {area, areaUnit})
                         : views::resourcetext::LoadString(IDS_MEASAREA_AREA_HEE);
    }
    if (measurement.IsValueShown(CMeasurementSettings::kShowPerimeter)) {
        const double perimeter = GetMeasurementValue(values, kRegionPerimeterKey);
        text += perimeter > 0 ? views::resourcetext::Format(IDS_MEASAREA_PER_X, {perimeter, unit})
                              : views::resourcetext::LoadString(IDS_MEASAREA_PER_HEE);
    }
    const odm::SuvConverter* converter = measurement.GetValueConverter(view);
    for (const PixelValueLine& line : kPixelValueLines) {
        if (!measurement.IsValueShown(line.shown))
            continue;
        std::wstring entry;
        FormatValueEntry(values, entry, converter, line.format, line.missing, line.key);
        text += entry;
    }
    // No separator is added between the pieces above, so what divides them comes from the texts
    // themselves. Trimming removes white space at the two ends and leaves the inner breaks alone.
    return TrimWhiteSpace(text);
}

// Text of white space alone gives an empty string: the first loop runs up to `last`, and the
// second then has nothing to do.
std::wstring TrimWhiteSpace(const std::wstring& text)
{
    std::size_t first = 0;
    std::size_t last = text.size();
    while (first < last && std::iswspace(text[first]) != 0)
        ++first;
    while (last > first && std::iswspace(text[last - 1]) != 0)
        --last;
    return text.substr(first, last - first);
}

std::wstring SquareUnitOf(const std::wstring& lengthUnit)
{
    return lengthUnit == L"px" ? lengthUnit : lengthUnit + L"\u00B2";
}

std::wstring FormatAreaText(double area, const std::wstring& unit)
{
    // The largest finite area takes 312 characters with its two decimals; the space and the
    // terminator leave 38 for the unit.
    wchar_t text[352];
    const int length = std::swprintf(text, std::size(text), L"%.2lf %ls", area, unit.c_str());
    // swprintf returns a negative number when the text does not fit, which gives an empty string
    // here.
    return std::wstring(text, length > 0 ? static_cast<std::size_t>(length) : 0);
}

// True means `text` holds the answer, taken from the value already in the map; false leaves `text`
// untouched.
bool GetAreaTextWithoutCounting(const CMeasurement& measurement, std::int32_t flags, std::wstring& text)
{
    // During creation the answer is an empty text, whatever area is stored.
    if ((flags & kHitCreating) != 0) {
        text.clear();
        return true;
    }
    const CMeasurementPointGroup* group = measurement.GetGroup(0);
    if (group == nullptr)
        return false;
    const double area = GetMeasurementValue(group->GetValues(), kRegionAreaKey);
    // Written as a negation so that NaN is turned down as well.
    if (!(area > 0))
        return false;
    text = FormatAreaText(area, SquareUnitOf(measurement.GetLengthUnit(nullptr, L"cm")));
    return true;
}

zolib::Point2 NormalisedPoint(const ImagePlaneGeometry* geometry, const zolib::Point3& point)
{
    // Without a valid geometry the point's own x and y are returned and z is dropped, so the
    // result is in image coordinates only if the input already was.
    if (geometry != nullptr && geometry->IsValid())
        return geometry->PatientToImage(point);
    return zolib::Point2{point.x, point.y};
}
}

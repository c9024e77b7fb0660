#include "measurements/MeasurementValueTexts.h"

#include "objectmodel/Image.h"
#include "objectmodel/SuvConverter.h"
#include "views/drawers/ResourceText.h"
#include "views/menus/ValueFormatting.h"

#include <algorithm>
#include <cmath>
#include <cwchar>

namespace {

// Wide enough for the largest double in fixed notation with two decimals.
constexpr std::size_t kDecimalTextSize = 328;

std::wstring FormatDecimals(int decimals, double value)
{
    wchar_t shown[kDecimalTextSize];
    const int length = std::swprintf(shown, std::size(shown), L"%.*lf", decimals, value);
    return std::wstring(shown, length > 0 ? static_cast<std::size_t>(length) : 0);
}

// The value rounded to a multiple of 1 / scale, halves away from zero. A negative value keeps its
// sign even where it rounds to 0; 0 itself (of either sign) is positive.
double RoundHalfAwayFromZero(double value, double scale)
{
    const double rounded = std::floor(std::fabs(value) * scale + 0.5) / scale;
    return value < 0 ? -rounded : rounded;
}

// The unit the converter shows values in; empty when it shows none.
std::wstring ShownUnitText(odm::SuvConverter& converter)
{
    converter.Evaluate();
    return converter.GetChosenUnit().text;
}

}

void FormatValueEntry(const MeasurementValueMap& map, std::wstring& out, const odm::SuvConverter* converter,
                      UINT formatResource, UINT missingResource, std::int32_t key)
{
    const double value = GetMeasurementValue(map, key);
    if (value == kMissingMeasurementValue) {
        out = views::resourcetext::LoadString(missingResource);
        return;
    }
    // The views hand their converter out read-only, but it chooses its shown unit and computes
    // its SUV factor on first use: state of the image it belongs to, which is not read-only.
    auto* shown = const_cast<odm::SuvConverter*>(converter);
    std::wstring text;
    if (shown == nullptr || !shown->FormatValue(shown->ToSuv(value), text))
        text = GetMeasurementValueText(map, key).value_or(std::wstring());
    out = views::resourcetext::Format(formatResource, {text});
    out += L' ';
    if (shown != nullptr)
        out += ShownUnitText(*shown);
}

std::wstring FormatLengthValue(double value, std::wstring_view unit)
{
    // "nan mm" or "inf mm" would only put the failed computation on the label.
    if (!std::isfinite(value))
        return std::wstring();
    int decimals = 0;
    if (unit == L"mm" || unit == L"px") {
        const double magnitude = std::fabs(value);
        decimals = magnitude < 10 ? 2 : magnitude < 100 ? 1 : 0;
    } else if (unit == L"\u00B0") {
        decimals = 1;
    } else {
        return std::wstring();
    }
    // A scale of 10^decimals is exact, where a step of 0.01 or 0.1 is not.
    const double scale = decimals == 2 ? 100.0 : decimals == 1 ? 10.0 : 1.0;
    std::wstring text = FormatDecimals(decimals, RoundHalfAwayFromZero(value, scale));
    text += L' ';
    text.append(unit);
    return text;
}

std::wstring FormatPixelValue(double value, bool useStoredRange, int digits, bool fixed, const odm::Image* image)
{
    if (image == nullptr)
        return views::FormatNumberWithExponent(1.0, value, std::fabs(value), digits, fixed);
    // One stored step in modality units; an image whose pixels are not loaded answers 1. Its
    // fineness is what counts, whichever way a negative slope turns the values.
    const double slope = image->GetRescaleSlope();
    const double lowest = image->GetMinStoredValue(false);
    const double highest = image->GetMaxStoredValue(false);
    const double range = useStoredRange ? std::max(std::fabs(lowest * slope), std::fabs(highest * slope))
                                        : std::max(std::fabs(image->ToModalityValue(lowest)),
                                                   std::fabs(image->ToModalityValue(highest)));
    return views::FormatNumberWithExponent(std::fabs(slope), value, range, digits, fixed);
}

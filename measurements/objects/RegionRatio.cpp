#include "measurements/objects/RegionRatio.h"

#include "measurements/MeasurementValues.h"
#include "measurements/objects/RegionValueKeys.h"
#include "objectmodel/SuvConverter.h"
#include "views/drawers/ResourceText.h"

#include <cmath>
#include <cwchar>
#include <optional>

namespace measurements {
namespace {

bool IsValue(double value)
{
    return std::isfinite(value) && value != kMissingMeasurementValue;
}

bool HasUnit(const odm::SuvConverter& units)
{
    return units.GetRescaleTypeUnit().IsSet() || units.GetUnitsUnit().IsSet() || units.GetSuvUnit().IsSet();
}

// The values moved onto a scale where their quotient means something; false when it has none.
bool ToRatioScale(std::int32_t key, odm::SuvConverter& units, double& a, double& b)
{
    const std::int32_t shown = units.GetChosenUnit().kind;
    const bool hounsfield =
        shown == odm::SuvConverter::kHu ||
        (shown == odm::SuvConverter::kNone && units.GetRescaleTypeUnit().kind == odm::SuvConverter::kHu);
    if (hounsfield) {
        // Air is -1000: positions count from it, a spread is none and keeps its value.
        if (key != kRegionDeviationKey) {
            a += 1000.0;
            b += 1000.0;
        }
        return a >= 0.0 && b >= 0.0;
    }
    if (shown == odm::SuvConverter::kSuv) {
        // Without a factor the view shows the values as they are, and so are they compared.
        const double factor = units.GetFactor();
        if (factor == 0.0 || !std::isfinite(factor))
            return true;
        a *= factor;
        b *= factor;
    }
    return true;
}

// A conversion of a resource text: where it ends (past its letter), its letter, and whether it
// takes a '*' argument before its value.
struct Conversion {
    std::size_t end;
    wchar_t letter;
    bool starred;
};

// The conversion that starts just past a '%' at `at`, read as the resource texts read one (flags,
// a width, a precision, 'l', a letter of theirs); none when none starts there.
std::optional<Conversion> ReadConversion(std::wstring_view format, std::size_t at)
{
    std::size_t i = at;
    const auto isIn = [&](const wchar_t* set) {
        return i < format.size() && format[i] != L'\0' && std::wcschr(set, format[i]) != nullptr;
    };
    bool starred = false;
    // A width or a precision: '*', which takes an argument, or digits.
    const auto skipCount = [&] {
        if (isIn(L"*")) {
            starred = true;
            ++i;
            return;
        }
        while (isIn(L"0123456789"))
            ++i;
    };
    while (isIn(L"-+ 0#"))
        ++i;
    skipCount();
    if (isIn(L".")) {
        ++i;
        skipCount();
    }
    if (isIn(L"l"))
        ++i;
    if (!isIn(L"diuxXofFeEgGs"))
        return std::nullopt;
    return Conversion{i + 1, format[i], starred};
}

// The format with the conversion that takes the first argument made a text conversion, when it
// takes a number and nothing before it.
std::optional<std::wstring> WithNumberAsText(std::wstring_view format)
{
    for (std::size_t at = 0; at < format.size(); ++at) {
        if (format[at] != L'%')
            continue;
        if (at + 1 < format.size() && format[at + 1] == L'%') {
            ++at;
            continue;
        }
        const std::optional<Conversion> conversion = ReadConversion(format, at + 1);
        if (!conversion)
            continue;
        if (conversion->starred || std::wcschr(L"fFeEgG", conversion->letter) == nullptr)
            return std::nullopt;
        return std::wstring(format.substr(0, at)) + L"%ls" + std::wstring(format.substr(conversion->end));
    }
    return std::nullopt;
}

}

std::wstring FormatUnknownRatio(std::wstring_view format)
{
    if (const std::optional<std::wstring> asText = WithNumberAsText(format))
        return views::resourcetext::FormatText(*asText, {L"???", L"%"});
    return views::resourcetext::FormatText(format, {0.0, L"%"});
}

double ComputeRegionRatio(std::int32_t key, double a, double b, odm::SuvConverter* units)
{
    // Checked before any shift or scale, which would make a missing value pass for a number.
    if (!IsValue(a) || !IsValue(b))
        return kMissingMeasurementValue;
    const bool pixelValue = key >= kRegionMinimumKey && key <= kRegionDeviationKey;
    if (pixelValue && units != nullptr && HasUnit(*units)) {
        units->Evaluate();
        if (!ToRatioScale(key, *units, a, b) || !IsValue(a) || !IsValue(b))
            return kMissingMeasurementValue;
    }
    if (std::fabs(a - b) < 1e-6)
        return 1.0;
    if (a == 0.0 || b == 0.0)
        return kMissingMeasurementValue;
    const double ratio = a / b;
    return std::isfinite(ratio) ? ratio : kMissingMeasurementValue;
}

}

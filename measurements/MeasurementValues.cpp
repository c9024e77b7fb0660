/*
 * Keeps a measurement's value map so that "no value" means an absent key. Lookups answer a missing
 * key with kMissingMeasurementValue or an empty optional, and the two SetMeasurementValue forms
 * turn that same number back into an erased key. SetMeasurementValueWithText instead takes apart
 * the joined text that WriteValuesToSequence stores.
 */
#include "measurements/MeasurementValues.h"

#include "measurements/AnsiText.h"
#include "measurements/objects/MeasurementUnits.h"
#include "views/drawers/ResourceText.h"

#include <cwchar>

namespace {

// Wide enough for the largest double in fixed notation with two decimals.
constexpr std::size_t kNumberTextSize = 328;

}

double GetMeasurementValue(const MeasurementValueMap& map, std::int32_t key)
{
    const auto found = map.find(key);
    return found != map.end() ? found->second.value : kMissingMeasurementValue;
}

std::optional<std::wstring> GetMeasurementValueText(const MeasurementValueMap& map, std::int32_t key)
{
    const auto found = map.find(key);
    if (found == map.end())
        return std::nullopt;
    return found->second.text;
}

void SetMeasurementValue(MeasurementValueMap& map, std::int32_t key, double value, const wchar_t* text,
                         const char* unitKey)
{
    // An exact comparison: only this one number erases. A NaN compares unequal and is stored like
    // any other value.
    if (value == kMissingMeasurementValue) {
        map.erase(key);
        return;
    }
    MeasurementValueEntry& entry = map[key];
    entry.value = value;
    entry.text.assign(text != nullptr ? text : L"");
    entry.label = measurements::WidenAnsiText(FindMeasurementUnit(unitKey));
}

void SetMeasurementValue(MeasurementValueMap& map, std::int32_t key, double value, UINT textResource,
                         const char* unitKey)
{
    // Tested before the text is loaded, so removing a key needs no string resource.
    if (value == kMissingMeasurementValue) {
        map.erase(key);
        return;
    }
    const std::wstring text = views::resourcetext::LoadString(textResource);
    SetMeasurementValue(map, key, value, text.c_str(), unitKey);
}

void SetMeasurementValueWithText(MeasurementValueMap& map, std::int32_t key, double value, std::wstring_view text)
{
    MeasurementValueEntry& entry = map[key];
    entry.value = value;
    // The first backslash splits and later ones stay in the shown text: "mm\12.3 mm" gives label
    // "mm" and text "12.3 mm".
    if (const std::size_t split = text.find(L'\\'); split != std::wstring_view::npos) {
        entry.label.assign(text.substr(0, split));
        entry.text.assign(text.substr(split + 1));
        return;
    }
    // Here 3.14159 with the text "mm" is shown as " 3.14", padded to five characters.
    wchar_t shown[kNumberTextSize];
    const int length = std::swprintf(shown, std::size(shown), L"%5.2lf", value);
    entry.text.assign(shown, length > 0 ? static_cast<std::size_t>(length) : 0);
    entry.label.assign(text);
}

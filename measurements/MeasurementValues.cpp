#include "measurements/MeasurementValues.h"

#include <cwchar>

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

void SetMeasurementValueWithText(MeasurementValueMap& map, std::int32_t key, double value, std::wstring_view text)
{
    MeasurementValueEntry& entry = map[key];
    entry.value = value;
    if (const std::size_t split = text.find(L'\\'); split != std::wstring_view::npos) {
        entry.label.assign(text.substr(0, split));
        entry.text.assign(text.substr(split + 1));
        return;
    }
    // Wide enough for the largest double in fixed notation with two decimals.
    wchar_t shown[328];
    const int length = std::swprintf(shown, std::size(shown), L"%5.2lf", value);
    entry.text.assign(shown, length > 0 ? static_cast<std::size_t>(length) : 0);
    entry.label.assign(text);
}

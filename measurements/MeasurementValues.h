#pragma once
// The value map of a measurement: the numbers it shows (length, area, mean, ratio and the like),
// each with the text shown for it and the label shown before it, by value key.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

struct MeasurementValueEntry {
    double value = 0.0;
    std::wstring text;  // the number as shown
    std::wstring label; // shown before it
};

// Ordered by key. A std::map, so copying replaces the whole map (self-assignment changes
// nothing).
using MeasurementValueMap = std::map<std::int32_t, MeasurementValueEntry>;

// What a key that holds no value reads as: the most negative finite double, which callers take
// for "no value".
inline constexpr double kMissingMeasurementValue = -1.7976931348623157e308;

double GetMeasurementValue(const MeasurementValueMap& map, std::int32_t key);
// The text shown for the key's value; none for a key that holds no value.
std::optional<std::wstring> GetMeasurementValueText(const MeasurementValueMap& map, std::int32_t key);
// Stores the value under the key (an entry is made when there is none). A text of the form
// label, backslash, shown text gives both parts (the shown text may be empty); any other text is
// the label, and the value is shown as "%5.2lf" gives it.
void SetMeasurementValueWithText(MeasurementValueMap& map, std::int32_t key, double value, std::wstring_view text);

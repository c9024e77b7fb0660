#pragma once
// The value map of a measurement: the numbers it shows (length, area, mean, ratio and the like),
// each with the text shown for it and the unit it is measured in, by value key. The texts the
// labels make of them are in MeasurementValueTexts.h.
#include "platform/base/Types.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

struct MeasurementValueEntry {
    double value = 0.0;
    std::wstring text;  // the number as shown
    std::wstring label; // the unit, a UCUM code ("mm^2"; "1" for a plain number)
};

// Ordered by key. A std::map, so copying replaces the whole map (self-assignment changes
// nothing).
using MeasurementValueMap = std::map<std::int32_t, MeasurementValueEntry>;

// What a key that holds no value reads as: the most negative finite double, which callers take
// for "no value". Setting it as a value removes the key.
inline constexpr double kMissingMeasurementValue = -1.7976931348623157e308;

double GetMeasurementValue(const MeasurementValueMap& map, std::int32_t key);
// The text shown for the key's value; none for a key that holds no value.
std::optional<std::wstring> GetMeasurementValueText(const MeasurementValueMap& map, std::int32_t key);

// Stores the value and the text shown for it under the key (an entry is made when there is none),
// with the unit its unit key stands for (FindMeasurementUnit; "1" without a key). A null text
// shows nothing. The missing value removes the key instead and leaves everything else as it was.
void SetMeasurementValue(MeasurementValueMap& map, std::int32_t key, double value, const wchar_t* text,
                         const char* unitKey);
// The same with the shown text loaded from the language pack by its string identifier.
void SetMeasurementValue(MeasurementValueMap& map, std::int32_t key, double value, UINT textResource,
                         const char* unitKey);
// Stores a value read back from its stored form (an entry is made when there is none). A text of
// the form unit, backslash, shown text gives both parts (the shown text may be empty); any other
// text is the unit, and the value is shown as "%5.2lf" gives it.
void SetMeasurementValueWithText(MeasurementValueMap& map, std::int32_t key, double value, std::wstring_view text);

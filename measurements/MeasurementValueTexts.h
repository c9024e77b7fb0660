#pragma once
// The texts measurement labels make of values: the label line of a value map entry, lengths and
// angles with the decimals their size needs, and pixel values written as the image's values are.
#include "measurements/MeasurementValues.h"
#include "platform/base/Types.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace odm {
class Image;
class SuvConverter;
}

// The label line of the key's value: without a value, the text of `missingResource`; else the
// format text of `formatResource` filled with the shown value, a blank and the unit the converter
// shows (none without a converter). The shown value is the entry's text, or, while the converter
// shows SUV, the value converted to SUV with two decimals.
void FormatValueEntry(const MeasurementValueMap& map, std::wstring& out, const odm::SuvConverter* converter,
                      UINT formatResource, UINT missingResource, std::int32_t key);
// A length in "mm" or "px" with two decimals below 10, one below 100 and none from 100 on, or an
// angle in "°" with one decimal, followed by a blank and the unit; rounded half away from zero.
// Any other unit, and a value that is not finite (NaN, an infinity), give the empty text: the
// caller shows no length it cannot write.
std::wstring FormatLengthValue(double value, std::wstring_view unit);
// A pixel value as the image's values are written: with the decimals that one stored step
// (the rescale slope) needs and the exponent form where the image's values get large. The range
// is that of the stored extremes, times the slope with `useStoredRange` (for widths and
// deviations, which carry no intercept), else as modality values. A null image writes the value
// with the steps of a plain number.
std::wstring FormatPixelValue(double value, bool useStoredRange, int digits, bool fixed, const odm::Image* image);

#pragma once
// The stored form of a value map: one item per value, each in its own private block with the
// value's name, the number and the text shown with it; and the operation by which a reader puts
// a stored value back.
#include "measurements/MeasurementValues.h"
#include "platform/base/Types.h"

#include <cstdint>
#include <string>
#include <string_view>

class DcmSequenceOfItems;

namespace dcmcs {
template <typename Char>
class ConvertUTF16xToIR;
}

// The stored names of the value keys 0 to 6: "SIZE", "PERIMETER", "MIN_VALUE", "MAX_VALUE",
// "MEAN_VALUE", "STD_DEV", "VALUE"; null for any other key.
const char* GetMeasurementValueName(std::int32_t key);
// The key of a stored name (same length and bytes), or -1.
std::int32_t FindMeasurementValueKey(std::string_view name);

// Appends one item per entry, in key order: the name (+0x2E, LT), the number (0040,A30A) as
// "%15.12g" gives it in at most the 16 characters of its VR, and the label, a backslash and the
// shown text (+0x26, LT, through the converter). An entry whose number is not finite is left
// out: the map reads it as missing anyway. E_FAIL, with what was written kept, for a key
// without a name or an element that cannot be put; otherwise 0.
[[nodiscard]] HRESULT WriteMeasurementValueItems(const MeasurementValueMap& map, DcmSequenceOfItems& sequence,
                                                 dcmcs::ConvertUTF16xToIR<wchar_t>& converter);

// Puts a stored value back: the stored text is the label, a backslash and the shown text (a text
// without backslash is taken as the label, and the number is shown as usual).
void RestoreMeasurementValue(MeasurementValueMap& map, std::int32_t key, double value, std::wstring_view text);

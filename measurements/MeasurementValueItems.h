#pragma once
// The stored form of a value map: one item per value, each in its own private block with the
// value's name, the number, and the unit and shown text.
#include "measurements/MeasurementValues.h"
#include "platform/base/Types.h"

#include <cstdint>
#include <string_view>

class DcmSequenceOfItems;

// The stored names of the value keys 0 to 6: "SIZE", "PERIMETER", "MIN_VALUE", "MAX_VALUE",
// "MEAN_VALUE", "STD_DEV", "VALUE"; null for any other key.
const char* GetMeasurementValueName(std::int32_t key);
// The key of a stored name (same length and bytes), or -1; "SLAB" names no key.
std::int32_t FindMeasurementValueKey(std::string_view name);
// "SLAB": the name of the item a point group writes after its value items for its slab. It ends
// the same name table as the value names, but 7 is no value key.
const char* GetMeasurementSlabName();

// Appends one item per entry, in key order: the name (+0x2E, LT), the number (0040,A30A) as
// "%15.12g" gives it in at most the 16 characters of its VR, and the unit, a backslash and the
// shown text (+0x26, LT) in UTF-8 whatever the character set of the object around them, so that a
// reader decodes them the same way everywhere. An entry whose number is not finite is left out of
// the stored form (a decimal string cannot hold it), so a reader finds its key missing. E_FAIL for
// a key without a name or an element that cannot be put; the items written before stay, and the
// item being filled is not appended. Otherwise 0.
// A reader puts a value back with SetMeasurementValueWithText.
[[nodiscard]] HRESULT WriteValuesToSequence(const MeasurementValueMap& map, DcmSequenceOfItems& sequence);

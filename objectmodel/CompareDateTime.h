#pragma once
#include "objectmodel/DateTimeRecord.h"

#include <cstdint>

namespace odm {

// Orders two calendar records by year, month, day, hour, minute and second: at the first field
// that differs the result is b's value minus a's (positive when a comes first), 0 when all six
// agree. Weekday, day of year and the daylight flag are ignored.
std::int32_t CompareDateTime(const DateTimeRecord& a, const DateTimeRecord& b);
}

/*
 * Walks the six fields from year to second through member pointers and stops at the first
 * difference; year 2023 against 2024 gives 1.
 */
#include "objectmodel/CompareDateTime.h"

namespace odm {

std::int32_t CompareDateTime(const DateTimeRecord& a, const DateTimeRecord& b)
{
    const std::int32_t DateTimeRecord::* const order[] = {
        &DateTimeRecord::year, &DateTimeRecord::month, &DateTimeRecord::dayOfMonth,
        &DateTimeRecord::hour, &DateTimeRecord::minute, &DateTimeRecord::second,
    };
    for (const auto field : order) {
        if (a.*field != b.*field)
            return b.*field - a.*field;
    }
    return 0;
}

}

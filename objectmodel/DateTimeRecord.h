#pragma once
// The broken-down calendar record in which series keep their dates and times: nine 32-bit
// fields in the order of the C library's broken-down time, with its meanings (month 0 to 11,
// years since 1900, weekday 0 to 6 from Sunday). A date leaves second, minute and hour at 0; a
// time fills only second, minute and hour. Unknown parts are -1; an unset value is -1 in every
// field.
#include <cstdint>

namespace odm {

struct DateTimeRecord {
    std::int32_t second = -1;
    std::int32_t minute = -1;
    std::int32_t hour = -1;
    std::int32_t dayOfMonth = -1;
    std::int32_t month = -1;
    std::int32_t year = -1;
    std::int32_t weekday = -1;
    std::int32_t dayOfYear = -1;
    std::int32_t daylightSaving = -1;

    friend bool operator==(const DateTimeRecord&, const DateTimeRecord&) = default;
};

static_assert(sizeof(DateTimeRecord) == 9 * sizeof(std::int32_t));

}

namespace odm {

// The date record of a Julian day number: day of month, month, year and weekday set, the time
// and the other fields 0; -1 gives the unset record.
DateTimeRecord DateRecordFromDay(std::int32_t day);
// The time record of a time of day in 1/10000 s: hour, minute and second set, the other fields
// 0; -1 gives the unset record.
DateTimeRecord TimeRecordFromTime(std::int32_t time);
// The Julian day number of a date record; -1 when its year, month and day are all -1.
std::int32_t DayFromDateRecord(const DateTimeRecord& date);
// The time of day of a time record in 1/10000 s; -1 when its hour is -1.
std::int32_t TimeFromTimeRecord(const DateTimeRecord& time);
}

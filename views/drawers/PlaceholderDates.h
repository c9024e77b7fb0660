#pragma once
// The dates and times of the corner texts: the user's short date form and the clock time, of
// broken-down series records and of the day numbers and times images keep.
#include <cstdint>
#include <string>

namespace odm {
struct DateTimeRecord;
}

namespace views {

// Day, month and year known.
bool IsDateKnown(const odm::DateTimeRecord& date);
// Hour, minute and second known.
bool IsTimeKnown(const odm::DateTimeRecord& time);

// The user's short form ("%x") of a Julian day number.
std::wstring ShortDateText(std::int32_t day);
// The user's short form of a known date; empty otherwise.
std::wstring ShortDateText(const odm::DateTimeRecord& date);

// "%H:%M:%S" of a time of day in 1/10000 s.
std::wstring ClockTimeText(std::int32_t time);
std::wstring ClockTimeText(const odm::DateTimeRecord& time);

// "%x %H:%M:%S" of a date and time as the DICOM date-time parser gives it.
std::wstring DateTimeText(double dateTime);
}

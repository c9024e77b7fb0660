/*
 * Formats dates and times through DicomDateTime into fixed local buffers. Broken-down records are
 * first converted to a day number or a time of day and then take the same route as plain values.
 */
#include "views/drawers/PlaceholderDates.h"

#include "core/dicomtext/DicomDateTime.h"
#include "objectmodel/DateTimeRecord.h"

#include <iterator>

namespace views {

bool IsDateKnown(const odm::DateTimeRecord& date)
{
    // A single field of -1 makes the whole date unknown, so a record with only year and month
    // gives no text.
    return date.dayOfMonth != -1 && date.month != -1 && date.year != -1;
}

bool IsTimeKnown(const odm::DateTimeRecord& time)
{
    return time.hour != -1 && time.minute != -1 && time.second != -1;
}

std::wstring ShortDateText(std::int32_t day)
{
    // The zeroed buffer is a valid empty string from the start, and std::size passes its length in
    // characters, not bytes.
    wchar_t buffer[50] = {};
    DicomDateTime::FormatDateW(day, L"%x", std::size(buffer), buffer);
    return buffer;
}

std::wstring ShortDateText(const odm::DateTimeRecord& date)
{
    if (!IsDateKnown(date))
        return {};
    return ShortDateText(odm::DayFromDateRecord(date));
}

std::wstring ClockTimeText(std::int32_t time)
{
    wchar_t buffer[50] = {};
    DicomDateTime::FormatTimeW(time, L"%H:%M:%S", std::size(buffer), buffer);
    return buffer;
}

std::wstring ClockTimeText(const odm::DateTimeRecord& time)
{
    return ClockTimeText(odm::TimeFromTimeRecord(time));
}

std::wstring DateTimeText(double dateTime)
{
    wchar_t buffer[50] = {};
    DicomDateTime::FormatDateTimeW(dateTime, L"%x %H:%M:%S", std::size(buffer), buffer);
    return buffer;
}
}

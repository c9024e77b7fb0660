#include "objectmodel/DateTimeRecord.h"

#include "core/dicomtext/DicomDateTime.h"

namespace odm {

DateTimeRecord DateRecordFromDay(std::int32_t day)
{
    DateTimeRecord record;
    if (day == -1)
        return record;
    int year = 0;
    int month = 0;
    int dayOfMonth = 0;
    DicomDateTime::JulianToDate(day, year, month, dayOfMonth);
    record.second = record.minute = record.hour = 0;
    record.dayOfMonth = dayOfMonth;
    record.month = month - 1;
    record.year = year - 1900;
    record.weekday = DicomDateTime::DayOfWeek(day);
    record.dayOfYear = 0;
    record.daylightSaving = 0;
    return record;
}

DateTimeRecord TimeRecordFromTime(std::int32_t time)
{
    DateTimeRecord record;
    if (time == -1)
        return record;
    const std::int32_t seconds = time / 10000;
    record.hour = seconds / 3600;
    record.minute = seconds / 60 % 60;
    record.second = seconds % 60;
    record.dayOfMonth = record.month = record.year = record.weekday = record.dayOfYear = record.daylightSaving = 0;
    return record;
}

std::int32_t DayFromDateRecord(const DateTimeRecord& date)
{
    if (date.year == -1 && date.month == -1 && date.dayOfMonth == -1)
        return -1;
    return DicomDateTime::DateToJulian(date.year + 1900, date.month + 1, date.dayOfMonth);
}

std::int32_t TimeFromTimeRecord(const DateTimeRecord& time)
{
    if (time.hour == -1)
        return -1;
    return (time.hour * 3600 + time.minute * 60 + time.second) * 10000;
}

}

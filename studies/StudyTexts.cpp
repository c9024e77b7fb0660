// The texts of a study (window titles, captions) and its comparison by study date and time.
// Dates and times follow the C library's locale ("%x", "%H:%M:%S").
#include "studies/Study_C.h"

#include "core/dicomtext/DicomDateTime.h"
#include "objectmodel/SeriesBase_C.h"

#include <cstdio>

namespace {

// The result is cut to the count FormatDateW returns, so a count of 0 gives an empty string and
// the buffer's zero padding never reaches the caller.
std::wstring FormatDay(std::int32_t day, std::size_t bufferSize)
{
    std::vector<wchar_t> buffer(bufferSize, L'\0');
    const std::size_t written = DicomDateTime::FormatDateW(day, L"%x", buffer.size(), buffer.data());
    return std::wstring(buffer.data(), written);
}

// Appends ", " and a non-empty part.
void AppendPart(std::wstring& text, const std::wstring& part)
{
    if (part.empty())
        return;
    if (!text.empty())
        text += L", ";
    text += part;
}

// The date, with the time after a blank, when the date is complete; else empty.
std::wstring DateTimeText(const odm::DateTimeRecord& date, const odm::DateTimeRecord& time)
{
    // A part of -1 is missing. One missing part drops the whole text, even when a time is known.
    if (date.year == -1 || date.month == -1 || date.dayOfMonth == -1)
        return {};
    std::wstring text = FormatDay(odm::DayFromDateRecord(date), 50);
    if (time.hour == -1)
        return text;
    wchar_t buffer[32] = {};
    // Two digits each: 9, 5 and 7 give 09:05:07. A failed swprintf returns a negative count, and
    // the text then stays the bare date.
    const int written =
        std::swprintf(buffer, std::size(buffer), L"%02d:%02d:%02d", time.hour, time.minute, time.second);
    if (written > 0)
        text += L" " + std::wstring(buffer, static_cast<std::size_t>(written));
    return text;
}
}

std::wstring Study_C::FormatPatientDateTime(const Study_C* study, const std::wstring& prefix, const std::wstring& separator,
                                            const std::wstring& suffix)
{
    if (study == nullptr)
        return {};
    std::wstring name;
    std::int32_t day = -1;
    std::int32_t time = -1;
    {
        // Name, date and time are copied under one lock so that they belong to the same record;
        // the formatting runs after its release.
        std::lock_guard guard(study->m_lock);
        name = study->m_patientName;
        day = odm::DayFromDateRecord(study->m_studyDate);
        time = odm::TimeFromTimeRecord(study->m_studyTime);
    }
    std::wstring text = name;
    if (day == -1 && time == -1)
        return text;
    text += prefix;
    if (day != -1)
        text += FormatDay(day, 32);
    if (time != -1) {
        // The separator is used only for a time without a date; after a date comes a single blank.
        text += day != -1 ? std::wstring(L" ") : separator;
        wchar_t buffer[32] = {};
        const std::size_t written = DicomDateTime::FormatTimeW(time, L"%H:%M:%S", std::size(buffer), buffer);
        text.append(buffer, written);
    }
    text += suffix;
    return text;
}

std::wstring Study_C::FormatDescription(const Study_C& study, const SeriesPtr& series)
{
    std::wstring first;
    std::wstring second;
    odm::DateTimeRecord date;
    odm::DateTimeRecord time;
    // A given series supplies all four values; an empty one is not filled in from the study.
    if (series) {
        std::lock_guard guard(series->GetLock());
        first = series->GetPatientName();
        second = series->GetPatientID();
        date = series->GetStudyDate();
        time = series->GetStudyTime();
    } else {
        std::lock_guard guard(study.m_lock);
        first = study.m_patientName;
        second = study.m_patientID;
        date = study.m_studyDate;
        time = study.m_studyTime;
    }
    std::wstring text = first;
    if (!second.empty())
        text += L", " + second;
    if (const std::wstring dateTime = DateTimeText(date, time); !dateTime.empty())
        text += L", " + dateTime;
    return text;
}

std::wstring Study_C::GetTitleText() const
{
    std::wstring text;
    odm::DateTimeRecord date;
    odm::DateTimeRecord time;
    {
        std::lock_guard guard(m_lock);
        // Empty parts are skipped, so a study without a patient ID reads "name, description" with
        // one comma.
        AppendPart(text, m_patientName);
        AppendPart(text, m_patientID);
        AppendPart(text, m_studyDescription);
        date = m_studyDate;
        time = m_studyTime;
    }
    AppendPart(text, DateTimeText(date, time));
    return text;
}

double Study_C::GetDateTimeValue() const
{
    std::int32_t day = -1;
    std::int32_t time = -1;
    {
        std::lock_guard guard(m_lock);
        day = odm::DayFromDateRecord(m_studyDate);
        time = odm::TimeFromTimeRecord(m_studyTime);
    }
    if (day == -1)
        return 0.0;
    // Multiplied as double, because 32 bits would overflow from day 24856 on (24856 * 86400 =
    // 2147558400).
    const double midnight = static_cast<double>(day) * 86400.0;
    // The integer division drops fractions of a second. On day 2, time 0 gives 172800, a missing
    // time 172800.00001 and time 10000 gives 172801, so an untimed study sorts just after
    // midnight.
    return time == -1 ? midnight + 0.00001 : midnight + time / 10000;
}

// Each value is read under its own study's lock, one after the other. The two locks are never held
// together here, so opposite comparisons on two threads cannot deadlock.
std::int32_t Study_C::CompareDateTime(const Study_C& other) const
{
    const double difference = GetDateTimeValue() - other.GetDateTimeValue();
    if (difference < 0.0)
        return -1;
    return difference > 0.0 ? 1 : 0;
}

// Dates and times in the locales' own formats and in pictures: the short and long dates of the
// locales with formats of their own and the fallback for the others, the picture letters and
// quoted text, and the failures of flags, dates, locales and buffers.
#include "platform/base/LastError.h"
#include "platform/resources/DateTimeFormat.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

namespace {

// The low ten bits of an LCID name the language and the bits above them the country: 0x0409 is 9
// with 1 above it, and 0x0407 is 7 with 1 above it.
constexpr LCID kUnitedStates = 0x0409;
constexpr LCID kGermany = 0x0407;
constexpr LCID kRussia = 0x0419; // in the locale table, without formats of its own
constexpr LCID kUnknown = 0x0436;

// Tuesday 5 March 2024 at 09:07:03, or at another hour or date.
SYSTEMTIME Moment(WORD hour = 9, WORD year = 2024, WORD month = 3, WORD day = 5)
{
    // The braces zero the milliseconds as well, which no line below sets.
    SYSTEMTIME time{};
    time.wYear = year;
    time.wMonth = month;
    time.wDay = day;
    time.wDayOfWeek = 6; // wrong on purpose: the day of the week comes from the date
    time.wHour = hour;
    time.wMinute = 7;
    time.wSecond = 3;
    return time;
}

// Writes the date into a fixed buffer and checks the count against the text: the call counts the
// terminator, so "3/5/2024" must answer 9 for 8 characters. A failure comes back as a text no case
// expects, which keeps it apart from an empty result.
std::wstring Date(LCID locale, DWORD flags, const SYSTEMTIME& time, LPCWSTR picture = nullptr)
{
    wchar_t text[128];
    const int length = GetDateFormatW(locale, flags, &time, picture, text, 128);
    if (length == 0)
        return L"<failed>";
    EXPECT_EQ(static_cast<std::size_t>(length), std::wstring(text).size() + 1);
    return text;
}

// An empty picture gives an empty text but still counts its terminator, so an answer of 0 can only
// mean failure here.
std::wstring Time(LCID locale, const SYSTEMTIME& time, LPCWSTR picture = nullptr)
{
    wchar_t text[128];
    if (GetTimeFormatW(locale, 0, &time, picture, text, 128) == 0)
        return L"<failed>";
    return text;
}

TEST(LocaleDateTimeFormats, TheLocalesWriteTheirShortAndLongDatesAndTimes)
{
    struct Case {
        LCID locale;
        const wchar_t* shortDate;
        const wchar_t* longDate;
        const wchar_t* morning;
        const wchar_t* evening;
    };
    const Case cases[] = {
        {kUnitedStates, L"3/5/2024", L"Tuesday, March 5, 2024", L"9:07:03 AM", L"9:07:03 PM"},
        {0x0809, L"05/03/2024", L"05 March 2024", L"09:07:03", L"21:07:03"},
        {kGermany, L"05.03.2024", L"Dienstag, 5. M\u00e4rz 2024", L"09:07:03", L"21:07:03"},
        {0x040C, L"05/03/2024", L"mardi 5 mars 2024", L"09:07:03", L"21:07:03"},
        {kRussia, L"3/5/2024", L"Tuesday, March 5, 2024", L"9:07:03 AM", L"9:07:03 PM"},
    };
    // The trace adds the locale to a failed comparison, since the four expectations share one line
    // of code for all rows. Moment(21) changes just the hour, so a twelve-hour locale must write
    // 21 as 9 PM.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.locale);
        EXPECT_EQ(Date(c.locale, DATE_SHORTDATE, Moment()), c.shortDate);
        EXPECT_EQ(Date(c.locale, DATE_LONGDATE, Moment()), c.longDate);
        EXPECT_EQ(Time(c.locale, Moment()), c.morning);
        EXPECT_EQ(Time(c.locale, Moment(21)), c.evening);
    }
    EXPECT_EQ(Time(kUnitedStates, Moment(0)), L"12:07:03 AM") << "midnight is twelve on the clock";
    EXPECT_EQ(Time(kUnitedStates, Moment(12)), L"12:07:03 PM");
}

TEST(LocaleDateTimeFormats, PicturesTakeLettersRunsAndQuotedText)
{
    struct Case {
        const wchar_t* picture;
        const wchar_t* expected;
    };
    // The edge cases: a run longer than two letters counts as two, so HHH gives 09; a doubled
    // quote inside quoted text gives one quote; a quote left open runs to the end, so the H after
    // it stays a letter; a single t gives only the first letter of AM; and an empty picture is a
    // valid one.
    const Case times[] = {
        {L"H':'mm':'ss", L"9:07:03"},           {L"HH:mm:ss", L"09:07:03"},      {L"h.m.s t", L"9.7.3 A"},
        {L"HHH 'o''clock' m", L"09 o'clock 7"}, {L"'H unquoted", L"H unquoted"}, {L"", L""},
    };
    for (const Case& c : times)
        EXPECT_EQ(Time(kUnitedStates, Moment(), c.picture), c.expected) << c.picture;
    const Case dates[] = {
        {L"d dd ddd dddd", L"5 05 Tue Tuesday"},
        {L"M MM MMM MMMM", L"3 03 Mar March"},
        {L"y yy yyyy", L"24 24 2024"},
        {L"'day' d 'of' MMMM", L"day 5 of March"},
    };
    for (const Case& c : dates)
        EXPECT_EQ(Date(kUnitedStates, 0, Moment(), c.picture), c.expected) << c.picture;
    // The year 2024 cannot tell y from yy, as both give 24. With 2007 the single letter drops the
    // leading zero and gives 7, while two letters give 07.
    EXPECT_EQ(Date(kUnitedStates, 0, Moment(9, 2007, 1, 9), L"y/yy"), L"7/07");
    // 29 December 2024 is a Sunday, but Moment stores 6, a Saturday. "So" therefore proves that
    // the day is worked out from the date, and in the locale's own language.
    EXPECT_EQ(Date(kGermany, 0, Moment(9, 2024, 12, 29), L"ddd MMM"), L"So Dez");
}

TEST(LocaleDateTimeFormats, LengthsAndFailuresAreThoseOfTheLocaleCalls)
{
    const SYSTEMTIME time = Moment();
    // With no buffer and a size of 0 the calls only measure, terminator included: "3/5/2024" is 8
    // characters and gives 9, "9:07:03 AM" is 10 and gives 11.
    EXPECT_EQ(GetDateFormatW(kUnitedStates, DATE_SHORTDATE, &time, nullptr, nullptr, 0), 9);
    EXPECT_EQ(GetTimeFormatW(kUnitedStates, 0, &time, nullptr, nullptr, 0), 11);

    // Four characters cannot hold the nine that the short date needs. The last error is cleared
    // first, so the code read afterwards must come from this call.
    wchar_t small[4];
    SetLastError(0);
    EXPECT_EQ(GetDateFormatW(kUnitedStates, DATE_SHORTDATE, &time, nullptr, small, 4), 0);
    EXPECT_EQ(GetLastError(), ERROR_INSUFFICIENT_BUFFER);

    // Each failure as its answer and last error.
    using Outcome = std::pair<int, DWORD>;
    // 2023 is not a leap year, so this day does not exist, though its month and day are each
    // within their ranges.
    SYSTEMTIME february29 = Moment(9, 2023, 2, 29);
    // Hours run from 0 to 23, so 24 is the first one out of range.
    SYSTEMTIME lateHour = Moment(24);
    wchar_t text[64];
    // The last error is cleared before the call and read straight after it, before anything else
    // can change it. Both lambdas write to the same `text`, whose contents are not looked at.
    const auto date = [&](LCID locale, DWORD flags, const SYSTEMTIME* t, LPCWSTR picture) {
        SetLastError(0);
        const int answer = GetDateFormatW(locale, flags, t, picture, text, 64);
        return Outcome{answer, GetLastError()};
    };
    const auto timeOf = [&](DWORD flags, const SYSTEMTIME* t) {
        SetLastError(0);
        const int answer = GetTimeFormatW(kUnitedStates, flags, t, nullptr, text, 64);
        return Outcome{answer, GetLastError()};
    };
    // The calls run while this table is being filled, one row after the other, and each row keeps
    // its own answer and error. The loop below only compares what was stored.
    const struct {
        const char* what;
        Outcome outcome;
        DWORD error;
    } failures[] = {
        {"flags beside a picture", date(kUnitedStates, DATE_LONGDATE, &time, L"d"), ERROR_INVALID_FLAGS},
        {"both date formats", date(kUnitedStates, DATE_SHORTDATE | DATE_LONGDATE, &time, nullptr), ERROR_INVALID_FLAGS},
        {"no date format", date(kUnitedStates, 0, &time, nullptr), ERROR_INVALID_FLAGS},
        {"a date that does not exist", date(kUnitedStates, DATE_SHORTDATE, &february29, nullptr),
         ERROR_INVALID_PARAMETER},
        {"a locale the table lacks", date(kUnknown, DATE_SHORTDATE, &time, nullptr), ERROR_INVALID_PARAMETER},
        {"time flags", timeOf(2, &time), ERROR_INVALID_FLAGS},
        {"an hour past the day", timeOf(0, &lateHour), ERROR_INVALID_PARAMETER},
    };
    for (const auto& failure : failures)
        EXPECT_EQ(failure.outcome, Outcome(0, failure.error)) << failure.what;
    // The counterpart of the refused 29 February: 2024 is a leap year, so the same day and month
    // are accepted.
    SYSTEMTIME leapDay = Moment(9, 2024, 2, 29);
    EXPECT_EQ(Date(kUnitedStates, DATE_SHORTDATE, leapDay), L"2/29/2024");
    // Without a time the clock's present local time is written.
    EXPECT_GT(GetDateFormatW(LOCALE_USER_DEFAULT, DATE_LONGDATE, nullptr, nullptr, text, 64), 1);
}

}

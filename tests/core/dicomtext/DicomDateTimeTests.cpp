/*
 * Checks the conversions between DICOM date and time texts, numbers and broken-down records. A
 * date is a Julian day number, a time is an int in ten-thousandths of a second since midnight, and
 * the two combined are a double in seconds: the day number times 86400 plus the second of the day.
 * In all three -1 means no value, and it is written as empty text. The tests parse texts, write
 * values and parse them back, format through patterns and convert records, and several hold the
 * narrow and wide variants to the same result.
 */
#include "core/dicomtext/DicomDateTime.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <string>

namespace {

using namespace DicomDateTime;

// The 24 years from 2000 to 2023 hold 24 * 365 + 6 = 8766 days, which makes 1 January 2024 day
// 2460311; 31 days of January and 28 of February lead to 2460370.
constexpr int kLeapDay2024 = 2460370;  // 29 February 2024, worked by hand from 2451545 = 1 Jan 2000

// Parsing, worked by hand; the wide twin must agree with the narrow one on every case.
TEST(DicomDateTime, ParsesDaTmAndDtTexts)
{
    struct Case {
        const char* text;
        int da;     // ParseDA
        int tm;     // ParseTM
        double dt;  // ParseDT
    };
    const double leap = kLeapDay2024 * 86400.0;
    // The same digits mean different things to each parser. "2024" is too short for a DA, is 20:24
    // as a TM (73440 seconds, so 734400000), and is 1 January 2024 as a DT. "12:30:45.5" is
    // 45045.5 seconds, so 450455000.
    const Case cases[] = {
        {"20240229", kLeapDay2024, -1, leap},
        {" 20240229 ", kLeapDay2024, -1, leap},
        {"2024.02.29", kLeapDay2024, -1, -1.0},
        {"2024-02-29", -1, -1, 2460311 * 86400.0},  // DT: the year, then text that is no offset
        {"2024022", -1, -1, -1.0},
        {"20000101", 2451545, -1, 2451545 * 86400.0},
        {"20241301", 2460677, -1, 2460677 * 86400.0},  // month 13 rolls into January 2025
        {"", -1, -1, -1.0},
        {"   ", -1, -1, -1.0},
        {"123045.5", -1, 450455000, -1.0},
        {"12:30:45.5", -1, 450455000, -1.0},
        {"12", -1, 432000000, -1.0},
        {"1230", -1, 450000000, 2170309 * 86400.0},  // DT: 1 January 1230
        {"123045.1234", -1, 450451234, -1.0},
        {"1", -1, -1, -1.0},
        {"12:3", -1, -1, -1.0},
        {"20240229123045.25", -1, -1, leap + 45045.25},
        {"20240229123045+0100", -1, -1, leap + 45045 + 3600},
        {"20240229123045-0100", -1, -1, leap + 45045 - 3600},
        {"2024022912", -1, -1, leap + 43200},
        {"2024", -1, 734400000, 2460311 * 86400.0},   // DT: 1 January 2024
        {"202402", -1, 734420000, 2460342 * 86400.0}, // DT: 1 February 2024
        {"2024022", -1, -1, -1.0},
        {"20x4", -1, -1, -1.0},
        {"202", -1, -1, -1.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Widens character by character, which is right only while the texts in the table are
        // ASCII.
        const std::wstring wide(c.text, c.text + std::char_traits<char>::length(c.text));
        EXPECT_EQ(ParseDA(c.text), c.da);
        EXPECT_EQ(ParseDAW(wide.c_str()), c.da);
        EXPECT_EQ(ParseTM(c.text), c.tm);
        EXPECT_EQ(ParseTMW(wide.c_str()), c.tm);
        EXPECT_DOUBLE_EQ(ParseDT(c.text), c.dt);
        EXPECT_DOUBLE_EQ(ParseDTW(wide.c_str()), c.dt);
    }
    // Null is checked outside the table because the loop measures the length of each text, which
    // is undefined for a null pointer.
    EXPECT_EQ(ParseDA(nullptr), -1);
    EXPECT_EQ(ParseTM(nullptr), -1);
    EXPECT_EQ(ParseDT(nullptr), -1.0);
}

TEST(DicomDateTime, WritesDaAndTmThatParseBack)
{
    struct Case {
        int date;
        const char* da;
        int time;
        const char* tm;
    };
    // 863999999 is the last unit before midnight, 86400 * 10000 - 1, and must not round up to the
    // next day.
    const Case cases[] = {
        {kLeapDay2024, "20240229", 450455000, "123045.5000"},
        {2451545, "20000101", 0, "000000.0000"},
        {2299161, "15821015", 863999999, "235959.9999"},
        {-1, "", -1, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.da);
        EXPECT_EQ(DateToDA(c.date), c.da);
        EXPECT_EQ(TimeToTM(c.time), c.tm);
        const std::wstring wideDa(c.da, c.da + std::char_traits<char>::length(c.da));
        EXPECT_EQ(DateToDAW(c.date), wideDa);
        // The row without a value is left out of the way back; the parsing test already covers
        // empty text.
        if (c.date != -1) {
            EXPECT_EQ(ParseDA(DateToDA(c.date).c_str()), c.date);
            EXPECT_EQ(ParseTM(TimeToTM(c.time).c_str()), c.time);
            EXPECT_EQ(ParseTMW(TimeToTMW(c.time).c_str()), c.time);
        }
    }
}

TEST(DicomDateTime, FormatsThroughPatterns)
{
    struct Case {
        double dateTime;
        const char* pattern;
        std::size_t size;
        const char* expected;
    };
    const double leapNoon = kLeapDay2024 * 86400.0 + 45045.25;
    // The size counts the terminator: with 5, "2024-02-29" is cut to "2024". The # flag drops
    // leading zeros, as in "29.2.24", %f gives milliseconds, and the unknown %Q writes nothing.
    const Case cases[] = {
        {leapNoon, "%H:%M:%S.%f", 64, "12:30:45.250"},
        {leapNoon, "%Y-%m-%d", 64, "2024-02-29"},
        {leapNoon, "%#d.%#m.%y %%", 64, "29.2.24 %"},
        {kLeapDay2024 * 86400.0 + 9 * 3600, "%#H", 64, "9"},
        {leapNoon, "%Q%Y", 64, "2024"},
        {leapNoon, "%Y-%m-%d", 5, "2024"},
        {-1.0, "%Y", 64, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pattern);
        // Filled beforehand so that the -1 row proves an empty string is really written and the
        // buffer not just left alone.
        char out[64] = "garbage";
        FormatDateTime(c.dateTime, c.pattern, c.size, out);
        EXPECT_STREQ(out, c.expected);
    }
    wchar_t wide[64];
    FormatDateTimeW(leapNoon, L"%H:%M:%S.%f", 64, wide);
    EXPECT_STREQ(wide, L"12:30:45.250");
    char out[64];
    // A date alone formats as midnight, so %H gives "00".
    FormatDate(kLeapDay2024, "%d/%m/%Y %H", 64, out);
    EXPECT_STREQ(out, "29/02/2024 00");
    FormatTime(450455000, "%H%M%S.%f", 64, out);
    EXPECT_STREQ(out, "123045.500");
    FormatTime(-1, "%H", 64, out);
    EXPECT_STREQ(out, "");
}

// %x and %X come from the C library's locale; under the C locale they are its fixed forms.
TEST(DicomDateTime, FormatsLocaleDateAndTime)
{
    char out[64];
    FormatDateTime(kLeapDay2024 * 86400.0 + 45045, "%x %X", 64, out);
    const std::string text = out;
    EXPECT_FALSE(text.empty());
    // Only the day and the minute are looked for, so the check does not depend on the order of the
    // fields.
    EXPECT_NE(text.find("29"), std::string::npos);
    EXPECT_NE(text.find("30"), std::string::npos);
}

TEST(DicomDateTime, ConvertsToAndFromBrokenDownRecords)
{
    const double dateTime = kLeapDay2024 * 86400.0 + 45045.25;
    SystemTime st{};
    ToSystemTime(dateTime, st);
    EXPECT_EQ(st.wYear, 2024);
    EXPECT_EQ(st.wMonth, 2);
    EXPECT_EQ(st.wDay, 29);
    // Days count from Sunday as 0, so 4 is Thursday.
    EXPECT_EQ(st.wDayOfWeek, 4);
    EXPECT_EQ(st.wHour, 12);
    EXPECT_EQ(st.wMinute, 30);
    EXPECT_EQ(st.wSecond, 45);
    EXPECT_EQ(st.wMilliseconds, 250);
    EXPECT_EQ(SystemTimeToDate(st), kLeapDay2024);
    EXPECT_DOUBLE_EQ(SystemTimeToDateTime(st), dateTime);
    EXPECT_EQ(SystemTimeToTime(st), 450452500);
    // The record still holds the values from above, so this also shows that they are overwritten;
    // 0xFFFF is -1 in an unsigned 16-bit field.
    ToSystemTime(-1.0, st);
    EXPECT_EQ(st.wYear, 0xFFFF);
    EXPECT_EQ(st.wMilliseconds, 0xFFFF);

    std::tm tm{};
    ToTm(dateTime, tm);
    // std::tm counts years from 1900 and months from 0, hence 124 and 1 for February 2024.
    EXPECT_EQ(tm.tm_year, 124);
    EXPECT_EQ(tm.tm_mon, 1);
    EXPECT_EQ(tm.tm_mday, 29);
    EXPECT_EQ(tm.tm_wday, 4);
    EXPECT_EQ(TmToDate(tm), kLeapDay2024);
    // std::tm has no field for fractions, so the quarter second that SystemTimeToTime kept as
    // 450452500 is lost here.
    EXPECT_EQ(TmToTime(tm), 450450000);
    TimeToTm(450455000, tm);
    EXPECT_EQ(tm.tm_hour, 12);
    // The year was 124 after ToTm, so a time without a date clears the date fields and does not
    // leave them as they were.
    EXPECT_EQ(tm.tm_year, 0);
    DateToTm(-1, tm);
    EXPECT_EQ(tm.tm_year, -1);
    EXPECT_EQ(TmToDate(tm), -1);
    EXPECT_EQ(TmToTime(tm), -1);
}

TEST(DicomDateTime, CalendarArithmetic)
{
    EXPECT_EQ(DayOfWeek(kLeapDay2024), 4);
    EXPECT_EQ(DaysInMonth(2, 2024), 29);
    EXPECT_EQ(DaysInMonth(2, 2023), 28);
    EXPECT_EQ(DaysInMonth(12, 2023), 31);
    // Month 0 is December of the year before, and day 0 is the last day of the month before, so
    // callers can step back without special cases.
    EXPECT_EQ(DateToJulian(2024, 0, 1), DateToJulian(2023, 12, 1));
    EXPECT_EQ(DateToJulian(2024, 3, 0), kLeapDay2024);
    int year = 0, month = 0, day = 0;
    JulianToDate(kLeapDay2024, year, month, day);
    EXPECT_EQ(year, 2024);
    EXPECT_EQ(month, 2);
    EXPECT_EQ(day, 29);
    EXPECT_DOUBLE_EQ(MakeDateTime(kLeapDay2024, 450455000), kLeapDay2024 * 86400.0 + 45045.5);
    // One missing part makes the whole value missing, whichever part it is.
    EXPECT_EQ(MakeDateTime(-1, 0), -1.0);
    EXPECT_EQ(MakeDateTime(0, -1), -1.0);
}

TEST(DicomDateTime, NowIsTheLocalWallClock)
{
    const std::time_t seconds = std::time(nullptr);
    std::tm local{};
    localtime_r(&seconds, &local);
    const double expected = DateToJulian(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday) * 86400.0 +
                            local.tm_hour * 3600 + local.tm_min * 60 + local.tm_sec;
    // The clock is read in whole seconds before Now() runs, so the tolerance covers the dropped
    // fraction and the time between the two readings.
    EXPECT_NEAR(Now(), expected, 5.0);
}

}  // namespace

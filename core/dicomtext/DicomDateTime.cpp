/*
 * Converts dates and times between DICOM text, plain numbers and the system's calendar structures.
 * A date is a Julian day number, a time is a count of ten-thousandths of a second since midnight,
 * and a date-time is a double of seconds, equal to the day number times 86400 plus the seconds of
 * the day. The parsers return -1 for text they reject, and the formatters take -1 as unset.
 * Calendar work rests on DateToJulian and JulianToDate, while output of a date-time passes through
 * SplitDateTime. Narrow and wide text share templates, with thin public functions on top.
 */
#include "core/dicomtext/DicomDateTime.h"

#include <locale.h>
#include <time.h>
#include <wchar.h>

#include <cmath>
#include <cstdio>
#include <cwchar>
#include <string_view>

namespace DicomDateTime {
namespace {

constexpr double kSecondsPerDay = 86400.0;

template <typename Char>
bool IsDigit(Char c) { return c >= Char('0') && c <= Char('9'); }

// The text without leading and trailing spaces; empty for null.
template <typename Char>
std::basic_string_view<Char> Trim(const Char* text)
{
    if (!text)
        return {};
    std::basic_string_view<Char> view(text);
    while (!view.empty() && view.front() == Char(' '))
        view.remove_prefix(1);
    while (!view.empty() && view.back() == Char(' '))
        view.remove_suffix(1);
    return view;
}

// Decimal value of the leading digits of text, as a C conversion that stops at the first
// non-digit would read it.
template <typename Char>
long LeadingNumber(std::basic_string_view<Char> text)
{
    // Text without a leading digit gives 0. There is no overflow check: the callers pass pieces of
    // two or four characters.
    long value = 0;
    for (Char c : text) {
        if (!IsDigit(c))
            break;
        value = value * 10 + (c - Char('0'));
    }
    return value;
}

// Ten-thousandths of a second in ".ddd...", truncated (digits after the fourth do not count).
template <typename Char>
long FractionUnits(std::basic_string_view<Char> text)
{
    // The loop starts at 1 to step over the point. Short fractions are padded to four digits: ".5"
    // gives 5000 and ".123456" gives 1234.
    long units = 0;
    int digits = 0;
    for (std::size_t i = 1; i < text.size() && IsDigit(text[i]); ++i) {
        if (digits < 4) {
            units = units * 10 + (text[i] - Char('0'));
            ++digits;
        }
    }
    for (; digits < 4; ++digits)
        units *= 10;
    return units;
}

// The fraction as part of a second, with every digit counted, unlike FractionUnits: ".25" gives
// 0.2 + 0.05. Index 0 must be the point; reading stops at the first non-digit, such as the sign of
// an offset.
template <typename Char>
double FractionValue(std::basic_string_view<Char> text)
{
    double value = 0.0;
    double scale = 0.1;
    for (std::size_t i = 1; i < text.size() && IsDigit(text[i]); ++i, scale /= 10.0)
        value += (text[i] - Char('0')) * scale;
    return value;
}

// Takes "20240315" or the older "2024.03.15" and returns 2460385 for both. Any other length or
// character gives -1, as does null.
template <typename Char>
int ParseDaText(const Char* text)
{
    const auto view = Trim(text);
    if (view.empty())
        return -1;
    for (Char c : view)
        if (!IsDigit(c) && c != Char('.'))
            return -1;
    if (view.size() == 8 && view.find(Char('.')) == view.npos)
        return DateToJulian(static_cast<int>(LeadingNumber(view.substr(0, 4))),
                            static_cast<int>(LeadingNumber(view.substr(4, 2))),
                            static_cast<int>(LeadingNumber(view.substr(6, 2))));
    if (view.size() == 10 && view[4] == Char('.') && view[7] == Char('.')) {
        for (std::size_t i : {0u, 1u, 2u, 3u, 5u, 6u, 8u, 9u})
            if (!IsDigit(view[i]))
                return -1;
        return DateToJulian(static_cast<int>(LeadingNumber(view.substr(0, 4))),
                            static_cast<int>(LeadingNumber(view.substr(5, 2))),
                            static_cast<int>(LeadingNumber(view.substr(8, 2))));
    }
    return -1;
}

// Minutes and seconds may be missing and then count as 0: "1430" gives 522000000, and "14:30:15.5"
// gives 522155000.
template <typename Char>
int ParseTmText(const Char* text)
{
    const auto view = Trim(text);
    if (view.empty())
        return -1;
    for (Char c : view)
        if (!IsDigit(c) && c != Char('.') && c != Char(':'))
            return -1;
    // A colon anywhere makes colons compulsory between all components, so "14:3015" is refused.
    const bool colons = view.find(Char(':')) != view.npos;
    long components[3] = {0, 0, 0};
    std::size_t position = 0;
    for (int component = 0; component < 3; ++component) {
        if (component > 0) {
            if (position == view.size() || view[position] == Char('.'))
                break;
            if (colons) {
                if (view[position] != Char(':'))
                    return -1;
                ++position;
            }
        }
        if (position + 2 > view.size())
            return -1;  // a component that is started must be complete
        components[component] = LeadingNumber(view.substr(position, 2));
        position += 2;
        if (component == 2)
            break;
    }
    long units = 0;
    // The seconds end at index 6 in "143015" and at index 8 in "14:30:15". A point at any other
    // place, as in "1430.5", is an error.
    if (position < view.size()) {
        // Only a fraction may follow, and only right after the seconds.
        if (view[position] != Char('.') || position != (colons ? 8u : 6u))
            return -1;
        units = FractionUnits(view.substr(position));
    }
    // Summed in 64 bits, since the product with 10000 can exceed 32 bits before the narrowing.
    const long long total =
        (static_cast<long long>(components[0]) * 3600 + components[1] * 60 + components[2]) * 10000 + units;
    return static_cast<int>(total);
}

// Only the four-digit year is required; the parts after it may stop at any point, but each one
// present must have both digits.
template <typename Char>
double ParseDtText(const Char* text)
{
    const auto view = Trim(text);
    if (view.size() < 4)
        return -1.0;
    for (Char c : view)
        if (!IsDigit(c) && c != Char('.') && c != Char('+') && c != Char('-'))
            return -1.0;
    for (std::size_t i = 0; i < 4; ++i)
        if (!IsDigit(view[i]))
            return -1.0;
    // Month and day default to the first month and the first day, so that "2024" and "202402"
    // stay in the year and month they name.
    long parts[6] = {LeadingNumber(view.substr(0, 4)), 1, 1, 0, 0, 0};
    std::size_t position = 4;
    for (int part = 1; part < 6; ++part) {
        if (position == view.size() || view[position] == Char('+') || view[position] == Char('-'))
            break;
        // A half-written part such as the last digit of "2024031" is refused, and so is a point
        // before the seconds have been read.
        if (position + 2 > view.size() || !IsDigit(view[position]) || !IsDigit(view[position + 1]))
            return -1.0;
        parts[part] = LeadingNumber(view.substr(position, 2));
        position += 2;
    }
    double fraction = 0.0;
    bool hadFraction = false;
    if (position < view.size() && view[position] == Char('.')) {
        if (position != 14)
            return -1.0;  // a fraction only follows the seconds
        fraction = FractionValue(view.substr(position));
        hadFraction = true;
    }
    const int date = DateToJulian(static_cast<int>(parts[0]), static_cast<int>(parts[1]), static_cast<int>(parts[2]));
    // Present-day values lie near 2.1e11, where neighbouring doubles are about 0.00003 s apart;
    // finer fractions are lost.
    double result = date * kSecondsPerDay + static_cast<double>(parts[3] * 3600 + parts[4] * 60 + parts[5]) + fraction;
    const auto rest = view.substr(position);
    if (!hadFraction && rest.size() == 5 && (rest[0] == Char('+') || rest[0] == Char('-')) && IsDigit(rest[1]) &&
        IsDigit(rest[2]) && IsDigit(rest[3]) && IsDigit(rest[4])) {
        const long offset = LeadingNumber(rest.substr(1, 2)) * 3600 + LeadingNumber(rest.substr(3, 2)) * 60;
        result += rest[0] == Char('+') ? offset : -offset;
    }
    return result;
}

// The time fields are unsigned long because Format passes them directly to "%lu" conversions.
struct Split {
    int year = 0, month = 0, day = 0, dayOfWeek = 0;
    unsigned long hour = 0, minute = 0, second = 0, millisecond = 0;
};

// Breaks a date-time into calendar fields. The day comes from truncation, which is a floor only
// for values from zero up. 3661.5 falls on day 0 at 01:01:01 and 500 ms.
Split SplitDateTime(double dateTime)
{
    Split split;
    const int date = static_cast<int>(dateTime / kSecondsPerDay);
    JulianToDate(date, split.year, split.month, split.day);
    split.dayOfWeek = DayOfWeek(date);
    const double s = std::fmod(dateTime, kSecondsPerDay);
    split.hour = static_cast<unsigned long>(s / 3600.0);
    split.minute = static_cast<unsigned long>(std::fmod(s, 3600.0) / 60.0);
    split.second = static_cast<unsigned long>(std::fmod(s, 60.0));
    // Truncated rather than rounded, so 999.9 ms stays 999 and never becomes 1000, which would
    // need a carry into the seconds.
    split.millisecond = static_cast<unsigned long>((s - std::floor(s)) * 1000.0);
    return split;
}

// The C structure counts months from 0 and years from 1900. tm_yday and tm_isdst are not derived
// and stay 0.
std::tm TmOf(const Split& split)
{
    std::tm tm{};
    tm.tm_sec = static_cast<int>(split.second);
    tm.tm_min = static_cast<int>(split.minute);
    tm.tm_hour = static_cast<int>(split.hour);
    tm.tm_mday = split.day;
    tm.tm_mon = split.month - 1;
    tm.tm_year = split.year - 1900;
    tm.tm_wday = split.dayOfWeek;
    return tm;
}

// The user's locale as the environment names it, made once; null when the environment names
// none that the C library has.
locale_t UserLocale()
{
    // A function-local static is initialised once even with concurrent first calls. The locale is
    // kept for the life of the process.
    static const locale_t locale = newlocale(LC_ALL_MASK, "", static_cast<locale_t>(nullptr));
    return locale;
}

// Narrow and wide spellings of the formats and locale calls.
struct Narrow {
    using Char = char;
    // The arguments go into a C variadic call unchecked, so each must have exactly the type its
    // format names.
    static int Print(char* out, std::size_t size, const char* format, auto... args) { return std::snprintf(out, size, format, args...); }
    static std::size_t LocaleFormat(char* out, std::size_t size, const char* format, const std::tm& tm, locale_t locale)
    {
        return strftime_l(out, size, format, &tm, locale);
    }
    static constexpr const char* kYear = "%ld";
    static constexpr const char* kPadded2 = "%02lu";
    static constexpr const char* kYear2 = "%02ld";
    static constexpr const char* kPlain = "%lu";
    static constexpr const char* kPlainSigned = "%ld";
    static constexpr const char* kPadded3 = "%03lu";
    // Takes long and unsigned long, unlike the wide spelling, which takes int and unsigned; this
    // is why Format has two calls for it.
    static constexpr const char* kIsoDate = "%04ld-%02lu-%02lu";
    static constexpr const char* kShortDate = "%x";
    static constexpr const char* kTime = "%X";
};

// Must offer the same names as Narrow, since Format uses either one as its Text parameter. Where
// snprintf returns the needed length for a short buffer, swprintf returns a negative number;
// Format looks at neither.
struct Wide {
    using Char = wchar_t;
    static int Print(wchar_t* out, std::size_t size, const wchar_t* format, auto... args) { return std::swprintf(out, size, format, args...); }
    static std::size_t LocaleFormat(wchar_t* out, std::size_t size, const wchar_t* format, const std::tm& tm, locale_t locale)
    {
        return wcsftime_l(out, size, format, &tm, locale);
    }
    static constexpr const wchar_t* kYear = L"%ld";
    static constexpr const wchar_t* kPadded2 = L"%02lu";
    static constexpr const wchar_t* kYear2 = L"%02ld";
    static constexpr const wchar_t* kPlain = L"%lu";
    static constexpr const wchar_t* kPlainSigned = L"%ld";
    static constexpr const wchar_t* kPadded3 = L"%03lu";
    static constexpr const wchar_t* kIsoDate = L"%04d-%02u-%02u";
    static constexpr const wchar_t* kShortDate = L"%x";
    static constexpr const wchar_t* kTime = L"%X";
};

// Expands a strftime-like pattern into out and returns the length without the NUL. Output that
// does not fit is cut, and an unset value or a null pattern gives an empty string.
template <typename Text>
std::size_t Format(double dateTime, const typename Text::Char* pattern, std::size_t size, typename Text::Char* out)
{
    using Char = typename Text::Char;
    if (!out || size == 0)
        return 0;
    // Terminated before the early return below, so the caller finds a valid string even when
    // nothing is formatted.
    out[0] = 0;
    if (dateTime == -1.0 || !pattern)
        return 0;
    const Split split = SplitDateTime(dateTime);
    std::size_t length = 0;
    constexpr std::size_t kMaxReplacement = 63;
    // The + 1 reserves room for the final NUL; with a size of 1 only the NUL is written.
    for (const Char* p = pattern; *p && length + 1 < size; ++p) {
        if (*p != Char('%')) {
            out[length++] = *p;
            continue;
        }
        ++p;
        bool plain = false;
        // "#" drops the leading zero: for March, "%m" gives "03" and "%#m" gives "3".
        if (*p == Char('#')) {
            plain = true;
            ++p;
        }
        // The pattern ended in "%" or "%#". Leaving here matters, as the loop's ++p would
        // otherwise step past the NUL.
        if (!*p)
            break;
        // Zero-filled, so an unknown letter leaves it empty and adds nothing to the output.
        Char piece[kMaxReplacement + 1] = {};
        const std::size_t pieceSize = sizeof piece / sizeof piece[0];
        switch (static_cast<char>(*p)) {
        case 'Y': Text::Print(piece, pieceSize, Text::kYear, static_cast<long>(split.year)); break;
        // "%y" keeps the last two digits: 2005 gives "05", or "5" with "#".
        case 'y': Text::Print(piece, pieceSize, plain ? Text::kPlainSigned : Text::kYear2, static_cast<long>(split.year % 100)); break;
        case 'm': Text::Print(piece, pieceSize, plain ? Text::kPlain : Text::kPadded2, static_cast<unsigned long>(split.month)); break;
        case 'd': Text::Print(piece, pieceSize, plain ? Text::kPlain : Text::kPadded2, static_cast<unsigned long>(split.day)); break;
        case 'H': Text::Print(piece, pieceSize, plain ? Text::kPlain : Text::kPadded2, split.hour); break;
        case 'M': Text::Print(piece, pieceSize, plain ? Text::kPlain : Text::kPadded2, split.minute); break;
        case 'S': Text::Print(piece, pieceSize, plain ? Text::kPlain : Text::kPadded2, split.second); break;
        case 'f': Text::Print(piece, pieceSize, plain ? Text::kPlain : Text::kPadded3, split.millisecond); break;
        case 'x':
            // A result of 0 means that the locale's text did not fit or was empty. The date then
            // falls back to year-month-day with hyphens.
            if (!UserLocale() || Text::LocaleFormat(piece, pieceSize, Text::kShortDate, TmOf(split), UserLocale()) == 0) {
                if constexpr (std::is_same_v<Char, char>)
                    Text::Print(piece, pieceSize, Text::kIsoDate, static_cast<long>(split.year),
                                static_cast<unsigned long>(split.month), static_cast<unsigned long>(split.day));
                else
                    Text::Print(piece, pieceSize, Text::kIsoDate, split.year, static_cast<unsigned>(split.month),
                                static_cast<unsigned>(split.day));
            }
            break;
        case 'X':
            // After a failed call the buffer's contents are undefined, so it is emptied
            // explicitly; unlike the date, the time has no fallback.
            if (!UserLocale() || Text::LocaleFormat(piece, pieceSize, Text::kTime, TmOf(split), UserLocale()) == 0)
                piece[0] = 0;
            break;
        case '%': piece[0] = Char('%'); break;
        default: break;
        }
        for (std::size_t i = 0; piece[i] && i < kMaxReplacement && length + 1 < size; ++i)
            out[length++] = piece[i];
    }
    out[length] = 0;
    return length;
}

// The inverse of ParseDaText: 2460385 gives "20240315", and an unset date gives empty text.
template <typename Char>
std::basic_string<Char> DateText(int date)
{
    if (date == -1)
        return {};
    int year = 0, month = 0, day = 0;
    JulianToDate(date, year, month, day);
    Char buffer[48];
    if constexpr (std::is_same_v<Char, char>)
        std::snprintf(buffer, std::size(buffer), "%04ld%02ld%02ld", static_cast<long>(year), static_cast<long>(month), static_cast<long>(day));
    else
        std::swprintf(buffer, std::size(buffer), L"%04ld%02ld%02ld", static_cast<long>(year), static_cast<long>(month), static_cast<long>(day));
    return buffer;
}

// Writes all four fraction digits even when they are zero. For 522155000 the hour is 14, the
// minute (52215 - 50400) / 60 = 30, the second 52215 - 870 * 60 = 15 and the fraction 5000, which
// makes "143015.5000".
template <typename Char>
std::basic_string<Char> TimeText(int time)
{
    if (time == -1)
        return {};
    const long t = time;
    const long hour = t / 36000000;
    const long minute = (t / 10000 - hour * 3600) / 60;
    const long second = t / 10000 - (t / 600000) * 60;
    const long fraction = t % 10000;
    Char buffer[64];
    if constexpr (std::is_same_v<Char, char>)
        std::snprintf(buffer, std::size(buffer), "%02ld%02ld%02ld.%04ld", hour, minute, second, fraction);
    else
        std::swprintf(buffer, std::size(buffer), L"%02ld%02ld%02ld.%04ld", hour, minute, second, fraction);
    return buffer;
}

}  // namespace

int ParseDA(const char* text) { return ParseDaText(text); }
int ParseDAW(const wchar_t* text) { return ParseDaText(text); }
int ParseTM(const char* text) { return ParseTmText(text); }
int ParseTMW(const wchar_t* text) { return ParseTmText(text); }
double ParseDT(const char* text) { return ParseDtText(text); }
double ParseDTW(const wchar_t* text) { return ParseDtText(text); }

std::string DateToDA(int date) { return DateText<char>(date); }
std::wstring DateToDAW(int date) { return DateText<wchar_t>(date); }
std::string TimeToTM(int time) { return TimeText<char>(time); }
std::wstring TimeToTMW(int time) { return TimeText<wchar_t>(time); }

std::size_t FormatDateTime(double dateTime, const char* pattern, std::size_t size, char* out)
{
    return Format<Narrow>(dateTime, pattern, size, out);
}
std::size_t FormatDateTimeW(double dateTime, const wchar_t* pattern, std::size_t size, wchar_t* out)
{
    return Format<Wide>(dateTime, pattern, size, out);
}
// An unset date or time stays unset rather than turning into a day before the epoch.
std::size_t FormatDate(int date, const char* pattern, std::size_t size, char* out)
{
    return Format<Narrow>(date == -1 ? -1.0 : date * kSecondsPerDay, pattern, size, out);
}
std::size_t FormatDateW(int date, const wchar_t* pattern, std::size_t size, wchar_t* out)
{
    return Format<Wide>(date == -1 ? -1.0 : date * kSecondsPerDay, pattern, size, out);
}
// The time is placed on day 0, so only time fields are meaningful in the pattern. The unset value
// needs its own case, since -1 / 10000.0 would not equal the -1.0 that Format tests for.
std::size_t FormatTime(int time, const char* pattern, std::size_t size, char* out)
{
    return Format<Narrow>(time == -1 ? -1.0 : time / 10000.0, pattern, size, out);
}
std::size_t FormatTimeW(int time, const wchar_t* pattern, std::size_t size, wchar_t* out)
{
    return Format<Wide>(time == -1 ? -1.0 : time / 10000.0, pattern, size, out);
}

// Both halves are needed: if either is unset, so is the result.
double MakeDateTime(int date, int time)
{
    if (date == -1 || time == -1)
        return -1.0;
    return date * kSecondsPerDay + time / 10000.0;
}

// Julian day 0 was a Monday, so adding 1 makes Sunday 0: 2460385 gives 5, a Friday. The addition
// is done in 64 bits to keep the largest int from overflowing.
int DayOfWeek(int date) { return static_cast<int>((static_cast<long long>(date) + 1) % 7); }

// An unset value fills every field with 0xFFFF, which no real date or time produces in the month,
// day or time fields.
void ToSystemTime(double dateTime, SystemTime& out)
{
    if (dateTime == -1.0) {
        out = {0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF};
        return;
    }
    const Split split = SplitDateTime(dateTime);
    out.wYear = static_cast<std::uint16_t>(split.year);
    out.wMonth = static_cast<std::uint16_t>(split.month);
    out.wDayOfWeek = static_cast<std::uint16_t>(split.dayOfWeek);
    out.wDay = static_cast<std::uint16_t>(split.day);
    out.wHour = static_cast<std::uint16_t>(split.hour);
    out.wMinute = static_cast<std::uint16_t>(split.minute);
    out.wSecond = static_cast<std::uint16_t>(split.second);
    out.wMilliseconds = static_cast<std::uint16_t>(split.millisecond);
}

// Unset is passed on as -1.0, because -1 times 86400 would look like an ordinary value to
// ToSystemTime.
void DateToSystemTime(int date, SystemTime& out) { ToSystemTime(date == -1 ? -1.0 : date * kSecondsPerDay, out); }

int SystemTimeToDate(const SystemTime& value) { return DateToJulian(value.wYear, value.wMonth, value.wDay); }

double SystemTimeToDateTime(const SystemTime& value)
{
    return SystemTimeToDate(value) * kSecondsPerDay + value.wHour * 3600.0 + value.wMinute * 60.0 + value.wSecond +
           value.wMilliseconds / 1000.0;
}

// An hour is 36000000 units and a millisecond is 10: 14:30:15.500 gives 522155000, the same number
// ParseTM returns for that time.
int SystemTimeToTime(const SystemTime& value)
{
    return value.wHour * 36000000 + value.wMinute * 600000 + value.wSecond * 10000 + value.wMilliseconds * 10;
}

void ToTm(double dateTime, std::tm& out)
{
    // Clears the fields that neither branch below sets in the unset case, tm_yday and tm_isdst.
    out = {};
    if (dateTime == -1.0) {
        out.tm_sec = out.tm_min = out.tm_hour = out.tm_mday = out.tm_mon = out.tm_year = out.tm_wday = -1;
        return;
    }
    out = TmOf(SplitDateTime(dateTime));
}

void DateToTm(int date, std::tm& out) { ToTm(date == -1 ? -1.0 : date * kSecondsPerDay, out); }

// ToTm would fill in the calendar date of Julian day 0, so the date fields are zeroed for a real
// time. For an unset one they keep their -1.
void TimeToTm(int time, std::tm& out)
{
    ToTm(time == -1 ? -1.0 : time / 10000.0, out);
    if (time != -1)
        out.tm_mday = out.tm_mon = out.tm_year = out.tm_wday = 0;
}

int TmToDate(const std::tm& value)
{
    // All three fields must be -1, as ToTm leaves them for an unset value. A tm_year of -1 alone
    // is the year 1899.
    if (value.tm_year == -1 && value.tm_mon == -1 && value.tm_mday == -1)
        return -1;
    return DateToJulian(value.tm_year + 1900, value.tm_mon + 1, value.tm_mday);
}

// struct tm has no fraction, so the result is a whole number of seconds in ten-thousandths. An
// hour of -1 marks an unset time.
int TmToTime(const std::tm& value)
{
    if (value.tm_hour == -1)
        return -1;
    return (value.tm_hour * 3600 + value.tm_min * 60 + value.tm_sec) * 10000;
}

int DateToJulian(int year, int month, int day)
{
    // Fliegel and Van Flandern, in 64 bits so that no input overflows.
    const long long y = year, m = month, d = day;
    // -1 for January and February and 0 for the other months, which counts those two with the
    // previous year and puts the leap day at the end. This relies on integer division truncating
    // towards zero.
    const long long a = (m - 14) / 12;
    // For 15 March 2024 this is 15 - 32075 + 2492466 + 30 - 51 = 2460385. Each division must
    // truncate where it stands, so the terms cannot be regrouped.
    return static_cast<int>(d - 32075 + 1461 * (y + 4800 + a) / 4 + 367 * (m - 2 - a * 12) / 12 -
                            3 * ((y + 4900 + a) / 100) / 4);
}

// The inverse of DateToJulian. n counts 400-year cycles of 146097 days and i the years within one:
// 2460385 gives n = 69, i = 24 and j = 1, hence day 15, month 3, year 2024.
void JulianToDate(int date, int& year, int& month, int& day)
{
    long long l = static_cast<long long>(date) + 68569;
    const long long n = 4 * l / 146097;
    l -= (146097 * n + 3) / 4;
    const long long i = 4000 * (l + 1) / 1461001;
    l = l - 1461 * i / 4 + 31;
    const long long j = 80 * l / 2447;
    day = static_cast<int>(l - 2447 * j / 80);
    // j counts months from March as 1, so l is 1 only for January and February; it takes 12 off
    // the month and adds one to the year.
    l = j / 11;
    month = static_cast<int>(j + 2 - 12 * l);
    year = static_cast<int>(100 * (n - 49) + i + l);
}

// The distance between the first days of two successive months, which brings leap years in by
// itself: February has 29 days in 2024 and 28 in 2023.
int DaysInMonth(int month, int year)
{
    const int next = month == 12 ? DateToJulian(year + 1, 1, 1) : DateToJulian(year, month + 1, 1);
    return next - DateToJulian(year, month, 1);
}

// The current date-time in local time, not UTC, on the same scale as MakeDateTime and cut to
// milliseconds. localtime_r fills the caller's structure, so threads share no static buffer.
double Now()
{
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    std::tm local{};
    localtime_r(&now.tv_sec, &local);
    return DateToJulian(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday) * kSecondsPerDay +
           // NOLINTNEXTLINE(bugprone-integer-division): whole milliseconds, on purpose
           local.tm_hour * 3600.0 + local.tm_min * 60.0 + local.tm_sec + (now.tv_nsec / 1000000) / 1000.0;
}

}  // namespace DicomDateTime

#include "platform/resources/DateTimeFormat.h"

#include "platform/base/LastError.h"
#include "platform/base/LocaleFormats.h"
#include "platform/base/UserLocale.h"

#include <string>
#include <string_view>

namespace {

const platform::KnownLocale* LocaleOf(LCID locale)
{
    return locale == LOCALE_USER_DEFAULT ? &platform::UserLocale() : platform::FindLocale(locale);
}

bool IsLeapYear(int year)
{
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int DaysInMonth(int year, int month)
{
    constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

// 0 for Sunday, whatever the record's own day of the week says.
int DayOfWeek(int year, int month, int day)
{
    constexpr int kOffsets[] = {0, 3, 2, 5, 0, 3, 5, 1, 4, 6, 2, 4};
    if (month < 3)
        --year;
    return (year + year / 4 - year / 100 + year / 400 + kOffsets[month - 1] + day) % 7;
}

void AppendNumber(std::wstring& out, int value, int digits)
{
    wchar_t text[12];
    int length = 0;
    unsigned rest = static_cast<unsigned>(value);
    do {
        text[length++] = static_cast<wchar_t>(L'0' + rest % 10);
        rest /= 10;
    } while (rest != 0);
    for (int i = length; i < digits; ++i)
        out += L'0';
    while (length > 0)
        out += text[--length];
}

// Walks a picture: quoted text and other characters are copied, each run of one picture letter
// is handed to `field` with its length.
template <class Field>
void ExpandPicture(std::wstring_view picture, std::wstring& out, std::wstring_view letters, Field field)
{
    for (std::size_t i = 0; i < picture.size();) {
        const wchar_t c = picture[i];
        if (c == L'\'') {
            ++i;
            while (i < picture.size()) {
                if (picture[i] == L'\'') {
                    if (i + 1 < picture.size() && picture[i + 1] == L'\'') {
                        out += L'\'';
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                out += picture[i++];
            }
            continue;
        }
        if (letters.find(c) == std::wstring_view::npos) {
            out += c;
            ++i;
            continue;
        }
        std::size_t run = 1;
        while (i + run < picture.size() && picture[i + run] == c)
            ++run;
        field(c, static_cast<int>(run));
        i += run;
    }
}

int Hand(const std::wstring& text, LPWSTR data, int size)
{
    const int needed = static_cast<int>(text.size()) + 1;
    if (size == 0)
        return needed;
    if (size < needed) {
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return 0;
    }
    text.copy(data, text.size());
    data[text.size()] = L'\0';
    return needed;
}

// The locale of a call whose flags and buffer are right; null with the last error set.
const platform::KnownLocale* CheckedLocale(LCID locale, bool flagsFit, LPWSTR data, int size)
{
    const platform::KnownLocale* known = LocaleOf(locale);
    if (known == nullptr || size < 0 || (size > 0 && data == nullptr)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    if (!flagsFit) {
        SetLastError(ERROR_INVALID_FLAGS);
        return nullptr;
    }
    return known;
}

SYSTEMTIME TimeOrNow(const SYSTEMTIME* time)
{
    SYSTEMTIME moment{};
    if (time != nullptr)
        return *time;
    GetLocalTime(&moment);
    return moment;
}

}

int GetDateFormatW(LCID locale, DWORD flags, const SYSTEMTIME* time, LPCWSTR format, LPWSTR data, int size)
{
    const bool flagsFit = format != nullptr ? flags == 0 : flags == DATE_SHORTDATE || flags == DATE_LONGDATE;
    const platform::KnownLocale* known = CheckedLocale(locale, flagsFit, data, size);
    if (known == nullptr)
        return 0;
    const SYSTEMTIME moment = TimeOrNow(time);
    time = &moment;
    const int year = time->wYear;
    const int month = time->wMonth;
    const int day = time->wDay;
    if (year < 1601 || year > 30827 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    const platform::LocaleFormats& formats = platform::FormatsOf(*known);
    const platform::CalendarNames& names = *formats.names;
    const std::wstring_view picture = format != nullptr        ? format
                                      : flags == DATE_LONGDATE ? formats.longDate
                                                               : formats.shortDate;
    std::wstring out;
    ExpandPicture(picture, out, L"dMy", [&](wchar_t letter, int run) {
        switch (letter) {
        case L'd':
            if (run <= 2)
                AppendNumber(out, day, run);
            else
                out += run == 3 ? names.abbreviatedDays[DayOfWeek(year, month, day)]
                                : names.days[DayOfWeek(year, month, day)];
            break;
        case L'M':
            if (run <= 2)
                AppendNumber(out, month, run);
            else
                out += run == 3 ? names.abbreviatedMonths[month - 1] : names.months[month - 1];
            break;
        default: // y
            if (run <= 2)
                AppendNumber(out, year % 100, run);
            else
                AppendNumber(out, year, 1);
            break;
        }
    });
    return Hand(out, data, size);
}

int GetTimeFormatW(LCID locale, DWORD flags, const SYSTEMTIME* time, LPCWSTR format, LPWSTR data, int size)
{
    const platform::KnownLocale* known = CheckedLocale(locale, flags == 0, data, size);
    if (known == nullptr)
        return 0;
    const SYSTEMTIME moment = TimeOrNow(time);
    time = &moment;
    const int hour = time->wHour;
    const int minute = time->wMinute;
    const int second = time->wSecond;
    if (hour > 23 || minute > 59 || second > 59) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    const platform::LocaleFormats& formats = platform::FormatsOf(*known);
    const std::wstring_view picture = format != nullptr ? format : formats.time;
    std::wstring out;
    ExpandPicture(picture, out, L"hHmst", [&](wchar_t letter, int run) {
        const int digits = run >= 2 ? 2 : 1;
        switch (letter) {
        case L'h':
            AppendNumber(out, hour % 12 == 0 ? 12 : hour % 12, digits);
            break;
        case L'H':
            AppendNumber(out, hour, digits);
            break;
        case L'm':
            AppendNumber(out, minute, digits);
            break;
        case L's':
            AppendNumber(out, second, digits);
            break;
        default: { // t
            const std::wstring_view marker = hour < 12 ? formats.am : formats.pm;
            out += run >= 2 ? marker : marker.substr(0, 1);
            break;
        }
        }
    });
    return Hand(out, data, size);
}

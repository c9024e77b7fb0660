#pragma once
// How the locales of the user-locale table write dates and times: the short and long date
// pictures, the default time picture, the time markers and the names of months and days.
#include "platform/base/UserLocale.h"

namespace platform {

struct CalendarNames {
    const wchar_t* months[12];
    const wchar_t* abbreviatedMonths[12];
    const wchar_t* days[7]; // Sunday first
    const wchar_t* abbreviatedDays[7];
};

struct LocaleFormats {
    const wchar_t* shortDate;
    const wchar_t* longDate;
    const wchar_t* time;
    const wchar_t* am;
    const wchar_t* pm;
    const CalendarNames* names;
};

// The formats of a locale of the table; English (United States) for one without formats of its
// own.
const LocaleFormats& FormatsOf(const KnownLocale& locale);

}

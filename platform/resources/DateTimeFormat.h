#pragma once
// Dates and times written the way a locale writes them, from its pictures or from one the
// caller gives. Date pictures: d, dd (day), ddd, dddd (day name), M, MM (month), MMM, MMMM
// (month name), y, yy (year in the century), yyyy (year); time pictures: h, hh (12-hour), H,
// HH (24-hour), m, mm, s, ss, t, tt (time marker). Text in single quotes is copied, '' inside
// quotes gives one quote, and every other character stands for itself.
#include "platform/base/SystemTime.h"
#include "platform/resources/Locale.h"

inline constexpr DWORD DATE_SHORTDATE = 0x00000001;
inline constexpr DWORD DATE_LONGDATE = 0x00000002;

// Writes the date of `time` (null: now, local time) into `data` in the picture `format`, or
// without one in the locale's short or long date format as `flags` chooses; the time fields are
// not read. Answers the length with the terminator; with `size` 0 only the needed length. 0 on
// failure: ERROR_INVALID_FLAGS for flags beside a picture or other flags,
// ERROR_INVALID_PARAMETER for an unknown locale, a date that does not exist or a missing
// buffer, ERROR_INSUFFICIENT_BUFFER.
int GetDateFormatW(LCID locale, DWORD flags, const SYSTEMTIME* time, LPCWSTR format, LPWSTR data, int size);
// The same for the time of `time` in the picture `format`, or the locale's default time format
// (flags 0 only); the date fields are not read.
int GetTimeFormatW(LCID locale, DWORD flags, const SYSTEMTIME* time, LPCWSTR format, LPWSTR data, int size);

#pragma once
// DICOM dates (DA), times (TM) and date-times (DT) and the program's three numeric forms of them:
//   date: Julian day number of the proleptic Gregorian calendar (1 January 2000 is 2451545);
//   time: 1/10000 seconds since midnight (0 to 863999999 for a real time of day);
//   date-time: seconds from the start of Julian day 0, date * 86400 + time / 10000.
// -1 (-1.0 for date-times) means "not set" in all three. Nothing here throws; invalid texts give
// -1 and unset values give empty texts.
#include "platform/base/SystemTime.h"

#include <cstddef>
#include <cstdint>
#include <ctime>
#include <string>

namespace DicomDateTime {

// The platform's broken-down local time record, with its field order and 16-bit fields.
// An unset value has every field 0xFFFF.
using SystemTime = SYSTEMTIME;

int ParseDA(const char* text);
int ParseDAW(const wchar_t* text);
int ParseTM(const char* text);
int ParseTMW(const wchar_t* text);
// A DT without month or day stands for the first month and the first day ("2024" is
// 1 January 2024).
double ParseDT(const char* text);
double ParseDTW(const wchar_t* text);

// YYYYMMDD and HHMMSS.FFFF; empty for -1.
std::string DateToDA(int date);
std::wstring DateToDAW(int date);
std::string TimeToTM(int time);
std::wstring TimeToTMW(int time);

// Formats through a strftime-like pattern: %Y %y %m %d %H %M %S %f (milliseconds), %x (the
// user's short date), %X (the user's time), %%; "%#" drops the zero padding. out receives at
// most size - 1 characters and a terminating zero. Returns the number of characters written.
// Unset values give an empty text. FormatDate and FormatTime format the date at midnight and the
// time on day 0.
std::size_t FormatDateTime(double dateTime, const char* pattern, std::size_t size, char* out);
std::size_t FormatDateTimeW(double dateTime, const wchar_t* pattern, std::size_t size, wchar_t* out);
std::size_t FormatDate(int date, const char* pattern, std::size_t size, char* out);
std::size_t FormatDateW(int date, const wchar_t* pattern, std::size_t size, wchar_t* out);
std::size_t FormatTime(int time, const char* pattern, std::size_t size, char* out);
std::size_t FormatTimeW(int time, const wchar_t* pattern, std::size_t size, wchar_t* out);

// -1.0 when either part is -1.
double MakeDateTime(int date, int time);
// 0 = Sunday.
int DayOfWeek(int date);

void ToSystemTime(double dateTime, SystemTime& out);
void DateToSystemTime(int date, SystemTime& out);
int SystemTimeToDate(const SystemTime& value);
double SystemTimeToDateTime(const SystemTime& value);
int SystemTimeToTime(const SystemTime& value);

void ToTm(double dateTime, std::tm& out);
void DateToTm(int date, std::tm& out);
void TimeToTm(int time, std::tm& out);
int TmToDate(const std::tm& value);
int TmToTime(const std::tm& value);

// Month and day are not range-checked: month 13 or day 40 roll forward, month 0 is December of
// the year before and day 0 the last day of the month before.
int DateToJulian(int year, int month, int day);
void JulianToDate(int date, int& year, int& month, int& day);
int DaysInMonth(int month, int year);

// The local wall-clock time, with milliseconds.
double Now();

}  // namespace DicomDateTime

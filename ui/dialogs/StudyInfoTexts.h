#pragma once
// The texts of the study information: the age and sex of the patient, dates in the user's
// short form and the study time.
#include "ui/neighbours/DateTimeRecord.h"

#include <string>
#include <string_view>

// The stored age text without blanks and leading zeros ("045Y" is "45Y") and a blank; without
// one, the whole years from birth to study through `yearsFormat` (a pack text taking one integer)
// and a blank when both dates are complete; then the sex.
std::wstring FormatAgeAndSex(std::wstring_view age, std::wstring_view sex, const DateTimeRecord& birth,
                             const DateTimeRecord& study, std::wstring_view yearsFormat);
// Whole years from `birth` to `on`; both dates complete.
int WholeYearsBetween(const DateTimeRecord& birth, const DateTimeRecord& on);
// The date in the user's short form; empty unless day, month and year are known.
std::wstring FormatStudyInfoDate(const DateTimeRecord& date);
// "hh:mm:ss"; empty unless hour, minute and second are known.
std::wstring FormatStudyInfoTime(const DateTimeRecord& time);

#include "ui/dialogs/StudyInfoTexts.h"

#include "core/dicomtext/DicomDateTime.h"
#include "ui/dialogs/PackTextFormat.h"

#include <cstdio>
#include <cwctype>

namespace {

std::wstring_view TrimAgeText(std::wstring_view text)
{
    while (!text.empty() && std::iswspace(text.front()) != 0)
        text.remove_prefix(1);
    while (!text.empty() && std::iswspace(text.back()) != 0)
        text.remove_suffix(1);
    return text;
}

bool IsAsciiDigit(wchar_t character)
{
    return character >= L'0' && character <= L'9';
}

}

int WholeYearsBetween(const DateTimeRecord& birth, const DateTimeRecord& on)
{
    int years = on.year - birth.year;
    if (on.month < birth.month || (on.month == birth.month && on.day < birth.day))
        --years;
    return years;
}

std::wstring FormatAgeAndSex(std::wstring_view age, std::wstring_view sex, const DateTimeRecord& birth,
                             const DateTimeRecord& study, std::wstring_view yearsFormat)
{
    std::wstring text;
    if (!age.empty()) {
        std::wstring_view trimmed = TrimAgeText(age);
        while (trimmed.size() > 1 && trimmed.front() == L'0' && IsAsciiDigit(trimmed[1]))
            trimmed.remove_prefix(1);
        text.assign(trimmed);
        text += L' ';
    } else if (birth.HasDate() && study.HasDate()) {
        // The blank keeps the sex apart from the years as from a stored age.
        text = FormatPackText(yearsFormat, {WholeYearsBetween(birth, study)});
        text += L' ';
    }
    text += sex;
    return text;
}

std::wstring FormatStudyInfoDate(const DateTimeRecord& date)
{
    if (!date.HasDate())
        return {};
    wchar_t buffer[128] = {};
    DicomDateTime::FormatDateW(DicomDateTime::DateToJulian(date.year, date.month, date.day), L"%x", std::size(buffer),
                               buffer);
    return buffer;
}

std::wstring FormatStudyInfoTime(const DateTimeRecord& time)
{
    if (!time.HasTime())
        return {};
    wchar_t buffer[32] = {};
    std::swprintf(buffer, std::size(buffer), L"%02d:%02d:%02d", time.hour, time.minute, time.second);
    return buffer;
}

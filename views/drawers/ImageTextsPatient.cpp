// "%patient_age_and_sex": the patient's age as the series gives it, or as computed from the birth
// and study dates, followed by the patient's sex.
#include "views/drawers/ImageTexts.h"

#include "objectmodel/DateTimeRecord.h"
#include "objectmodel/Series.h"
#include "platform/resources/ResourceIdentifiers.h"
#include "views/drawers/PlaceholderDates.h"
#include "views/drawers/PlaceholderSources.h"
#include "views/drawers/ResourceText.h"

#include <cwctype>
#include <mutex>
#include <string>

namespace views {

namespace {

bool IsDecimalDigit(wchar_t c)
{
    return c >= L'0' && c <= L'9';
}

// The stored age without white space at its ends and without leading zeros before a digit
// ("045Y" is "45Y", "000D" is "0D", "0" stays).
std::wstring ShownAge(std::wstring age)
{
    std::size_t begin = 0;
    while (begin < age.size() && std::iswspace(static_cast<wint_t>(age[begin])) != 0)
        ++begin;
    std::size_t end = age.size();
    while (end > begin && std::iswspace(static_cast<wint_t>(age[end - 1])) != 0)
        --end;
    age = age.substr(begin, end - begin);
    std::size_t zeros = 0;
    while (age.size() - zeros >= 2 && age[zeros] == L'0' && IsDecimalDigit(age[zeros + 1]))
        ++zeros;
    return age.erase(0, zeros);
}

// Whole years from the birth date to the study date: one less while the birthday of the study's
// year is still to come. Negative when the birth date lies after the study date.
int YearsBetween(const odm::DateTimeRecord& birth, const odm::DateTimeRecord& study)
{
    int years = study.year - birth.year;
    if (study.month < birth.month || (study.month == birth.month && study.dayOfMonth < birth.dayOfMonth))
        --years;
    return years;
}

}

std::wstring PatientAgeAndSexText(CBaseView* view)
{
    const utility::intrusive_ptr<odm::Series> series = SeriesShownIn(view);
    if (!series)
        return {};
    std::wstring age;
    std::wstring sex;
    odm::DateTimeRecord birth;
    odm::DateTimeRecord study;
    {
        const std::lock_guard lock(series->GetLock());
        age = series->GetPatientAge();
        sex = series->GetPatientSex();
        birth = series->GetPatientBirthDate();
        study = series->GetStudyDate();
    }
    std::wstring text;
    if (!age.empty()) {
        text = ShownAge(age);
        if (!text.empty())
            text += L' ';
    }
    // Also an age of white space only: the dates may still tell it.
    if (text.empty() && IsDateKnown(birth) && IsDateKnown(study))
        text = resourcetext::Format(IDS_X_YEAR, {YearsBetween(birth, study)});
    return text + sex;
}

}

/*
 * Decides whether the held study goes before another one in a study list. The call operator
 * compares patient IDs first when grouping is on, and then uses either ByDate or the opening
 * number. Reverse sorting acts on the patient key as well as on the key after it.
 */
#include "studies/ThumbnailStudyOrder.h"

#include "settings/ThumbnailPaneSettings.h"
#include "studies/Study_C.h"

#include <cwctype>

namespace {

// Case-insensitive comparison of two names, character by character.
int CompareWithoutCase(const std::wstring& a, const std::wstring& b)
{
    const std::size_t length = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < length; ++i) {
        const std::wint_t left = std::towlower(static_cast<std::wint_t>(a[i]));
        const std::wint_t right = std::towlower(static_cast<std::wint_t>(b[i]));
        if (left != right)
            return left < right ? -1 : 1;
    }
    if (a.size() == b.size())
        return 0;
    // The shorter name goes first when it starts the longer one: "Ann" against "ANNA" matches over
    // three characters, then 3 < 4 gives -1.
    return a.size() < b.size() ? -1 : 1;
}

}

bool ThumbnailStudyOrder::ByDate(const utility::intrusive_ptr<Study_C>& other) const
{
    const std::int32_t byDateTime = m_study->CompareDateTime(*other);
    if (byDateTime != 0)
        return byDateTime == 1;
    // The other name is passed first, so a positive result means that the held study's name sorts
    // earlier.
    const int byName = CompareWithoutCase(other->GetPatientName(), m_study->GetPatientName());
    if (byName != 0)
        return byName > 0;
    return other->GetOpeningNumber() > m_study->GetOpeningNumber();
}

bool ThumbnailStudyOrder::operator()(const utility::intrusive_ptr<Study_C>& other) const
{
    if (!m_study || !other || m_study == other)
        return false;
    const bool groupByPatient = Settings::GetThumbnailsStudiesGroupByPatientID();
    const bool byDate = Settings::GetThumbnailsStudiesSortingByDate();
    const bool reverse = Settings::GetThumbnailsStudiesReverseSorting();
    if (groupByPatient) {
        // Different patients are decided here alone, so reversing turns the groups round but keeps
        // each patient's studies together.
        const int byPatient = other->GetPatientID().compare(m_study->GetPatientID());
        if (byPatient != 0)
            return reverse ? byPatient < 0 : byPatient > 0;
    }
    if (byDate) {
        const bool result = ByDate(other);
        return reverse ? !result : result;
    }
    const std::int64_t difference = static_cast<std::int64_t>(other->GetOpeningNumber()) - m_study->GetOpeningNumber();
    return reverse ? difference <= 0 : difference > 0;
}

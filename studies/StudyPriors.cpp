// Whether another open study is a prior study of this one.
#include "studies/Study_C.h"

#include "dicom/Utf8Conversion.h"
#include "objectmodel/DateTimeRecord.h"
#include "objectmodel/SeriesBase_C.h"
#include "settings/DicomSettings.h"
#include "studies/ComparePatientIDs.h"
#include "studies/ImportSupport.h"

#include <set>

namespace {

// The distinct modalities of the study's series (without series of derived images), in order.
std::string ModalityList(Study_C& study)
{
    std::string list;
    std::set<std::string> seen;
    const SeriesDict_C::SeriesList seriesList = study.GetSeriesDict().GetSeriesList(true);
    for (const auto& series : seriesList) {
        // Series with CT, MR, CT give `CT\MR`: empty and repeated modalities are skipped, and the
        // separator is written only between entries.
        const std::string modality = series->GetModality();
        if (modality.empty() || !seen.insert(modality).second)
            continue;
        if (!list.empty())
            list += '\\';
        list += modality;
    }
    return list;
}

}

// Every criterion must be known and match: a missing ID, sex, birth date or study date answers
// false, never "perhaps". The cheap comparisons come before the dates.
bool Study_C::IsPriorStudyOf(utility::intrusive_ptr<Study_C> other)
{
    if (!other || other.get() == this)
        return false;
    const std::wstring patientID = GetPatientID();
    if (patientID.empty())
        return false;
    if (!ComparePatientIDs(WideToUtf8String(patientID), WideToUtf8String(other->GetPatientID()),
                           Settings::GetPatientIDIsRC()))
        return false;
    const std::wstring sex = GetPatientSex();
    if (sex.empty() || sex != other->GetPatientSex())
        return false;
    if (!MatchModalityLists(ModalityList(*this), ModalityList(*other)))
        return false;
    const std::int32_t birthDate = odm::DayFromDateRecord(GetBirthDate());
    // -1 stands for no usable date. It is ruled out first, since two missing birth dates would
    // otherwise count as equal.
    if (birthDate == -1 || birthDate != odm::DayFromDateRecord(other->GetBirthDate()))
        return false;
    const std::int32_t day = odm::DayFromDateRecord(GetStudyDate());
    const std::int32_t otherDay = odm::DayFromDateRecord(other->GetStudyDate());
    if (day == -1 || otherDay == -1)
        return false;
    const std::int32_t time = odm::TimeFromTimeRecord(GetStudyTime());
    const std::int32_t otherTime = odm::TimeFromTimeRecord(other->GetStudyTime());
    // A missing time stretches this study to its day's end and the other from its day's start.
    const double end = day * 86400.0 + (time == -1 ? 86399.99999 : time / 10000.0);
    // Both moments are seconds, with times counted in ten-thousandths: 09:00 is 324000000 and
    // gives 32400. The factor 86400.0 makes the product a double; a 32-bit integer would overflow
    // from day 24856 on.
    const double otherStart = otherDay * 86400.0 + (otherTime == -1 ? 0.00001 : otherTime / 10000.0);
    // True when the other study starts no later than this one. On the same day, with no time here
    // and 09:00 there, 86399.99999 >= 32400 holds.
    return end >= otherStart;
}

#include "studies/StudyLoadOrder.h"

#include "dicom/STUDY.h"
#include "objectmodel/DateTimeRecord.h"
#include "studies/Study_C.h"
#include "studies/ThumbnailStudyOrder.h"

namespace {

// Seconds since the day count began; a record without a date is before every dated one.
double RecordSeconds(const STUDY& record)
{
    if (record.studyDate == -1)
        return -1.0;
    const double day = static_cast<double>(record.studyDate) * 86400.0;
    if (record.studyTime == -1)
        return day + 86399.99999;
    return day + static_cast<double>(record.studyTime) / 10000.0;
}

bool RecordsOfOnePatient(const STUDY& a, const STUDY& b)
{
    return !a.patientID.empty() && a.patientID == b.patientID && !a.patientSex.empty() &&
           a.patientSex == b.patientSex && a.birthDate != -1 && a.birthDate == b.birthDate;
}

bool StudiesOfOnePatient(const Study_C& a, const Study_C& b)
{
    const std::wstring id = a.GetPatientID();
    if (id.empty() || id != b.GetPatientID())
        return false;
    const std::wstring sex = a.GetPatientSex();
    if (sex.empty() || sex != b.GetPatientSex())
        return false;
    const std::int32_t birth = odm::DayFromDateRecord(a.GetBirthDate());
    return birth != -1 && birth == odm::DayFromDateRecord(b.GetBirthDate());
}

}

std::int32_t CompareStudyRecords(const STUDY& a, const STUDY& b)
{
    if (!RecordsOfOnePatient(a, b))
        return 0;
    const double first = RecordSeconds(a);
    const double second = RecordSeconds(b);
    if (first > second)
        return 1;
    if (first < second)
        return -1;
    const int byUid = a.studyInstanceUID.compare(b.studyInstanceUID);
    return byUid > 0 ? 1 : byUid < 0 ? -1 : 0;
}

std::int32_t CompareStudiesForLoading(const utility::intrusive_ptr<Study_C>& a, const utility::intrusive_ptr<Study_C>& b)
{
    if (!a || !b || a == b || !StudiesOfOnePatient(*a, *b))
        return 0;
    if (ThumbnailStudyOrder(a).ByDate(b))
        return 1;
    if (ThumbnailStudyOrder(b).ByDate(a))
        return -1;
    return 0;
}

#include "studies/PriorsQuery.h"

#include "dicom/STUDY.h"

namespace {

// The last moment of a day without a time: the day's end, short of the next day.
constexpr double kDayEnd = 86399.99999;

}

double PriorsQuery::DateTimeOf(const STUDY& study)
{
    if (study.studyDate == -1)
        return -1;
    const double day = static_cast<double>(study.studyDate) * 86400.0;
    return study.studyTime == -1 ? day + kDayEnd : day + study.studyTime / 10000.0;
}

PriorsQuery PriorsQuery::FromStudy(bool useDates, const STUDY& study)
{
    PriorsQuery result;
    result.modalities = study.modality;
    result.dateTime = DateTimeOf(study);
    result.key = study.studyInstanceUID;
    result.patientID = study.patientID;
    result.identityKind = study.birthDate;
    result.secondIdentity = study.patientSex;
    result.furtherText = study.accessionNumber;
    if (useDates && study.studyDate != -1) {
        result.matchMask |= kMatchDates;
        result.dateTo = study.studyDate;
    }
    // The store folds the six-digit form with and without its slash itself.
    result.query.patientID = study.patientID;
    result.query.studyDateFrom = result.dateFrom;
    result.query.studyDateTo = result.dateTo;
    return result;
}

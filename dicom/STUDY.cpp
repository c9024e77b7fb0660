/*
 * Copies and moves listed-study records. CopyScalars and TakeOver together cover every field,
 * split by whether a move has to empty the source; both move operations are just these two calls.
 * A field added to the record belongs in one of them, and a field that goes into TakeOver also
 * needs its own line in the copy assignment.
 */
#include "dicom/STUDY.h"

#include "dicom/RecordLists.h"

#include <utility>

namespace {

// These fields are copied even in a move, so a moved-from record still shows its dates, keys,
// flags and jobState while its texts, lists and job are gone.
void CopyScalars(STUDY& target, const STUDY& source)
{
    target.auxValue0 = source.auxValue0;
    target.auxValue1 = source.auxValue1;
    target.studyDate = source.studyDate;
    target.studyTime = source.studyTime;
    target.birthDate = source.birthDate;
    target.sourceKey = source.sourceKey;
    target.auxKey = source.auxKey;
    target.locked = source.locked;
    target.offline = source.offline;
    target.jobState = source.jobState;
    target.auxReal = source.auxReal;
    target.onDemand = source.onDemand;
    target.encrypted = source.encrypted;
}

// Takes over the texts, the set, the series and the job, leaving the source without them.
void TakeOver(STUDY& target, STUDY& source) noexcept
{
    // Exchanging with an empty value guarantees an empty source; a plain move would only leave the
    // string valid but with unspecified contents.
    target.studyInstanceUID = std::exchange(source.studyInstanceUID, {});
    target.studyID = std::exchange(source.studyID, {});
    target.accessionNumber = std::exchange(source.accessionNumber, {});
    target.studyDescription = std::exchange(source.studyDescription, {});
    target.referringPhysician = std::exchange(source.referringPhysician, {});
    target.patientID = std::exchange(source.patientID, {});
    target.patientName = std::exchange(source.patientName, {});
    target.patientSex = std::exchange(source.patientSex, {});
    target.modality = std::exchange(source.modality, {});
    target.status = std::exchange(source.status, {});
    target.auxText0 = std::exchange(source.auxText0, {});
    target.auxText1 = std::exchange(source.auxText1, {});
    target.seriesFilter = std::exchange(source.seriesFilter, {});
    target.series = std::exchange(source.series, {});
    target.job = std::exchange(source.job, nullptr); // releases the target's previous job
}

}

STUDY::STUDY(STUDY&& other) noexcept
{
    CopyScalars(*this, other);
    TakeOver(*this, other);
}

STUDY& STUDY::operator=(const STUDY& other)
{
    CopyScalars(*this, other);
    job = other.job; // the new count is raised before the old one is released
    if (this == &other)
        return *this;
    studyInstanceUID = other.studyInstanceUID;
    studyID = other.studyID;
    accessionNumber = other.accessionNumber;
    studyDescription = other.studyDescription;
    referringPhysician = other.referringPhysician;
    patientID = other.patientID;
    patientName = other.patientName;
    patientSex = other.patientSex;
    modality = other.modality;
    status = other.status;
    auxText0 = other.auxText0;
    auxText1 = other.auxText1;
    seriesFilter = other.seriesFilter;
    // With 3 series in the target and 2 in the source, the first two are assigned and the third is
    // erased; with 1 and 3, the first is assigned and two are appended.
    RecordLists::AssignInPlace(series, other.series);
    return *this;
}

STUDY& STUDY::operator=(STUDY&& other) noexcept
{
    if (this == &other)
        return *this;
    CopyScalars(*this, other);
    TakeOver(*this, other);
    return *this;
}

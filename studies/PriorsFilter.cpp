/*
 * Narrows lists of studies down to the priors of one patient and picks the current study out of
 * them. The functions that take a ListOfStudies with a `changed` flag edit it in place under a
 * lock the caller already holds, and overwrite the flag on each call. CollectSamePatient and
 * VisitOtherLists enter StudiesList::Modify themselves. ApplyRule removes nothing: it only adds
 * the studies to leave out to a set. SamePatient is the identity test shared by KeepPriors and
 * CollectSamePatient.
 */
#include "studies/PriorsFilter.h"

#include "dicom/ListOfStudies.h"
#include "dicom/STUDY.h"
#include "dicom/Study.h"
#include "settings/CachedGetters.h"
#include "settings/DicomSettings.h"
#include "studies/ComparePatientIDs.h"
#include "studies/ImportSupport.h"
#include "studies/PriorsQuery.h"
#include "studies/PriorsRule.h"
#include "studies/StudiesSourceRegistry.h"

#include <mutex>

namespace {

// Compares whole values between backslashes, so "D" is not found in "DX". For "CT\DX" and "DX" the
// first pass compares "CT", then start moves to 3 and the rest of the text, "DX", matches. A
// trailing backslash leaves start at the text's length, which compare still accepts as an empty
// value.
bool HasValue(const std::string& modalities, const std::string& value)
{
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = modalities.find('\\', start);
        if (modalities.compare(start, end == std::string::npos ? std::string::npos : end - start, value) == 0)
            return true;
        if (end == std::string::npos)
            return false;
        start = end + 1;
    }
}

// DX and CR stand for one another when the setting says so.
std::string ReferenceModalities(const std::string& modalities)
{
    if (!Settings::GetPriorsModalitiesDXCRInterpretAsOne())
        return modalities;
    // Only a missing partner is appended: "CT\DX" becomes "CT\DX\CR", while a list that names both
    // or neither stays as it is.
    const bool dx = HasValue(modalities, "DX");
    const bool cr = HasValue(modalities, "CR");
    if (dx && !cr)
        return modalities + "\\CR";
    if (cr && !dx)
        return modalities + "\\DX";
    return modalities;
}

// An empty patient ID or an empty sex in the record never matches, so two studies that both lack
// them are not taken for one patient.
bool SamePatient(const PriorsQuery& query, const STUDY& record)
{
    return !record.patientID.empty() && ComparePatientIDs(query.patientID, record.patientID, Settings::GetPatientIDIsRC())
           && !record.patientSex.empty() && record.patientSex == query.secondIdentity;
}

}

namespace PriorsFilter {

void Clear(DicomServices::ListOfStudies& studies, bool& changed)
{
    // Read before the list is emptied; afterwards the count would be zero.
    changed = studies.Count() != 0;
    studies.Clear();
}

void KeepPriors(const PriorsQuery& query, DicomServices::ListOfStudies& studies, bool& changed)
{
    const std::string modalities = ReferenceModalities(query.modalities);
    bool removed = false;
    for (auto entry = studies.GetStudies().begin(); entry != studies.GetStudies().end();) {
        const STUDY record = (*entry)->GetStudy();
        const double dateTime = PriorsQuery::DateTimeOf(record);
        // Both sides are seconds, and an equal time passes. A record without a time counts as the
        // end of its day: against a query on day 100 at 10:00 (8676000) it stands at 8726399.99999
        // and is dropped. A query without a date sets no upper limit, but a record without one is
        // always dropped.
        const bool keep = SamePatient(query, record) && record.birthDate != -1 && record.birthDate == query.identityKind
                          && dateTime != -1 && (query.dateTime == -1 || dateTime <= query.dateTime)
                          && MatchModalityLists(modalities, record.modality);
        if (keep) {
            ++entry;
        } else {
            // Erase hands back the entry after the removed one, so the loop advances only when a
            // study is kept.
            entry = studies.Erase(entry);
            removed = true;
        }
    }
    changed = removed;
}

void CollectSamePatient(const PriorsQuery& query, bool useDates, const DicomServices::ListOfStudies& studies,
                        DicomServices::StudiesList& target)
{
    for (const utility::intrusive_ptr<DicomServices::Study>& study : studies.GetStudies()) {
        const STUDY record = study->GetStudy();
        if (!SamePatient(query, record) || record.birthDate != query.identityKind)
            continue;
        // Compares days only, so a study later on the query's own day is still collected, unlike
        // in KeepPriors.
        if (useDates && record.studyDate > query.dateTo)
            continue;
        target.Modify([&record](DicomServices::ListOfStudies& targetStudies, bool& changed) {
            Append(targetStudies, record);
            changed = true;
        });
    }
}

void ApplyRule(const PriorsRule& rule, const STUDY& reference, const std::vector<StudyPtr>& view,
               std::set<const DicomServices::Study*>& excluded)
{
    std::int32_t kept = 0;
    // No study date has this value, not even a missing one (-1), so the first study in the window
    // is always counted.
    std::int32_t previousDay = -2;
    for (auto entry = view.begin(); entry != view.end(); ++entry) {
        const STUDY record = (*entry)->GetStudy();
        if (!PriorsRule::InDateWindow(rule, reference, record)) {
            excluded.insert(entry->get());
            continue;
        }
        if (rule.maximumCount < 0)
            continue;
        // Only neighbours in the view are compared, so studies of one day must stand together to
        // count once. With countDates, a maximum of 2 and days 10, 10, 9, 8, kept runs 1, 1, 2, 3
        // and exclusion starts at day 8.
        if (record.studyDate != previousDay || !rule.countDates)
            ++kept;
        previousDay = record.studyDate;
        if (kept > rule.maximumCount) {
            // Uses up the outer loop's own iterator, which is why the function returns here
            // instead of going on.
            for (; entry != view.end(); ++entry)
                excluded.insert(entry->get());
            return;
        }
    }
}

// Without a match, `current` and `modalities` keep their values and `changed` is false.
void TakeCurrent(const std::string& key, DicomServices::ListOfStudies& studies, STUDY& current, std::string& modalities,
                 bool& changed)
{
    changed = false;
    for (auto entry = studies.GetStudies().begin(); entry != studies.GetStudies().end(); ++entry) {
        const STUDY record = (*entry)->GetStudy();
        if (record.studyInstanceUID != key)
            continue;
        // The current study keeps its retrieve job and the job's state.
        const std::int32_t jobState = current.jobState;
        // Job and state are saved first because the assignment below overwrites the whole record;
        // the counted pointer keeps the job alive meanwhile.
        const utility::intrusive_ptr<IStudyJob> job = current.job;
        current = record;
        current.jobState = jobState;
        current.job = job;
        modalities = record.modality;
        // Invalidates the loop's iterator, so the function must return without another step.
        studies.Erase(entry);
        changed = true;
        return;
    }
}

// A visit that locks `other` does so while current's lock is held, so that is the lock order to
// keep elsewhere. Lists are not compared with each other: two candidates from one list cause two
// visits.
void VisitOtherLists(DicomServices::StudiesList& current, const std::string& currentKey,
                     const std::vector<utility::intrusive_ptr<LocalStudies::IDicomObject>>& candidates,
                     const std::function<void(DicomServices::StudiesList& other, DicomServices::ListOfStudies& studies,
                                              bool& changed)>& visit)
{
    for (const utility::intrusive_ptr<LocalStudies::IDicomObject>& candidate : candidates) {
        if (!candidate || candidate->GetStudyInstanceUID() == currentKey)
            continue;
        const utility::intrusive_ptr<DicomServices::StudiesList> other = StudiesSourceRegistry::FindStudiesListOf(candidate);
        if (!other)
            continue;
        current.Modify([&](DicomServices::ListOfStudies& studies, bool& changed) {
            changed = false;
            visit(*other, studies, changed);
        });
    }
}

// Returns no verdict; a caller that needs one has to record it inside the predicate.
void AllMatch(DicomServices::StudiesList& list, const std::function<bool(const STUDY&)>& predicate)
{
    list.Visit([&predicate](const DicomServices::ListOfStudies& studies) {
        for (const utility::intrusive_ptr<DicomServices::Study>& study : studies.GetStudies()) {
            if (!predicate(study->GetStudy()))
                return;
        }
    });
}

void Append(DicomServices::ListOfStudies& studies, const STUDY& record)
{
    studies.Append(utility::intrusive_ptr<DicomServices::Study>(new DicomServices::Study(record, nullptr)));
}

}

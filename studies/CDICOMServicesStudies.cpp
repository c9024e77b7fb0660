// The study-list operations of the services: prior studies, related studies, series of a listed
// study, and the local store's search.
#include "studies/CDICOMServices.h"

#include "dicom/ListOfStudies.h"
#include "dicom/SERIES.h"
#include "dicom/STUDY.h"
#include "dicom/Study.h"
#include "dicom/StudiesList.h"
#include "dicom/StudyQuery.h"
#include "localstudies/Studies.h"
#include "settings/DicomSettings.h"
#include "studies/ComparePatientIDs.h"
#include "studies/PriorsFilter.h"
#include "studies/PriorsQuery.h"
#include "studies/PriorsRule.h"
#include "studies/StudiesSourceRegistry.h"

#include <mutex>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

// Newest first: the rule counts the nearest priors first. Ties keep the list's order.
bool NewerFirst(const STUDY& left, const STUDY& right)
{
    return PriorsQuery::DateTimeOf(left) > PriorsQuery::DateTimeOf(right);
}

// Who a related-studies search looks for: the patient ID, or the name when the ID is empty.
struct RelatedPatient {
    std::string patientID;
    std::string patientName;
    std::string studyInstanceUID;
    STUDY::Key sourceKey;

    bool IsEmpty() const { return patientID.empty() && patientName.empty(); }
    // The store matches its texts folded and with wildcards, so a name or ID holding "*" or "?"
    // would bring in other patients; every candidate is judged here by the field itself.
    bool Matches(const STUDY& record, bool slashRule) const
    {
        if (!patientID.empty())
            return ComparePatientIDs(patientID, record.patientID, slashRule);
        return record.patientName == patientName;
    }
    bool IsTheStudy(const STUDY& record) const
    {
        return record.studyInstanceUID == studyInstanceUID && record.sourceKey == sourceKey;
    }
};

}

bool CDICOMServices::FindRelatedStudies(const zodcm::StudiesSource& source,
                                        const utility::intrusive_ptr<DicomServices::Study>& study,
                                        const utility::intrusive_ptr<DicomServices::StudiesList>& result,
                                        std::int32_t& status, bool leaveOutStudy)
{
    status = kRelatedNoQuery;
    if (!result || !study)
        return false;
    result->Modify([](DicomServices::ListOfStudies& studies, bool& changed) { PriorsFilter::Clear(studies, changed); });

    RelatedPatient patient;
    study->Read([&patient](const STUDY& record) {
        patient.patientID = record.patientID;
        patient.studyInstanceUID = record.studyInstanceUID;
        patient.sourceKey = record.sourceKey;
        if (record.patientID.empty())
            patient.patientName = record.patientName;
    });
    if (patient.IsEmpty())
        return false;

    // The candidates are copied out first: the source's list and the result are never locked
    // together.
    std::vector<STUDY> candidates;
    switch (source.key.kind) {
    case zodcm::StudiesSourceKey::kDicomDir:
    case zodcm::StudiesSourceKey::kWorklist:
        StudiesSourceRegistry::VisitStudiesList(source.key, [&candidates](const DicomServices::ListOfStudies& studies) {
            for (const utility::intrusive_ptr<DicomServices::Study>& listed : studies.GetStudies())
                listed->Read([&candidates](const STUDY& record) { candidates.push_back(record); });
        });
        break;
    default: {
        StudyQuery query;
        query.patientID = patient.patientID;
        query.patientName = patient.patientName;
        const utility::intrusive_ptr<DicomServices::StudiesList> found(new DicomServices::StudiesList());
        if (!SearchLocalStudies(source, found, query)) {
            status = kRelatedSearchFailed;
            return false;
        }
        found->Visit([&candidates](const DicomServices::ListOfStudies& studies) {
            for (const utility::intrusive_ptr<DicomServices::Study>& listed : studies.GetStudies())
                candidates.push_back(listed->GetStudy());
        });
        break;
    }
    }

    const bool slashRule = Settings::GetPatientIDIsRC();
    result->Modify([&](DicomServices::ListOfStudies& studies, bool& changed) {
        changed = false;
        for (const STUDY& record : candidates) {
            if (!patient.Matches(record, slashRule) || (leaveOutStudy && patient.IsTheStudy(record)))
                continue;
            PriorsFilter::Append(studies, record);
            changed = true;
        }
    });
    status = kRelatedSearched;
    return true;
}

bool CDICOMServices::FindPriorStudies(const zodcm::StudiesSource& source,
                                      const utility::intrusive_ptr<DicomServices::Study>& current,
                                      const utility::intrusive_ptr<DicomServices::StudiesList>& result,
                                      const PriorsRule& rule, bool useDates)
{
    if (!result || !current)
        return false;
    result->Modify([](DicomServices::ListOfStudies& studies, bool& changed) { PriorsFilter::Clear(studies, changed); });

    STUDY currentRecord = current->GetStudy();
    const PriorsQuery query = PriorsQuery::FromStudy(useDates, currentRecord);
    if (query.patientID.empty() || query.identityKind == -1 || (useDates && query.dateTo == -1))
        return true;

    switch (source.key.kind) {
    case zodcm::StudiesSourceKey::kWorklist: {
        // The worklist's studies name their own lists; those are searched for the patient.
        const auto worklist = StudiesSourceRegistry::GetStudiesList(source.key);
        worklist->Visit([&](const DicomServices::ListOfStudies& studies) {
            PriorsFilter::CollectSamePatient(query, useDates, studies, *result);
        });
        break;
    }
    case zodcm::StudiesSourceKey::kDicomDir: {
        const auto medium = StudiesSourceRegistry::GetStudiesList(source.key);
        medium->Visit([&](const DicomServices::ListOfStudies& studies) {
            PriorsFilter::CollectSamePatient(query, useDates, studies, *result);
        });
        break;
    }
    default:
        // The local search answers false for a device: its own search is then asked.
        if (!SearchLocalStudies(source, result, query.query) && source.key.kind == zodcm::StudiesSourceKey::kRemoteDevice)
            SearchRemoteStudies(source, result, query.query);
        break;
    }

    std::string modalities;
    result->Modify([&](DicomServices::ListOfStudies& studies, bool& changed) {
        PriorsFilter::TakeCurrent(query.key, studies, currentRecord, modalities, changed);
    });
    result->Modify([&](DicomServices::ListOfStudies& studies, bool& changed) {
        PriorsFilter::KeepPriors(query, studies, changed);
    });
    result->SetSortFunction(&NewerFirst);

    if (rule.maximumCount != 0) {
        const STUDY reference = current->GetStudy();
        std::set<const DicomServices::Study*> excluded;
        result->Modify([&](DicomServices::ListOfStudies& studies, bool& changed) {
            result->BuildSortedView();
            PriorsFilter::ApplyRule(rule, reference, result->GetSortedView(), excluded);
            changed = false;
            for (auto entry = studies.GetStudies().begin(); entry != studies.GetStudies().end();) {
                if (excluded.contains(entry->get())) {
                    entry = studies.Erase(entry);
                    changed = true;
                } else {
                    ++entry;
                }
            }
        });
    }
    return true;
}

bool CDICOMServices::GetStudySeries(const STUDY& record, std::vector<SERIES>& series)
{
    SetStatus(0, nullptr, zodcm::StudiesSourceKey());
    series.clear();
    zodcm::StudiesSourceKey key;
    key.kind = record.sourceKey.kind;
    key.serial = record.sourceKey.index;
    zodcm::StudiesSource source;
    StudiesSourceRegistry::FindSource(key, source, false);
    SetCurrentSource(source);
    switch (key.kind) {
    case zodcm::StudiesSourceKey::kLocalStudies: {
        const utility::intrusive_ptr<LocalStudies::IStudies> store = GetLocalStudies();
        auto* local = dynamic_cast<LocalStudies::Studies*>(store.get());
        return local != nullptr && local->GetSeriesList(record.studyInstanceUID, series);
    }
    case zodcm::StudiesSourceKey::kDicomDir:
        series = record.series;
        return true;
    case zodcm::StudiesSourceKey::kRemoteDevice:
        return FindRemoteSeries(source, record.studyInstanceUID, series);
    default:
        return false;
    }
}

bool CDICOMServices::SearchLocalStudies(const zodcm::StudiesSource& source,
                                        const utility::intrusive_ptr<DicomServices::StudiesList>& result,
                                        const StudyQuery& query)
{
    SetStatus(0, nullptr, zodcm::StudiesSourceKey());
    const utility::intrusive_ptr<LocalStudies::IStudies> store = GetLocalStudies();
    auto* local = dynamic_cast<LocalStudies::Studies*>(store.get());
    if (!result || source.key.kind != zodcm::StudiesSourceKey::kLocalStudies || local == nullptr || !local->IsReady())
        return false;
    // Each record read goes straight into a study of its own; they join the list only once the
    // search has succeeded.
    using StudyPtr = utility::intrusive_ptr<DicomServices::Study>;
    std::vector<StudyPtr> found;
    const auto take = [&found](STUDY& record) {
        found.push_back(StudyPtr(new DicomServices::Study(std::move(record), nullptr)));
    };
    if (!local->FindStudies(query, &m_cancel, take))
        return false;
    result->Modify([&found](DicomServices::ListOfStudies& studies, bool& changed) {
        for (StudyPtr& study : found)
            studies.Append(std::move(study));
        changed = !found.empty();
    });
    return true;
}

// The study-list operations of the services: prior studies, series of a listed study, and the
// local store's search.
#include "studies/CDICOMServices.h"

#include "dicom/ListOfStudies.h"
#include "dicom/SERIES.h"
#include "dicom/STUDY.h"
#include "dicom/Study.h"
#include "dicom/StudiesList.h"
#include "localstudies/Studies.h"
#include "studies/PriorsFilter.h"
#include "studies/PriorsQuery.h"
#include "studies/PriorsRule.h"
#include "studies/StudiesSourceRegistry.h"

#include <mutex>
#include <set>

namespace {

// Newest first: the rule counts the nearest priors first. Ties keep the list's order.
bool NewerFirst(const STUDY& left, const STUDY& right)
{
    return PriorsQuery::DateTimeOf(left) > PriorsQuery::DateTimeOf(right);
}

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
        SearchLocalStudies(source, result, query.query);
        break;
    }

    std::string modalities;
    result->Modify([&](DicomServices::ListOfStudies& studies, bool& changed) {
        PriorsFilter::TakeCurrent(query.key, studies, currentRecord, modalities, changed);
    });
    result->Modify([&](DicomServices::ListOfStudies& studies, bool& changed) {
        PriorsFilter::KeepPriors(query, studies, changed);
    });
    result->SetComparator(&NewerFirst);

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
    default:
        return false;
    }
}

bool CDICOMServices::SearchLocalStudies(zodcm::StudiesSource source,
                                        utility::intrusive_ptr<DicomServices::StudiesList> result, const StudyQuery& query)
{
    SetStatus(0, nullptr, zodcm::StudiesSourceKey());
    const utility::intrusive_ptr<LocalStudies::IStudies> store = GetLocalStudies();
    auto* local = dynamic_cast<LocalStudies::Studies*>(store.get());
    if (!result || source.key.kind != zodcm::StudiesSourceKey::kLocalStudies || local == nullptr || !local->IsReady())
        return false;
    std::vector<STUDY> found;
    if (!local->FindStudies(found, query, &m_cancel))
        return false;
    result->Modify([&found](DicomServices::ListOfStudies& studies, bool& changed) {
        for (const STUDY& record : found)
            PriorsFilter::Append(studies, record);
        changed = !found.empty();
    });
    return true;
}

// The searches of the services on remote devices: studies by a query, series of a listed study.
#include "studies/CDICOMServices.h"

#include "dicom/SERIES.h"
#include "dicom/STUDY.h"
#include "dicom/StudiesList.h"
#include "dicom/StudyQuery.h"
#include "platform/base/Utf8.h"
#include "studies/PriorsFilter.h"
#include "studies/RemoteFind.h"

#include <string>
#include <vector>

namespace {

using zodcm::net::FindOutcome;

// The status a finished query leaves: its state, its reason and the device.
void SetSearchStatus(CDICOMServices& services, const FindOutcome& outcome, const zodcm::StudiesSource& source)
{
    std::int32_t state = CDICOMServices::kSearchFailed;
    if (outcome.end == FindOutcome::End::Complete)
        state = CDICOMServices::kSearchComplete;
    else if (outcome.end == FindOutcome::End::Cut)
        state = CDICOMServices::kSearchCut;
    const std::wstring reason = platform::Utf8ToWide(outcome.reason);
    services.SetStatus(state, state == CDICOMServices::kSearchComplete ? nullptr : reason.c_str(), source.key);
}

bool Answered(const FindOutcome& outcome)
{
    return outcome.end == FindOutcome::End::Complete || outcome.end == FindOutcome::End::Cut;
}

}

bool CDICOMServices::SearchRemoteStudies(const zodcm::StudiesSource& source,
                                         const utility::intrusive_ptr<DicomServices::StudiesList>& result,
                                         const StudyQuery& query)
{
    SetStatus(kSearchComplete, nullptr, zodcm::StudiesSourceKey());
    if (!result || source.key.kind != zodcm::StudiesSourceKey::kRemoteDevice)
        return false;
    zodcm::net::FindRequest request;
    request.query = query;
    const RemoteFind::Result found = RemoteFind::Run(*this, source, request);
    SetSearchStatus(*this, found.outcome, source);
    // Answers of a query that broke off or was cancelled are not all there is: none are listed.
    if (!Answered(found.outcome))
        return false;
    result->Modify([&found](DicomServices::ListOfStudies& studies, bool& changed) {
        for (const STUDY& record : found.studies)
            PriorsFilter::Append(studies, record);
        changed = !found.studies.empty();
    });
    return true;
}

bool CDICOMServices::FindRemoteSeries(const zodcm::StudiesSource& source, const std::string& studyInstanceUid,
                                      std::vector<SERIES>& series)
{
    zodcm::net::FindRequest request;
    request.level = zodcm::net::QueryLevel::Series;
    request.studyInstanceUID = studyInstanceUid;
    RemoteFind::Result found = RemoteFind::Run(*this, source, request);
    SetSearchStatus(*this, found.outcome, source);
    if (!Answered(found.outcome))
        return false;
    series = std::move(found.series);
    return true;
}

/*
 * Carries out one run of a retrieval job: it may list what the device holds, sends the retrieval
 * requests and turns their outcomes into a verdict. Run branches on the job type; for a store
 * retrieval, List records each instance as stored or outstanding, and Retrieve builds its requests
 * from that listing or, without one, from the job's study and series. Arrived can come in from
 * another thread while Retrieve waits on the network, so the job's fields are copied or changed
 * under the job's lock. Timers are set before each network step and removed after it, and
 * cancellation takes precedence over other results.
 */
#include "studies/RetrievalJobRun.h"

#include "core/diagnostics/LogFile.h"
#include "dicom/StudiesSource.h"
#include "dicom/net/DeviceName.h"
#include "localstudies/StudyFolder.h"
#include "settings/NetworkSettings.h"
#include "studies/CDICOMServices.h"
#include "studies/CQueueManager.h"
#include "studies/DeviceRetrieval.h"
#include "studies/StoredObjects.h"

#include <algorithm>
#include <utility>

using zodcm::net::RetrieveLevel;
using zodcm::net::RetrieveOutcome;
using zodcm::net::RetrieveRequest;

// Passed from List to Retrieve. In each series the missing instances are a subset of the listed
// ones, in the same order.
struct RetrievalJobRun::Listed {
    struct Series {
        std::string uid;
        std::vector<std::string> all;     // listed instances, in answer order
        std::vector<std::string> missing; // those the store lacks
    };
    std::vector<Series> series;
    std::vector<std::string> sopClasses; // the classes listed, each once
    // Rewritten by each listing step; Run returns it when List gives up.
    Verdict verdict = Verdict::Completed;
};

namespace {

// A negative setting counts as 0, which keeps it from turning into a huge unsigned wait; 30
// seconds become 30000.
std::uint32_t Milliseconds(int seconds)
{
    return static_cast<std::uint32_t>(std::max(seconds, 0)) * 1000u;
}

// The record found is dropped, since only its existence matters here.
bool IsStored(const std::string& studyInstanceUid, const std::string& sopInstanceUid)
{
    LocalStudies::StudyFolder::ObjectEntry entry;
    return FindStoredObjectRecord(studyInstanceUid, sopInstanceUid, entry);
}

RetrievalJobRun::Verdict VerdictOfFind(const zodcm::net::FindOutcome& outcome)
{
    using End = zodcm::net::FindOutcome::End;
    switch (outcome.end) {
    case End::Complete:
        return RetrievalJobRun::Verdict::Completed;
    case End::Cancelled:
        return RetrievalJobRun::Verdict::Cancelled;
    case End::Cut:
        // Objects past the cap are not known: the listing cannot say what the study holds.
        return RetrievalJobRun::Verdict::Failed;
    // A failure is split by its status below: 0 means no final response and gives Interrupted,
    // while a nonzero status such as 0xA700 is the device's own refusal and gives Failed.
    case End::Failed:
        break;
    }
    // No final response: the device did not answer in time or the connection went.
    return outcome.status == 0 ? RetrievalJobRun::Verdict::Interrupted : RetrievalJobRun::Verdict::Failed;
}

}

RetrievalJobRun::Timeouts RetrievalJobRun::Timeouts::FromSettings()
{
    Timeouts timeouts;
    // Connecting and negotiating the association share one timer, so their limits are added: 10 s
    // and 30 s give 40000 ms.
    timeouts.operationMilliseconds =
        Milliseconds(Settings::GetNetworkConnectTimeout()) + Milliseconds(Settings::GetNetworkAcseTimeout());
    timeouts.replyMilliseconds = Milliseconds(Settings::GetNetworkDimseTimeout());
    return timeouts;
}

// The operation is taken by reference but held by an intrusive pointer, so it must be a counted
// heap object. The manager, retrieval and services are plain references and must outlive the run.
RetrievalJobRun::RetrievalJobRun(CQueueManager& manager, DeviceRetrieval& retrieval, CDICOMServices& services,
                                 utility::intrusive_ptr<CJob> job, JobTimerList::Operation& operation,
                                 Timeouts timeouts)
    : m_manager(manager),
      m_retrieval(retrieval),
      m_services(services),
      m_job(std::move(job)),
      m_operation(&operation),
      m_timeouts(timeouts)
{
}

RetrievalJobRun::Verdict RetrievalJobRun::Run()
{
    zodcm::StudiesSource source;
    {
        // The source is copied so that the job's lock is not held during network work, when
        // Arrived needs it.
        std::lock_guard guard(m_job->lock);
        source = m_job->source;
    }
    // What failed in an earlier run is asked for again.
    m_job->ClearResults(false, false, true, false);
    if (m_job->GetType() == CJob::kOnDemandListing)
        return ListForOnDemand();
    const bool lists = source.queryRetrieveAtSeriesAndImageLevel;
    Listed listed;
    if (lists && !List(listed))
        return listed.verdict;
    // A null listing means the device was not asked what it holds, which Retrieve treats
    // differently from a listing that came back empty.
    return Retrieve(lists ? &listed : nullptr);
}

RetrievalJobRun::Verdict RetrievalJobRun::ListForOnDemand()
{
    // The listing gets its own shared copy of the source, separate from the job's field.
    auto source = std::make_shared<zodcm::StudiesSource>();
    STUDY study;
    {
        std::lock_guard guard(m_job->lock);
        *source = m_job->source;
        study = m_job->study;
    }
    // One timer over the listing's steps; each step is bounded by the network's own timeouts.
    m_manager.timers.ScheduleOperation(m_timeouts.operationMilliseconds + m_timeouts.replyMilliseconds, m_operation);
    m_manager.SetWakeEvent();
    const OnDemandListing::Result result = m_retrieval.ListForOnDemand(m_services, source, study);
    m_manager.timers.RemoveOperation(m_operation);
    // Tested before the result is looked at, so a cancelled listing is not reported as a failure
    // and records nothing in the job.
    if (m_services.IsCancelled())
        return Verdict::Cancelled;
    if (!result.listed) {
        m_reason = result.reason;
        return Verdict::Failed;
    }
    for (const std::string& uid : result.stored)
        m_job->SetResult(uid, CJob::kAlreadyStored);
    // Their objects are fetched as they are asked for.
    for (const std::string& uid : result.placeholders)
        m_job->SetResult(uid, CJob::kOutstandingDeferred);
    // Placeholders count towards the total too: 4 stored objects and 6 placeholders give 10.
    m_job->SetExpectedCount(static_cast<std::int32_t>(result.stored.size() + result.placeholders.size()));
    return Verdict::Completed;
}

// Fills the listing, or returns false with the reason and verdict set at the first step that does
// not complete. Results already recorded for earlier series stay in the job.
bool RetrievalJobRun::List(Listed& listed)
{
    zodcm::StudiesSource source;
    std::string studyUid;
    std::vector<std::string> seriesUids;
    {
        std::lock_guard guard(m_job->lock);
        source = m_job->source;
        studyUid = m_job->study.studyInstanceUID;
        seriesUids = m_job->series;
    }
    // Each step opens its own association: the operation timer covers it and its answer.
    const auto listStep = [&](const zodcm::net::FindRequest& request, RemoteFind::Result& result) {
        // Each step starts with a full time allowance. A study of three series takes one series
        // query and three image queries, and none of them uses up the time of the next.
        m_manager.timers.RemoveOperation(m_operation);
        m_manager.timers.ScheduleOperation(m_timeouts.operationMilliseconds + m_timeouts.replyMilliseconds,
                                           m_operation);
        m_manager.SetWakeEvent();
        result = m_retrieval.List(m_services, source, request);
        m_manager.timers.RemoveOperation(m_operation);
        // The cancel flag is read first because a cancelled query may also end as a failure, which
        // would hide the cancel.
        listed.verdict = m_services.IsCancelled() ? Verdict::Cancelled : VerdictOfFind(result.outcome);
        if (listed.verdict != Verdict::Completed)
            m_reason = result.outcome.reason;
        return listed.verdict == Verdict::Completed;
    };

    zodcm::net::FindRequest request;
    request.studyInstanceUID = studyUid;
    // Series chosen in the job are used as they are; the series-level query is needed only when
    // the whole study is wanted.
    if (seriesUids.empty()) {
        request.level = zodcm::net::QueryLevel::Series;
        RemoteFind::Result result;
        if (!listStep(request, result))
            return false;
        for (const SERIES& series : result.series)
            seriesUids.push_back(series.seriesInstanceUID);
    }

    std::int32_t expected = 0;
    request.level = zodcm::net::QueryLevel::Image;
    for (const std::string& seriesUid : seriesUids) {
        request.seriesInstanceUID = seriesUid;
        RemoteFind::Result result;
        if (!listStep(request, result))
            return false;
        Listed::Series& series = listed.series.emplace_back();
        series.uid = seriesUid;
        for (const INSTANCE& instance : result.instances) {
            // An instance repeated in the answer counts once, so answers A, B, A add 2 to the
            // expected count and not 3.
            if (std::find(series.all.begin(), series.all.end(), instance.sopInstanceUID) != series.all.end())
                continue;
            series.all.push_back(instance.sopInstanceUID);
            ++expected;
            // Stored instances stay in the expected count but not among the missing. With 5 listed
            // and 2 stored, the job expects 5 and has 3 outstanding.
            if (IsStored(studyUid, instance.sopInstanceUID)) {
                m_job->SetResult(instance.sopInstanceUID, CJob::kAlreadyStored);
                continue;
            }
            series.missing.push_back(instance.sopInstanceUID);
            m_job->SetResult(instance.sopInstanceUID, CJob::kOutstanding);
            if (!instance.sopClassUID.empty() && std::find(listed.sopClasses.begin(), listed.sopClasses.end(),
                                                           instance.sopClassUID) == listed.sopClasses.end())
                listed.sopClasses.push_back(instance.sopClassUID);
        }
        // Updated after each series, so the total grows while a long listing is still running.
        m_job->SetExpectedCount(expected);
    }
    // Needed when the device lists no series at all: the loop never runs, and the expected count
    // is still set, to 0.
    m_job->SetExpectedCount(expected);
    return true;
}

// Builds the full list of requests first, then sends them one by one. Each is paired with its
// listed instances, so that those still outstanding when it ends can be marked as failed.
RetrievalJobRun::Verdict RetrievalJobRun::Retrieve(const Listed* listed)
{
    zodcm::StudiesSource source;
    std::string studyUid;
    std::vector<std::string> seriesUids;
    {
        std::lock_guard guard(m_job->lock);
        source = m_job->source;
        studyUid = m_job->study.studyInstanceUID;
        seriesUids = m_job->series;
    }
    const bool byMove = source.retrieveMethod == zodcm::StudiesSourceConfig::RetrieveMethod::Move;

    // Each request with the listed instances it asks for (empty when nothing was listed).
    std::vector<std::pair<RetrieveRequest, std::vector<std::string>>> requests;
    // Asking for missing objects alone needs a listing to compare with; without one the request
    // goes out at study or series level, even if the source asks for missing objects only.
    if (listed != nullptr && source.retrieveOnlyMissingObjects) {
        for (const Listed::Series& series : listed->series) {
            // A series already complete in the store makes no request. If that holds for each
            // series, nothing is sent and the run ends as completed.
            if (series.missing.empty())
                continue;
            RetrieveRequest request;
            request.level = RetrieveLevel::Image;
            request.studyInstanceUID = studyUid;
            request.seriesInstanceUID = series.uid;
            request.sopInstanceUIDs = series.missing;
            request.sopClassUIDs = listed->sopClasses;
            requests.emplace_back(std::move(request), series.missing);
        }
    } else if (seriesUids.empty()) {
        RetrieveRequest request;
        request.level = RetrieveLevel::Study;
        request.studyInstanceUID = studyUid;
        std::vector<std::string> asked;
        // Without a listing the asked instances stay empty, and failures are then known only from
        // what the device reports.
        if (listed != nullptr) {
            request.sopClassUIDs = listed->sopClasses;
            for (const Listed::Series& series : listed->series)
                asked.insert(asked.end(), series.all.begin(), series.all.end());
        }
        requests.emplace_back(std::move(request), std::move(asked));
    } else {
        for (const std::string& seriesUid : seriesUids) {
            RetrieveRequest request;
            request.level = RetrieveLevel::Series;
            request.studyInstanceUID = studyUid;
            request.seriesInstanceUID = seriesUid;
            std::vector<std::string> asked;
            if (listed != nullptr) {
                request.sopClassUIDs = listed->sopClasses;
                for (const Listed::Series& series : listed->series)
                    if (series.uid == seriesUid)
                        asked = series.all;
            }
            requests.emplace_back(std::move(request), std::move(asked));
        }
    }

    bool partial = false;
    for (const auto& [request, asked] : requests) {
        if (m_services.IsCancelled())
            return Verdict::Cancelled;
        // Covers the time until the first response. It is scheduled anew for each request, which
        // is why the first-response flag is also reset each time.
        m_manager.timers.ScheduleOperation(m_timeouts.operationMilliseconds, m_operation);
        m_manager.SetWakeEvent();
        bool first = true;
        const RetrieveOutcome outcome =
            m_retrieval.Retrieve(m_services, source, request, [&](const zodcm::net::RetrieveProgress& progress) {
                std::int32_t expected = -1;
                // The total comes from the device's counters only when nothing was listed, so it
                // cannot overwrite the listed count. Counters that are not given are negative and
                // add 0: remaining 7, completed 2, failed 1 and warning -1 give 10.
                if (listed == nullptr && progress.remaining >= 0)
                    expected = progress.remaining + std::max(progress.completed, 0) + std::max(progress.failed, 0) +
                               std::max(progress.warning, 0);
                OnProgress(first, expected);
                first = false;
            });
        // Both timers are removed, because a request may end before any response, with the
        // operation timer still pending, or after one, with the reply timer pending.
        m_manager.timers.RemoveOperation(m_operation);
        m_manager.timers.Remove(m_job);
        // Objects already counted as they were filed may be named here again; Arrived skips those,
        // so none is counted twice.
        for (const std::string& uid : outcome.storedInstances)
            Arrived(uid);
        for (const std::string& uid : outcome.failedInstances)
            m_job->SetResult(uid, CJob::kFailedObject);

        using End = RetrieveOutcome::End;
        if (outcome.end == End::Cancelled || m_services.IsCancelled())
            return Verdict::Cancelled;
        // Ends the run without sending the requests that remain. Instances of this request become
        // failed, while those of later requests stay outstanding.
        if (outcome.end == End::Failed) {
            m_reason = outcome.reason;
            FailOutstanding(asked);
            return outcome.status == 0 ? Verdict::Interrupted : Verdict::Failed;
        }
        // A partial end does not stop the run: the other requests are still sent, and the verdict
        // becomes Failed at the end.
        if (outcome.end == End::Partial) {
            partial = true;
            m_reason = outcome.reason;
        }
        // Objects moved to the receiver arrive through it and are counted as they come; one the
        // receiver filed as any other object (the device gave no sign of the request) is in the
        // store all the same.
        if (byMove) {
            for (const std::string& uid : asked)
                if (m_job->GetResult(uid) == CJob::kOutstanding && IsStored(studyUid, uid))
                    Arrived(uid);
        }
        // Must come after the store check above, or moved objects that are already filed would be
        // marked as failed.
        FailOutstanding(asked);
    }
    // Counts failures over the whole job, including instances the device itself named as failed,
    // and so can fail a run whose requests all ended without an error.
    if (m_job->CountWithStatus(CJob::kFailedObject) > 0) {
        if (m_reason.empty())
            m_reason = zodcm::net::DescribeDevice(source) + ": some objects did not arrive";
        return Verdict::Failed;
    }
    // A partial request fails the run even when no single instance could be named as failed.
    return partial ? Verdict::Failed : Verdict::Completed;
}

// Changes outstanding instances only, so received and already stored ones keep their result. An
// empty list does nothing.
void RetrievalJobRun::FailOutstanding(const std::vector<std::string>& sopInstanceUids)
{
    for (const std::string& uid : sopInstanceUids)
        if (m_job->GetResult(uid) == CJob::kOutstanding)
            m_job->SetResult(uid, CJob::kFailedObject);
}

void RetrievalJobRun::OnProgress(bool first, std::int32_t expected)
{
    // The first response shows that the association stands. Left running, the operation timer
    // would expire in the middle of a long transfer and cut it off.
    if (first)
        m_manager.timers.RemoveOperation(m_operation);
    // A negative value means the total is unknown, and the count set earlier is kept.
    if (expected >= 0)
        m_job->SetExpectedCount(expected);
    // Each response renews the reply timer; the queue thread recomputes its wait.
    m_manager.timers.Schedule(m_timeouts.replyMilliseconds, m_job);
    m_manager.SetWakeEvent();
}

// Called with the object as it is filed, or by Retrieve with the UID alone for instances it
// already knows belong to the request; the check of study and series applies only to the first.
void RetrievalJobRun::Arrived(const std::string& sopInstanceUid, LocalStudies::IDicomObject* object)
{
    if (sopInstanceUid.empty())
        return;
    if (object != nullptr) {
        // A device may send other objects while a C-MOVE of the job runs.
        std::lock_guard guard(m_job->lock);
        // A job limited to series S1 ignores an object of S2 even in the same study; with no
        // series chosen, any object of the study counts.
        if (object->GetStudyInstanceUID() != m_job->study.studyInstanceUID ||
            (!m_job->series.empty() && std::find(m_job->series.begin(), m_job->series.end(),
                                                 object->GetSeriesInstanceUID()) == m_job->series.end()))
            return;
    }
    // An instance with no result yet, as when nothing was listed, passes this test and is counted.
    // So does one marked as failed, which a late arrival turns into received.
    const std::optional<std::int32_t> status = m_job->GetResult(sopInstanceUid);
    if (status == CJob::kReceivedObject || status == CJob::kAlreadyStored)
        return;
    m_job->SetResult(sopInstanceUid, CJob::kReceivedObject);
    // The counter may be raised from a receiver thread, so it is changed under the job's lock.
    std::lock_guard guard(m_job->lock);
    ++m_job->receivedObjects;
}

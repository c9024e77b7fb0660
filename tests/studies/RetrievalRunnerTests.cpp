// The retrieval jobs of remote devices, against a scripted device: the job a device's study
// gets, its run on the runner's thread with the listing and the requests, the results and counts
// as objects arrive, the verdicts and how often a job runs, the operation and reply timers on
// the injected tick counter, and the user's cancel; the study loader waiting for the job.
#include "tests/studies/ImportTestSupport.h"
#include "tests/studies/StudyLoaderTestSupport.h"

#include "dicom/INSTANCE.h"
#include "dicom/SERIES.h"
#include "dicom/StudiesSource.h"
#include "studies/CDICOMServices.h"
#include "studies/CEventHandler.h"
#include "studies/CJob.h"
#include "studies/CQueueManager.h"
#include "studies/DeviceRetrieval.h"
#include "studies/OpenStudies.h"
#include "studies/StudiesContainer_C.h"
#include "studies/StudiesSourceRegistry.h"
#include "studies/StudyLoadJob.h"
#include "studies/StudyLoadProgress.h"

#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {

using JobPtr = utility::intrusive_ptr<CJob>;
using zodcm::net::FindRequest;
using zodcm::net::QueryLevel;
using zodcm::net::RetrieveLevel;
using zodcm::net::RetrieveOutcome;
using zodcm::net::RetrieveProgress;
using zodcm::net::RetrieveRequest;
using End = RetrieveOutcome::End;

// Ends in a dot, so a test appends its own study number and no two tests share a study: kJobStudy
// + "2.1.1" is the first instance of series 2.1 in study 2.
const std::string kJobStudy = studytest::kRoot + "212.";

// A device the test scripts. A retrieval files objects as the network one does: each through
// the services' ObjectLocationReceived, with a response's counts before it.
class ScriptedDevice final : public DeviceRetrieval {
public:
    using Retrieval = std::function<RetrieveOutcome(CDICOMServices&, const RetrieveRequest&, const ProgressCallback&)>;

    // Series by UID, each with its instances, for the listing.
    std::map<std::string, std::vector<std::string>> series;
    // Shared by List and ListForOnDemand. The latter looks at the end only, and any end but
    // Complete means the series were not listed.
    zodcm::net::FindOutcome listingOutcome{zodcm::net::FindOutcome::End::Complete};
    // Has to be set before a job reaches Retrieve, because calling an empty std::function throws
    // std::bad_function_call.
    Retrieval retrieval;

    // Builds its answer from the series map, whatever outcome is scripted: a failed listing still
    // carries its entries, so it is the outcome that must stop the run. Any level other than
    // Series is answered with the instances of the requested series, and an unknown series gives
    // an empty list rather than an error.
    RemoteFind::Result List(CDICOMServices&, const zodcm::StudiesSource&, const FindRequest& request) override
    {
        {
            // The runner's thread appends here while the test's thread may be copying the list
            // out. The series map and the outcome are read without this lock, so they must be set
            // before LoadStudies starts a job.
            std::lock_guard guard(m_lock);
            m_listings.push_back(request);
        }
        RemoteFind::Result result;
        result.outcome = listingOutcome;
        if (request.level == QueryLevel::Series) {
            for (const auto& [uid, instances] : series) {
                SERIES listed;
                listed.seriesInstanceUID = uid;
                result.series.push_back(listed);
            }
        } else if (const auto found = series.find(request.seriesInstanceUID); found != series.end()) {
            // All instances get the same SOP class, which is why a request for two of them is
            // expected to name one class only.
            for (const std::string& uid : found->second) {
                INSTANCE instance;
                instance.sopInstanceUID = uid;
                instance.sopClassUID = "1.2.840.10008.5.1.4.1.1.2";
                result.instances.push_back(instance);
            }
        }
        return result;
    }

    // For on-demand loading: the store holds the first instance of each series, placeholders
    // stand for the rest.
    OnDemandListing::Result ListForOnDemand(CDICOMServices&, const std::shared_ptr<zodcm::StudiesSource>&,
                                            const STUDY& study) override
    {
        {
            std::lock_guard guard(m_lock);
            m_onDemandListings.push_back(study.studyInstanceUID);
        }
        OnDemandListing::Result result;
        result.listed = listingOutcome.end == zodcm::net::FindOutcome::End::Complete;
        result.reason = result.listed ? "" : "PACS: the series were not listed";
        // With series 3.1 holding a1 and a2, a1 goes to the stored list and a2 to the
        // placeholders. The test of result.listed in the inner loop keeps both lists empty when
        // the listing did not complete.
        for (const auto& [uid, instances] : series)
            for (std::size_t i = 0; result.listed && i < instances.size(); ++i)
                (i == 0 ? result.stored : result.placeholders).push_back(instances[i]);
        return result;
    }

    // Runs the scripted retrieval on the caller's thread and returns only when the script does, so
    // a script that waits holds the whole run.
    RetrieveOutcome Retrieve(CDICOMServices& services, const zodcm::StudiesSource&, const RetrieveRequest& request,
                             ProgressCallback onProgress) override
    {
        {
            std::lock_guard guard(m_lock);
            m_retrievals.push_back(request);
        }
        // Counted after the request is recorded and before the script starts. A test that sees the
        // count rise therefore knows that the request can be read and that the run has reached the
        // device, even if the script is still blocked.
        m_entered.fetch_add(1);
        return retrieval(services, request, onProgress);
    }

    // Returns a copy made under the lock, so the test can walk through it while a further run
    // appends requests.
    std::vector<RetrieveRequest> Retrievals()
    {
        std::lock_guard guard(m_lock);
        return m_retrievals;
    }
    std::vector<FindRequest> Listings()
    {
        std::lock_guard guard(m_lock);
        return m_listings;
    }
    std::vector<std::string> OnDemandListings()
    {
        std::lock_guard guard(m_lock);
        return m_onDemandListings;
    }
    int Entered() const { return m_entered.load(); }

private:
    std::mutex m_lock;
    std::vector<RetrieveRequest> m_retrievals;
    std::vector<FindRequest> m_listings;
    std::vector<std::string> m_onDemandListings;
    std::atomic<int> m_entered{0};
};

// Files the objects one by one, each after a response that counts it among the remaining: of
// `total` objects (these by default), `before` came earlier.
void Deliver(CDICOMServices& services, const std::vector<std::string>& uids,
             const DeviceRetrieval::ProgressCallback& onProgress, RetrieveOutcome& outcome, std::size_t before = 0,
             std::size_t total = 0)
{
    // Zero means that this batch is the whole retrieval. With an empty batch the total stays zero,
    // the loop does not run and no response is sent.
    if (total == 0)
        total = uids.size();
    for (std::size_t i = 0; i < uids.size(); ++i) {
        RetrieveProgress progress;
        // The object about to be filed still counts as remaining. Two objects out of three give
        // remaining 3 and 2, then the third, with before = 2, gives remaining 1 and completed 2.
        // The total must cover before plus the batch, or the unsigned subtraction would wrap.
        progress.remaining = static_cast<std::int32_t>(total - before - i);
        progress.completed = static_cast<std::int32_t>(before + i);
        progress.failed = 0;
        progress.warning = 0;
        onProgress(progress);
        services.ObjectLocationReceived(nullptr, uids[i], "PACS/" + uids[i]);
        // The outcome names the same objects that were filed through the services, so the final
        // result agrees with what arrived on the way.
        outcome.storedInstances.push_back(uids[i]);
    }
}

// Waits without sleeping until the runner's services are cancelled (or the test gives up).
bool WaitForCancel(CDICOMServices& services)
{
    // False means that the wait ran out. The scripts then report Complete instead of the end their
    // test expects, so a cancel that does not arrive shows as a failed expectation and not as a
    // hang.
    return loadingtest::Eventually([&] { return services.IsCancelled(); });
}

// Builds the final result without stored objects; Deliver adds those. Any end but Complete also
// gets a reason text. Failed with status 0 is how the tests express a connection that ended
// without an answer.
RetrieveOutcome Ended(End end, std::uint16_t status = 0, std::vector<std::string> failed = {})
{
    RetrieveOutcome outcome;
    outcome.end = end;
    outcome.status = status;
    outcome.failedInstances = std::move(failed);
    if (end != End::Complete)
        outcome.reason = "PACS: the retrieval ended";
    return outcome;
}

// A load job that loads nothing: what matters here is when the loader starts it.
class EmptyLoad final : public IStudyLoadJob {
public:
    // Reports one step of one and succeeds at once, so a study reaches kLoaded as soon as its job
    // lets the loader go on.
    bool LoadFromLocalStore(IMainFrame*, CEventHandler& progress, std::shared_ptr<zodcm::StudiesSource>) override
    {
        progress.SetRange(0, 1, 1);
        progress.StepIt();
        return true;
    }
    void FinishLoad(IMainFrame*, CEventHandler&, std::shared_ptr<zodcm::StudiesSource>) override {}
};

// The tests fill this by position, so the order of the members matters: {true, false, true} is a
// device with image level and on-demand loading that does not limit itself to missing objects.
struct DeviceOptions {
    bool imageLevel = false;
    bool onlyMissing = false;
    bool onDemand = false;
};

// The objects a state-2 report's job had received when it was reported.
class JobReportCounts {
public:
    // The callback captures this, hence the deleted copy operations and the unsubscribing in the
    // destructor. It takes the count while the report is being delivered, because the job's own
    // count moves on as further objects arrive. Reports in other states or without a job are
    // passed over.
    JobReportCounts()
    {
        m_number = StudyLoadProgress::Subscribe([this](const StudyLoadProgress& progress) {
            if (progress.state != StudyLoadProgress::kWaitingForJob || !progress.job)
                return;
            std::lock_guard guard(m_lock);
            m_received.push_back(progress.job->CountObjects(false, true, false));
        });
    }
    ~JobReportCounts() { StudyLoadProgress::Unsubscribe(m_number); }
    JobReportCounts(const JobReportCounts&) = delete;
    JobReportCounts& operator=(const JobReportCounts&) = delete;

    // Looks for an exact count among all the reports so far. A count that was passed between two
    // reports is not found, so the delivery has to be held at the number a test waits for.
    bool Saw(std::int32_t received)
    {
        std::lock_guard guard(m_lock);
        return std::find(m_received.begin(), m_received.end(), received) != m_received.end();
    }

private:
    std::uint64_t m_number = 0;
    std::mutex m_lock;
    std::vector<std::int32_t> m_received;
};

// One queue manager with its threads started, a registered device and a scripted one behind
// it, the frames, the progress reports and message boxes answered.
class Harness {
public:
    // Everything the manager's threads may use is put in place before Start: the load job maker,
    // the manager in the frame, the registered device and the scripted retrieval.
    explicit Harness(DeviceOptions options = {})
    {
        IStudyLoadJob::RegisterMaker(
            [](const utility::intrusive_ptr<Study_C>&) { return std::make_unique<EmptyLoad>(); });
        frames.frames->mainFrame.manager = &manager;
        // Record copies the serial of this key into a study's source key, and that is what ties
        // the study to this device.
        device.key = zodcm::StudiesSourceKey(zodcm::StudiesSourceKey::kRemoteDevice);
        device.identifier = "{00000000-0000-0000-0212-000000000001}";
        device.description = "PACS";
        device.hostname = "127.0.0.1";
        device.port = 11112;
        device.aeTitle = "PACS";
        device.productPacs = false;
        device.queryRetrieveAtSeriesAndImageLevel = options.imageLevel;
        device.retrieveOnlyMissingObjects = options.onlyMissing;
        device.loadImagesOnDemand = options.onDemand;
        StudiesSourceRegistry::AddSource(device);
        manager.SetDeviceRetrieval(scripted);
        manager.Start();
    }
    // Stop comes first, so the threads no longer run jobs when the maker and the device are taken
    // away. A test may already have stopped the manager itself, so Stop has to bear a second call.
    ~Harness()
    {
        manager.Stop();
        IStudyLoadJob::RegisterMaker(nullptr);
        StudiesSourceRegistry::Clear();
    }
    Harness(const Harness&) = delete;
    Harness& operator=(const Harness&) = delete;

    // Without chosen series the record stands for the whole study and leads to one study-level
    // request; with them the job sends one series-level request for each.
    STUDY Record(const std::string& uid, const std::vector<std::string>& chosenSeries = {}) const
    {
        STUDY record = studytest::MakeRecord(uid, "Doe^Jane", "P-" + uid);
        record.sourceKey.kind = zodcm::StudiesSourceKey::kRemoteDevice;
        record.sourceKey.index = device.key.serial;
        for (const std::string& seriesUid : chosenSeries) {
            SERIES series;
            series.seriesInstanceUID = seriesUid;
            record.series.push_back(series);
        }
        return record;
    }

    // The job the manager made for the study, active or finished.
    JobPtr JobOf(const std::string& uid)
    {
        // Both lists are searched under one hold of the lock, so a job moved from active to
        // finished under that lock is found in one or the other. The result is null if the study
        // has no job.
        std::lock_guard guard(manager.jobLock);
        for (const CJobQueue* list : {&manager.activeJobs, &manager.finishedJobs})
            for (const JobPtr& job : list->Jobs())
                if (job->GetStudyUID() == uid)
                    return job;
        return nullptr;
    }
    // Goes by membership in the finished list and not by the job's state, since a job that may run
    // again is done only when the manager has put it there.
    bool Finished(const JobPtr& job)
    {
        std::lock_guard guard(manager.jobLock);
        return manager.finishedJobs.Contains(job.get());
    }
    bool WaitFinished(const JobPtr& job)
    {
        return loadingtest::Eventually([&] { return Finished(job); });
    }
    // Moves the injected tick counter on and lets the queue thread look at its timers.
    void Advance(std::uint32_t milliseconds)
    {
        // The clock is injected, so moving it wakes nobody; without the wake event the queue
        // thread might not look at its timers.
        tick.fetch_add(milliseconds);
        manager.SetWakeEvent();
    }

    // The order of the members matters, as they are destroyed in reverse. These guards over global
    // state come first and go last, while the manager at the end goes before the clock, the
    // scripted device and the frames it uses.
    importtest::CleanImportState clean;
    studytest::GlobalStateGuard guard;
    loadingtest::FramesGuard frames;
    loadingtest::RecordingFrame owner;
    loadingtest::ReportRecorder reports;
    // Answers message boxes with OK, so a failure report cannot block a test, and counts them for
    // the checks.
    loadingtest::AnsweringMessageBox box{IDOK};
    std::atomic<std::uint32_t> tick{1000};
    std::shared_ptr<ScriptedDevice> scripted = std::make_shared<ScriptedDevice>();
    zodcm::StudiesSource device;
    // The lambda reads tick through this, so tick must be declared before the manager and the
    // harness must not be copied.
    CQueueManager manager{[this] { return tick.load(); }};
};

TEST(RetrievalJobs, ADevicesStudyIsRetrievedWhileTheLoaderWaitsWithTheCountsThenLoaded)
{
    Harness harness;
    // Subscribed before LoadStudies, so that no waiting report is missed.
    JobReportCounts counts;
    std::mutex lock;
    std::condition_variable changed;
    bool release = false;
    const std::vector<std::string> uids{kJobStudy + "1.1", kJobStudy + "1.2", kJobStudy + "1.3"};
    harness.scripted->retrieval = [&](CDICOMServices& services, const RetrieveRequest&,
                                      const DeviceRetrieval::ProgressCallback& onProgress) {
        RetrieveOutcome outcome = Ended(End::Complete);
        Deliver(services, {uids[0], uids[1]}, onProgress, outcome, 0, 3);
        // The transfer halts halfway until the loader has reported the two objects.
        std::unique_lock guard(lock);
        // The predicate covers a release that was set before this wait began, in which case no
        // notification would follow.
        changed.wait(guard, [&] { return release; });
        // Released before the last object is filed, so the test's mutex is not held while the
        // callbacks run into the services.
        guard.unlock();
        Deliver(services, {uids[2]}, onProgress, outcome, 2, 3);
        return outcome;
    };

    // No job is passed in, so the manager has to make one. The lookup right after this, without
    // waiting, relies on the job being filed before LoadStudies returns.
    ASSERT_TRUE(harness.manager.LoadStudies(&harness.owner, {harness.Record(kJobStudy + "1")}, {}, false));
    const JobPtr job = harness.JobOf(kJobStudy + "1");
    ASSERT_TRUE(job);
    EXPECT_EQ(job->GetType(), CJob::kStoreRetrieval);
    // This flag lets a job run again after a failed run. The on-demand listing lacks it, and
    // cancelling a study clears it.
    EXPECT_TRUE(job->continueAfterFailures);
    // The third object is released only after a report with two was seen; otherwise all three
    // might arrive before the loader reports. Until then the load must not have started.
    ASSERT_TRUE(loadingtest::Eventually([&] { return counts.Saw(2); }));
    EXPECT_TRUE(harness.reports.StudiesWith(StudyLoadProgress::kStarted).empty());
    EXPECT_EQ(job->GetState(), CJob::kRunning);
    // The last response before the halt said two remaining, and the object filed after it leaves
    // one. The first flag picks the outstanding objects, the second the received ones.
    EXPECT_EQ(job->CountObjects(true, false, false), 1); // the device said three
    {
        std::lock_guard guard(lock);
        release = true;
    }
    changed.notify_all();

    ASSERT_TRUE(harness.reports.WaitFor(StudyLoadProgress::kLoaded, 1));
    EXPECT_TRUE(harness.Finished(job));
    EXPECT_EQ(job->GetState(), CJob::kCompleted);
    EXPECT_EQ(job->CountObjects(true, true, true), 3);
    EXPECT_EQ(job->CountWithStatus(CJob::kReceivedObject), 3);
    EXPECT_EQ(harness.reports.StudiesWith(StudyLoadProgress::kJobCompleted).size(), 1u);
    EXPECT_EQ(harness.reports.StatesOf(kJobStudy + "1"), (std::vector<std::int32_t>{0, 5, 6, 7}));
    // One study-level request; no listing for a device that answers at study level.
    const std::vector<RetrieveRequest> asked = harness.scripted->Retrievals();
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].level, RetrieveLevel::Study);
    EXPECT_EQ(asked[0].studyInstanceUID, kJobStudy + "1");
    EXPECT_TRUE(harness.scripted->Listings().empty());
    EXPECT_EQ(harness.box.Shown(), 0);

    // The study open again with its job passed on gets no second job.
    ASSERT_TRUE(harness.manager.LoadStudies(&harness.owner, {harness.Record(kJobStudy + "1")}, {job}, false));
    // The finished job that was passed in already serves the study, so nothing new is queued. The
    // guard is released before the harness, declared first, is destroyed and stops the manager.
    std::lock_guard guard(harness.manager.jobLock);
    EXPECT_EQ(harness.manager.activeJobs.GetCount(), 0u);
}

TEST(RetrievalJobs, EachRunEndsByItsVerdictAndAJobThatMayGoOnRunsThreeTimesAtMost)
{
    const std::string a1 = kJobStudy + "2.1.1", a2 = kJobStudy + "2.1.2", b1 = kJobStudy + "2.2.1";
    // One row scripts the device and gives the expected end. The run and the listing behave the
    // same each time the job is tried, so a row that fails does so on all its runs.
    struct Case {
        const char* name;
        DeviceOptions device;
        std::vector<std::string> chosenSeries;
        ScriptedDevice::Retrieval run;
        // Rows that write {} in this place do not take this default: an explicit empty initializer
        // gives the enumerator with value zero. They therefore rely on Complete being that
        // enumerator.
        zodcm::net::FindOutcome::End listing = zodcm::net::FindOutcome::End::Complete;
        std::uint16_t listingStatus = 0;
        std::int32_t state;
        std::int32_t runs;
        // The levels asked for in one run, in order. Empty means that the run ends at the listing
        // and does not reach Retrieve.
        std::vector<RetrieveLevel> requestsPerRun;
        std::int32_t received;
        std::int32_t failed;
    };
    const auto delivering = [](const std::vector<std::string>& uids,
                               const RetrieveOutcome& outcome) -> ScriptedDevice::Retrieval {
        // Captures by value, because the returned function outlives the arguments, which are
        // temporaries in the table.
        return [uids, outcome](CDICOMServices& services, const RetrieveRequest&,
                               const DeviceRetrieval::ProgressCallback& onProgress) {
            // A fresh copy for each call, so the objects stored in one run do not pile up in the
            // result of the next.
            RetrieveOutcome result = outcome;
            Deliver(services, uids, onProgress, result);
            return result;
        };
    };
    // What the request names by UID.
    const ScriptedDevice::Retrieval deliveringAsked = [](CDICOMServices& services, const RetrieveRequest& request,
                                                         const DeviceRetrieval::ProgressCallback& onProgress) {
        // Files nothing for a request without instance UIDs, so the row that uses it completes
        // only if the job asks at image level.
        RetrieveOutcome result = Ended(End::Complete);
        Deliver(services, request.sopInstanceUIDs, onProgress, result);
        return result;
    };
    // The counts are of distinct objects: the two series requests both deliver a1, which counts
    // once. Failed objects must be known by UID, from the listing or the device's failed list. Cut
    // short after a1, a listed study has a2 and b1 failed, whereas a refusal without a listing has
    // none to count.
    const std::vector<Case> cases{
        {"whole study arrives",
         {},
         {},
         delivering({a1, a2, b1}, Ended(End::Complete)),
         {},
         0,
         CJob::kCompleted,
         1,
         {RetrieveLevel::Study},
         3,
         0},
        {"chosen series, one request each",
         {},
         {kJobStudy + "2.1", kJobStudy + "2.2"},
         delivering({a1}, Ended(End::Complete)),
         {},
         0,
         CJob::kCompleted,
         1,
         {RetrieveLevel::Series, RetrieveLevel::Series},
         1,
         0},
        {"in the final failed list",
         {},
         {},
         delivering({a1, a2}, Ended(End::Partial, 0xB000, {b1})),
         {},
         0,
         CJob::kFailed,
         3,
         {RetrieveLevel::Study},
         2,
         1},
        {"refused by the device",
         {},
         {},
         delivering({}, Ended(End::Failed, 0xA702)),
         {},
         0,
         CJob::kFailed,
         3,
         {RetrieveLevel::Study},
         0,
         0},
        {"no answer: interrupted each time",
         {},
         {},
         delivering({}, Ended(End::Failed, 0)),
         {},
         0,
         CJob::kFailed,
         3,
         {RetrieveLevel::Study},
         0,
         0},
        {"listed, only the missing asked for by UID per series",
         {true, true},
         {},
         deliveringAsked,
         {},
         0,
         CJob::kCompleted,
         1,
         {RetrieveLevel::Image, RetrieveLevel::Image},
         3,
         0},
        {"listed, an object that did not come fails",
         {true, false},
         {},
         delivering({a1, b1}, Ended(End::Complete)),
         {},
         0,
         CJob::kFailed,
         3,
         {RetrieveLevel::Study},
         2,
         1},
        {"listed, cut short: the rest fail",
         {true, false},
         {},
         delivering({a1}, Ended(End::Failed, 0)),
         {},
         0,
         CJob::kFailed,
         3,
         {RetrieveLevel::Study},
         1,
         2},
        {"listing refused",
         {true, false},
         {},
         delivering({}, Ended(End::Complete)),
         zodcm::net::FindOutcome::End::Failed,
         0xA700,
         CJob::kFailed,
         3,
         {},
         0,
         0},
        {"listing cut at the cap",
         {true, false},
         {},
         delivering({}, Ended(End::Complete)),
         zodcm::net::FindOutcome::End::Cut,
         0xFF00,
         CJob::kFailed,
         3,
         {},
         0,
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The rows reuse one study UID, so each gets its own harness with its own manager, and the
        // previous one has cleared up by then.
        Harness harness(c.device);
        // Set for all rows, though only a device with image level is asked for the listing.
        harness.scripted->series = {{kJobStudy + "2.1", {a1, a2}}, {kJobStudy + "2.2", {b1}}};
        harness.scripted->listingOutcome.end = c.listing;
        harness.scripted->listingOutcome.status = c.listingStatus;
        harness.scripted->retrieval = c.run;
        ASSERT_TRUE(
            harness.manager.LoadStudies(&harness.owner, {harness.Record(kJobStudy + "2", c.chosenSeries)}, {}, false));
        const JobPtr job = harness.JobOf(kJobStudy + "2");
        ASSERT_TRUE(job);
        ASSERT_TRUE(harness.WaitFinished(job));
        EXPECT_EQ(job->GetState(), c.state);
        EXPECT_EQ(job->runs, c.runs);
        EXPECT_EQ(job->CountWithStatus(CJob::kReceivedObject), c.received);
        EXPECT_EQ(job->CountWithStatus(CJob::kFailedObject), c.failed);
        // Holds for failed jobs too: listed objects that did not come are turned into failed ones,
        // not left waiting.
        EXPECT_EQ(job->CountWithStatus(CJob::kOutstanding), 0);

        const std::vector<RetrieveRequest> asked = harness.scripted->Retrievals();
        // Two requests in a single run make two, a refused study request tried three times makes
        // three, and a refused listing makes none in three runs. The assertion also guards the
        // indexing below.
        ASSERT_EQ(asked.size(), c.requestsPerRun.size() * static_cast<std::size_t>(c.runs));
        for (std::size_t i = 0; i < asked.size(); ++i)
            EXPECT_EQ(asked[i].level, c.requestsPerRun[i % c.requestsPerRun.size()]);
        if (!asked.empty() && asked[0].level == RetrieveLevel::Image) {
            // The missing objects are grouped by series, in the order of the listing: a1 and a2 in
            // the first request, b1 in the second.
            EXPECT_EQ(asked[0].sopInstanceUIDs, (std::vector<std::string>{a1, a2}));
            EXPECT_EQ(asked[1].sopInstanceUIDs, (std::vector<std::string>{b1}));
            EXPECT_EQ(asked[0].sopClassUIDs, std::vector<std::string>{"1.2.840.10008.5.1.4.1.1.2"});
        }
        if (c.device.imageLevel && c.listing == zodcm::net::FindOutcome::End::Complete) {
            // The listing fixes the number of objects, and further runs do not add them again: one
            // failed and two received still make three after three runs.
            EXPECT_EQ(job->CountObjects(true, true, true), 3);
        }

        // A failed retrieval tells the user once, and the study is not opened.
        if (c.state == CJob::kFailed) {
            // Reported once the job is finally given up, so three failed runs still mean one box
            // and one report.
            ASSERT_TRUE(harness.reports.WaitFor(StudyLoadProgress::kCancelled, 1));
            EXPECT_EQ(harness.box.Shown(), 1);
            EXPECT_EQ(harness.reports.StudiesWith(StudyLoadProgress::kJobNotCompleted).size(), 1u);
        } else {
            ASSERT_TRUE(harness.reports.WaitFor(StudyLoadProgress::kLoaded, 1));
            EXPECT_EQ(harness.box.Shown(), 0);
        }
    }
}

TEST(RetrievalJobs, AnOnDemandStudyIsListedOnlyAndItsObjectsAreLeftForLater)
{
    struct Case {
        const char* name;
        zodcm::net::FindOutcome::End listing;
        std::int32_t state;
    };
    const Case cases[] = {
        {"listed", zodcm::net::FindOutcome::End::Complete, CJob::kCompleted},
        // Not requeued: an on-demand listing runs once.
        {"not listed", zodcm::net::FindOutcome::End::Failed, CJob::kFailed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Image level is on as well, to show that on-demand loading takes precedence: neither the
        // ordinary listing nor a retrieval is asked for.
        Harness harness({true, false, true});
        const std::string a1 = kJobStudy + "3.1.1", a2 = kJobStudy + "3.1.2";
        harness.scripted->series = {{kJobStudy + "3.1", {a1, a2}}};
        harness.scripted->listingOutcome.end = c.listing;
        // Not expected to be called; if it were, the list of retrievals checked below would not be
        // empty.
        harness.scripted->retrieval = [](CDICOMServices&, const RetrieveRequest&,
                                         const DeviceRetrieval::ProgressCallback&) {
            return Ended(End::Failed, 0xC000);
        };
        ASSERT_TRUE(harness.manager.LoadStudies(&harness.owner, {harness.Record(kJobStudy + "3")}, {}, false));
        const JobPtr job = harness.JobOf(kJobStudy + "3");
        ASSERT_TRUE(job);
        EXPECT_EQ(job->GetType(), CJob::kOnDemandListing);
        EXPECT_FALSE(job->continueAfterFailures);
        ASSERT_TRUE(harness.WaitFinished(job));
        EXPECT_EQ(job->GetState(), c.state);
        EXPECT_EQ(job->runs, 1);
        EXPECT_EQ(harness.scripted->OnDemandListings(), std::vector<std::string>{kJobStudy + "3"});
        EXPECT_TRUE(harness.scripted->Retrievals().empty());
        EXPECT_TRUE(harness.scripted->Listings().empty());
        if (c.state == CJob::kCompleted) {
            // The first instance of the series is in the store and the second is only a
            // placeholder. The job counts as completed although a2 is still deferred, which is
            // what lets the study open.
            EXPECT_EQ(job->GetResult(a1), CJob::kAlreadyStored);
            EXPECT_EQ(job->GetResult(a2), CJob::kOutstandingDeferred);
            EXPECT_EQ(job->CountObjects(true, true, true), 2);
            ASSERT_TRUE(harness.reports.WaitFor(StudyLoadProgress::kLoaded, 1));
        } else {
            ASSERT_TRUE(harness.reports.WaitFor(StudyLoadProgress::kCancelled, 1));
            EXPECT_EQ(harness.box.Shown(), 1);
        }
    }
}

TEST(RetrievalJobs, CancellingTheStudyCancelsTheRunningRetrievalAndTheJobIsNotRequeued)
{
    Harness harness;
    std::vector<std::string> uids;
    uids.reserve(100);
    for (int i = 0; i < 100; ++i)
        uids.push_back(kJobStudy + "4.1." + std::to_string(i + 1));
    // The outcome is prepared as Cancelled but returned only once the services are cancelled, so
    // the run is still going when the user's cancel comes.
    harness.scripted->retrieval = [&](CDICOMServices& services, const RetrieveRequest&,
                                      const DeviceRetrieval::ProgressCallback& onProgress) {
        RetrieveOutcome outcome = Ended(End::Cancelled);
        Deliver(services, uids, onProgress, outcome);
        // 400 more would follow: the device goes on until the cancel arrives.
        if (!WaitForCancel(services))
            return Ended(End::Complete);
        return outcome;
    };
    ASSERT_TRUE(harness.manager.LoadStudies(&harness.owner, {harness.Record(kJobStudy + "4")}, {}, false));
    const JobPtr job = harness.JobOf(kJobStudy + "4");
    ASSERT_TRUE(job);
    // All hundred objects are in before the cancel, so the aborted run has something to show for
    // it. An overdue reply in that position leads to another run; the user's cancel must not.
    ASSERT_TRUE(loadingtest::Eventually([&] { return job->CountObjects(false, true, false) == 100; }));
    const utility::intrusive_ptr<Study_C> study = OpenStudies().FindStudy(kJobStudy + "4");
    ASSERT_TRUE(study);
    harness.manager.CancelStudy(study);

    ASSERT_TRUE(harness.WaitFinished(job));
    EXPECT_EQ(job->GetState(), CJob::kAborted);
    // Cleared by the cancel, and that is why the job ends after one run in spite of the objects it
    // received.
    EXPECT_FALSE(job->continueAfterFailures);
    EXPECT_EQ(job->runs, 1);
    EXPECT_EQ(harness.scripted->Entered(), 1);
    EXPECT_EQ(job->CountWithStatus(CJob::kReceivedObject), 100);
    ASSERT_TRUE(harness.reports.WaitFor(StudyLoadProgress::kCancelled, 1));
    EXPECT_TRUE(harness.reports.StudiesWith(StudyLoadProgress::kLoaded).empty());
}

TEST(RetrievalJobs, AWaitingJobOfACancelledStudyNeverRuns)
{
    Harness harness;
    // The first study's retrieval holds the runner until the test is done with the second.
    std::atomic<bool> release{false};
    // One script serves both studies and derives the object from the request, so the second study
    // would be delivered as well if its job ever ran.
    harness.scripted->retrieval = [&](CDICOMServices& services, const RetrieveRequest& request,
                                      const DeviceRetrieval::ProgressCallback& onProgress) {
        RetrieveOutcome outcome = Ended(End::Complete);
        if (!loadingtest::Eventually([&] { return release.load(); }))
            return Ended(End::Failed, 0xA700);
        Deliver(services, {request.studyInstanceUID + ".1"}, onProgress, outcome);
        return outcome;
    };
    ASSERT_TRUE(harness.manager.LoadStudies(&harness.owner, {harness.Record(kJobStudy + "5")}, {}, false));
    // The first job must occupy the runner before the second study is loaded; only then is it
    // certain that the second job is found queued.
    ASSERT_TRUE(loadingtest::Eventually([&] { return harness.scripted->Entered() == 1; }));
    ASSERT_TRUE(harness.manager.LoadStudies(&harness.owner, {harness.Record(kJobStudy + "6")}, {}, false));
    const JobPtr waiting = harness.JobOf(kJobStudy + "6");
    ASSERT_TRUE(waiting);
    EXPECT_EQ(waiting->GetState(), CJob::kQueued);
    const utility::intrusive_ptr<Study_C> study = OpenStudies().FindStudy(kJobStudy + "6");
    ASSERT_TRUE(study);
    harness.manager.CancelStudy(study);
    // Checked without waiting: a job that has not started has no run to wind down, so CancelStudy
    // itself puts it among the finished ones.
    EXPECT_TRUE(harness.Finished(waiting));
    EXPECT_EQ(waiting->GetState(), CJob::kAborted);
    EXPECT_EQ(waiting->runs, 0);
    release = true;

    const JobPtr first = harness.JobOf(kJobStudy + "5");
    ASSERT_TRUE(harness.WaitFinished(first));
    EXPECT_EQ(first->GetState(), CJob::kCompleted);
    // Still one after the runner became free, so the cancelled job did not reach the device.
    EXPECT_EQ(harness.scripted->Entered(), 1);
}

TEST(RetrievalJobs, TheOperationTimerInterruptsASilentDeviceAndTheJobRunsAgain)
{
    Harness harness;
    std::atomic<int> runs{0};
    // The first call stays silent until it is cut off and ends as Failed with status 0; later
    // calls deliver one object and complete.
    harness.scripted->retrieval = [&](CDICOMServices& services, const RetrieveRequest& request,
                                      const DeviceRetrieval::ProgressCallback& onProgress) {
        if (runs.fetch_add(1) == 0) {
            // No association comes about: the device stays silent until the connection is cut.
            if (!WaitForCancel(services))
                return Ended(End::Complete);
            return Ended(End::Failed, 0);
        }
        RetrieveOutcome outcome = Ended(End::Complete);
        Deliver(services, {request.studyInstanceUID + ".1"}, onProgress, outcome);
        return outcome;
    };
    ASSERT_TRUE(harness.manager.LoadStudies(&harness.owner, {harness.Record(kJobStudy + "7")}, {}, false));
    const JobPtr job = harness.JobOf(kJobStudy + "7");
    ASSERT_TRUE(job);
    // The clock may move only once the run is under way; a timer set after the advance would count
    // from the later tick and not run out as planned.
    ASSERT_TRUE(loadingtest::Eventually([&] { return harness.scripted->Entered() == 1; }));
    // Connect and association: 10 s and 30 s by default; just short of them nothing happens.
    harness.Advance(39000);
    EXPECT_EQ(job->GetState(), CJob::kRunning);
    // The clock started at 1000 and now reaches 41000, which is the full 40 seconds (10 + 30). The
    // timer cancels the services, the first run ends and the job is run again.
    harness.Advance(1000);

    ASSERT_TRUE(harness.WaitFinished(job));
    EXPECT_EQ(job->GetState(), CJob::kCompleted);
    EXPECT_EQ(job->runs, 2);
    EXPECT_EQ(job->CountWithStatus(CJob::kReceivedObject), 1);
}

TEST(RetrievalJobs, AnOverdueReplyGetsTenSecondsThenTheRunIsAbortedAndWhatArrivedGoesOn)
{
    Harness harness;
    std::atomic<int> runs{0};
    harness.scripted->retrieval = [&](CDICOMServices& services, const RetrieveRequest& request,
                                      const DeviceRetrieval::ProgressCallback& onProgress) {
        RetrieveOutcome outcome = Ended(End::Complete);
        // The UID depends on the run, .1 in the first and .2 in the second, so the two objects are
        // distinct and the received count can reach two.
        Deliver(services, {request.studyInstanceUID + "." + std::to_string(runs.load() + 1)}, onProgress, outcome);
        if (runs.fetch_add(1) == 0) {
            // One object, then the device stops answering.
            if (!WaitForCancel(services))
                return outcome;
            // Only the interrupted first run ends as Cancelled; the second keeps the Complete it
            // was given at the start.
            outcome.end = End::Cancelled;
        }
        return outcome;
    };
    ASSERT_TRUE(harness.manager.LoadStudies(&harness.owner, {harness.Record(kJobStudy + "8")}, {}, false));
    const JobPtr job = harness.JobOf(kJobStudy + "8");
    ASSERT_TRUE(job);
    // The object is filed after its response, so once it is counted the response has been handed
    // over and the reply timer has its starting point.
    ASSERT_TRUE(loadingtest::Eventually([&] { return job->CountObjects(false, true, false) == 1; }));
    // The reply timer runs at the DIMSE timeout (60 s by default) from the last response.
    harness.Advance(60000);
    // The ten seconds more count from the tick at which they were given.
    ASSERT_TRUE(loadingtest::Eventually(
        [&] { return job->GetState() == CJob::kReplyOverdue && harness.manager.timers.GetCount() == 1; }));
    // The extension was given at tick 61000 and runs out at 71000. Moving the clock before the new
    // timer was in place would have made it count from the later tick, and it would not have
    // expired here.
    harness.Advance(10000);

    ASSERT_TRUE(harness.WaitFinished(job));
    // Aborted with an object received, the job went on and its second run completed it.
    EXPECT_EQ(job->GetState(), CJob::kCompleted);
    // Unlike a cancel by the user, this abort leaves the job free to go on, and the object from
    // the first run is kept beside that of the second.
    EXPECT_EQ(job->runs, 2);
    EXPECT_EQ(job->CountWithStatus(CJob::kReceivedObject), 2);
}

TEST(RetrievalJobs, ClosingTheFrameCutsARunningRetrieval)
{
    auto harness = std::make_unique<Harness>();
    harness->scripted->retrieval = [](CDICOMServices& services, const RetrieveRequest&,
                                      const DeviceRetrieval::ProgressCallback&) {
        if (!WaitForCancel(services))
            return Ended(End::Complete);
        return Ended(End::Cancelled);
    };
    ASSERT_TRUE(harness->manager.LoadStudies(&harness->owner, {harness->Record(kJobStudy + "9")}, {}, false));
    const JobPtr job = harness->JobOf(kJobStudy + "9");
    ASSERT_TRUE(job);
    // Makes sure that the stop meets a retrieval in progress and not a job still in the queue.
    ASSERT_TRUE(loadingtest::Eventually([&] { return harness->scripted->Entered() == 1; }));
    // The checks follow without any waiting, so Stop has to cancel the run and see it end before
    // it returns.
    harness->manager.Stop();
    EXPECT_EQ(job->GetState(), CJob::kAborted);
    EXPECT_FALSE(harness->manager.GetRunningJob());
    // The aborted job is not started again while the manager shuts down.
    EXPECT_EQ(job->runs, 1);
}

} // namespace

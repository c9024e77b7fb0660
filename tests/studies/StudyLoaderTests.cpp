// The study loader and the queue manager's side of it, with load jobs a test scripts: the
// patient-grouped loading order, reports of every step, a loader that takes more studies while
// busy and is replaced when idle, cancelling queued and current studies, stopping, the suspend
// count, a failed load, a study's retrieval job, the close check and the queue thread.
#include "tests/studies/ImportTestSupport.h"
#include "tests/studies/StudyLoaderTestSupport.h"

#include "platform/window/MessageBox.h"
#include "studies/CJob.h"
#include "studies/CQueueManager.h"
#include "studies/CEventHandler.h"
#include "studies/StudyLoadJob.h"
#include "studies/StudyLoader.h"

#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <set>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace {

using loadingtest::ReportRecorder;
using StudyPtr = utility::intrusive_ptr<Study_C>;
using Loader = CQueueManager::StudyLoader;

// Load jobs that a test scripts by study UID stand in for real loading, so the tests can hold the
// loader at a known point and look at its queue. The fixture registers a maker that gives each
// study a ScriptedJob, which asks the shared JobScript whether to block, fail or succeed. Loads
// run on the loader's thread while the test thread waits for recorded reports and then checks
// order, frames and loader state. A hold or failure has to be set before the studies are handed
// over, or the load may already be past the point where it is looked up.
const std::string kUid = studytest::kRoot + "381.";

// What the scripted jobs do, by study UID: hold the load until released (or until the loader is
// stopped), or fail it.
class JobScript {
public:
    void Hold(const std::string& uid)
    {
        std::lock_guard guard(m_lock);
        m_held.insert(uid);
    }
    void Release(const std::string& uid)
    {
        {
            std::lock_guard guard(m_lock);
            m_held.erase(uid);
        }
        // One condition variable serves both held loads and tests in WaitEntered, so all waiters
        // are woken and each checks its own condition.
        m_changed.notify_all();
    }
    void Fail(const std::string& uid)
    {
        std::lock_guard guard(m_lock);
        m_failing.insert(uid);
    }
    // Waits until the load of the study has begun.
    bool WaitEntered(const std::string& uid)
    {
        std::unique_lock guard(m_lock);
        // Entries are never removed from m_entered, so for a study loaded a second time this
        // returns at once on the strength of the first load.
        return m_changed.wait_for(guard, std::chrono::seconds(60), [&] { return m_entered.count(uid) != 0; });
    }
    std::vector<std::string> Finished()
    {
        std::lock_guard guard(m_lock);
        return m_finished;
    }

    // Runs on the loader's thread. A hold ends by Release or by ShouldContinue turning false; in
    // both cases the step is still reported and only a scripted failure returns false. An
    // interrupted load can therefore return true, and FinishLoad has to check for the stop itself.
    bool Load(const std::string& uid, CEventHandler& progress)
    {
        {
            std::unique_lock guard(m_lock);
            m_entered.insert(uid);
            m_changed.notify_all();
            // A long load that gives up when the loader is stopped.
            while (m_held.count(uid) != 0 && progress.ShouldContinue())
                m_changed.wait_for(guard, std::chrono::milliseconds(5));
        }
        // The script's lock is released before progress is reported, so subscribers run without
        // blocking a test that calls the script. Range 0 to 2 and one step give the end of 2 and
        // position of 1 that the first loader test looks for.
        progress.SetRange(0, 2, 1);
        progress.StepIt();
        std::lock_guard guard(m_lock);
        return m_failing.count(uid) == 0;
    }
    void Finish(const std::string& uid)
    {
        std::lock_guard guard(m_lock);
        m_finished.push_back(uid);
    }

private:
    std::mutex m_lock;
    std::condition_variable m_changed;
    std::set<std::string> m_held;
    std::set<std::string> m_failing;
    std::set<std::string> m_entered;
    std::vector<std::string> m_finished;
};

// Keeps a reference to the script, which must outlive every job, and takes the UID once at
// construction.
class ScriptedJob final : public IStudyLoadJob {
public:
    ScriptedJob(JobScript& script, const StudyPtr& study) : m_script(script), m_uid(study->GetStudyInstanceUID()) {}
    bool LoadFromLocalStore(IMainFrame*, CEventHandler& progress, std::shared_ptr<zodcm::StudiesSource>) override
    {
        return m_script.Load(m_uid, progress);
    }
    void FinishLoad(IMainFrame*, CEventHandler& progress, std::shared_ptr<zodcm::StudiesSource>) override
    {
        // An interrupted study is left out of Finished(), which is how the stop test tells that a
        // load was abandoned although Load itself returned true.
        if (progress.ShouldContinue())
            m_script.Finish(m_uid);
    }

private:
    JobScript& m_script;
    std::string m_uid;
};

// A record of a patient of one group: ID, sex and birth date set.
STUDY PatientRecord(const std::string& uid, std::int32_t date, std::int32_t birthDate = 2440000)
{
    STUDY record = studytest::MakeRecord(uid, "Doe^Jane", "P1", date, 36000000);
    record.patientSex = "F";
    record.birthDate = birthDate;
    record.sourceKey.kind = 1;
    return record;
}

// A record of a patient of its own.
STUDY OtherRecord(const std::string& uid)
{
    // The patient ID contains the study UID, so records with different UIDs never fall into one
    // group and keep their arrival order.
    STUDY record = studytest::MakeRecord(uid, "Roe^Rick", "P-" + uid);
    record.sourceKey.kind = 1;
    return record;
}

class StudyLoaderTest : public ::testing::Test {
protected:
    StudyLoaderTest()
    {
        // The maker captures the fixture, so the destructor has to remove it before the fixture
        // goes away.
        IStudyLoadJob::RegisterMaker(
            [this](const StudyPtr& study) { return std::make_unique<ScriptedJob>(script, study); });
        // The main frame dereferences this pointer in GetQueueManager, so it is set before a test
        // can start a load.
        frames.frames->mainFrame.manager = &manager;
    }
    ~StudyLoaderTest() override
    {
        // The loader is stopped before anything else is taken down, because its thread may still
        // be using the script, the report recorder and the owner frame.
        manager.StopLoader();
        IStudyLoadJob::RegisterMaker(nullptr);
    }

    void Load(const std::vector<STUDY>& records, const std::vector<CQueueManager::JobPtr>& jobs = {},
              bool background = false)
    {
        manager.LoadStudies(&owner, records, jobs, background);
    }

    // Members are destroyed in reverse order: the manager goes first, and the script, recorder and
    // frames it works with go after it. Keep the manager last when adding members.
    importtest::CleanImportState clean;
    studytest::GlobalStateGuard guard;
    loadingtest::FramesGuard frames;
    loadingtest::RecordingFrame owner;
    ReportRecorder reports;
    JobScript script;
    CQueueManager manager;
};

TEST_F(StudyLoaderTest, StudiesOfOnePatientLoadLatestFirstAndOthersKeepTheirPlace)
{
    // t1 < t2 < t3, given as t1, an unrelated study, t3, t2.
    Load({PatientRecord(kUid + "1", 2460001), OtherRecord(kUid + "9"), PatientRecord(kUid + "3", 2460003),
          PatientRecord(kUid + "2", 2460002)});
    ASSERT_TRUE(reports.WaitFor(StudyLoadProgress::kLoaded, 4));

    // Insertion runs 1; then 1, 9; then 3, 1, 9; then 3, 1, 2, 9. Study 2 passes the unrelated 9
    // to stay with its patient, but lands behind 1 because only 3 took the front of the group.
    EXPECT_EQ(reports.StudiesWith(StudyLoadProgress::kLoaded),
              (std::vector<std::string>{kUid + "3", kUid + "1", kUid + "2", kUid + "9"}));
    for (const char* last : {"1", "2", "3", "9"}) {
        SCOPED_TRACE(last);
        EXPECT_EQ(reports.StatesOf(kUid + last), (std::vector<std::int32_t>{0, 5, 6, 7}));
    }
    // The range and the step of the load reach the subscribers in state 6.
    bool stepped = false;
    for (const loadingtest::Report& report : reports.Reports())
        stepped |= report.state == StudyLoadProgress::kLoading && report.end == 2 && report.position == 1;
    EXPECT_TRUE(stepped);
    EXPECT_EQ(script.Finished(), (std::vector<std::string>{kUid + "3", kUid + "1", kUid + "2", kUid + "9"}));
    EXPECT_EQ(OpenStudies().GetLoadedStudies().size(), 4u);
    // The main frame is asked once for the whole request, not once per study.
    EXPECT_EQ(frames.frames->mainFrame.Calls(), std::vector<std::string>{"remember"});
    // The loader leaves its last study right after reporting it.
    EXPECT_TRUE(loadingtest::Eventually([&] { return !manager.IsLoading(); }));
}

TEST_F(StudyLoaderTest, ABusyLoaderTakesMoreStudiesAndAnIdleOneIsReplaced)
{
    script.Hold(kUid + "1");
    Load({OtherRecord(kUid + "1")});
    // Once the load has begun, study 1 is the current study and no longer in the queue. Without
    // this wait the queue checks below would depend on timing.
    ASSERT_TRUE(script.WaitEntered(kUid + "1"));
    const CQueueManager::StudyLoaderPtr busy = manager.GetCurrentLoader();
    ASSERT_TRUE(busy);
    const DWORD thread = busy->m_nThreadID;
    EXPECT_TRUE(manager.IsLoading());
    // The touch-screen frame hands the loader on when it closes; the next load names its own.
    loadingtest::RecordingFrame other;
    manager.SetLoaderOwnerFrame(&other);
    EXPECT_EQ(busy->GetOwnerFrame(), &other);

    // Another study, the same one twice while it is queued, and the study being loaded again.
    Load({OtherRecord(kUid + "2")});
    // Study 2 is still queued and is not added again. Study 1 is being loaded, not queued, so it
    // gets a new entry; the queue then holds two studies and three loads are reported in total.
    Load({OtherRecord(kUid + "2"), OtherRecord(kUid + "1")});
    EXPECT_EQ(manager.GetCurrentLoader(), busy);
    EXPECT_EQ(busy->m_nThreadID, thread);
    EXPECT_EQ(busy->GetOwnerFrame(), &owner);
    ASSERT_EQ(busy->GetQueuedStudies().size(), 2u);
    EXPECT_EQ(busy->GetQueuedStudies()[0]->GetStudyInstanceUID(), kUid + "2");
    EXPECT_EQ(busy->GetQueuedStudies()[1]->GetStudyInstanceUID(), kUid + "1");

    script.Release(kUid + "1");
    ASSERT_TRUE(reports.WaitFor(StudyLoadProgress::kLoaded, 3));
    EXPECT_EQ(reports.StudiesWith(StudyLoadProgress::kLoaded),
              (std::vector<std::string>{kUid + "1", kUid + "2", kUid + "1"}));
    // The loaded report comes before the loader leaves the study. Loading study 3 without this
    // wait could still find the loader busy and add to it instead of replacing it.
    ASSERT_TRUE(loadingtest::Eventually([&] { return !manager.IsLoading(); }));

    Load({OtherRecord(kUid + "3")});
    EXPECT_NE(manager.GetCurrentLoader(), busy) << "an idle loader is replaced";
    ASSERT_TRUE(reports.WaitFor(StudyLoadProgress::kLoaded, 4));
}

TEST_F(StudyLoaderTest, CancellingAQueuedStudyReportsItAtOnceAndTheCurrentOneWhenLeft)
{
    // Holding study 1 keeps study 2 in the queue, so one test covers both kinds of cancelling.
    script.Hold(kUid + "1");
    Load({OtherRecord(kUid + "1"), OtherRecord(kUid + "2")});
    ASSERT_TRUE(script.WaitEntered(kUid + "1"));

    const StudyPtr queued = OpenStudies().FindStudy(kUid + "2");
    ASSERT_TRUE(queued);
    manager.CancelStudy(queued);
    // The study goes straight from 0 to 8, as its load never began; the current study below also
    // passes 5 and 6.
    EXPECT_EQ(reports.StatesOf(kUid + "2"), (std::vector<std::int32_t>{0, 8}));
    EXPECT_FALSE(OpenStudies().FindStudy(kUid + "2")) << "nothing of it was loaded: closed";
    EXPECT_EQ(owner.WorkRun(), 1) << "closed on the owner frame's thread";

    const StudyPtr current = OpenStudies().FindStudy(kUid + "1");
    ASSERT_TRUE(current);
    const CQueueManager::StudyLoaderPtr loader = manager.GetCurrentLoader();
    // Cancelling the current study returns only when the loader has left it, so it needs a thread
    // of its own while this one releases the held load.
    std::thread canceller([&] { manager.CancelStudy(current); });
    // The release must wait for the cancel flag; otherwise the load could finish first and be
    // reported as loaded.
    ASSERT_TRUE(loadingtest::Eventually([&] { return loader->IsCancelled(); }));
    script.Release(kUid + "1");
    canceller.join();
    EXPECT_NE(loader->GetCurrentStudy(), current) << "returns once the loader has left it";
    // The count of 2 includes the queued study cancelled earlier.
    ASSERT_TRUE(reports.WaitFor(StudyLoadProgress::kCancelled, 2));
    EXPECT_EQ(reports.StatesOf(kUid + "1"), (std::vector<std::int32_t>{0, 5, 6, 8}));
    EXPECT_TRUE(OpenStudies().GetLoadedStudies().empty());
}

TEST_F(StudyLoaderTest, StoppingReportsTheInterruptedStudyFirstThenTheQueuedOnes)
{
    ASSERT_TRUE(manager.Start());
    script.Hold(kUid + "1");
    Load({OtherRecord(kUid + "1"), OtherRecord(kUid + "2"), OtherRecord(kUid + "3")});
    ASSERT_TRUE(script.WaitEntered(kUid + "1"));

    // Nothing releases study 1 here: its held load ends because ShouldContinue turns false. The
    // reports are checked without waiting, so Stop must not return before all three are made.
    manager.Stop();
    EXPECT_EQ(reports.StudiesWith(StudyLoadProgress::kCancelled),
              (std::vector<std::string>{kUid + "1", kUid + "2", kUid + "3"}));
    EXPECT_TRUE(script.Finished().empty());
    EXPECT_FALSE(manager.GetCurrentLoader()) << "the queue thread stopped the loader";
}

TEST_F(StudyLoaderTest, StudiesAddedWhileSuspendedWaitUntilTheCountIsBackAtZero)
{
    // The count is raised before the load, so the loader cannot take a study before the suspension
    // applies.
    manager.suspendCount.fetch_add(1);
    Load({OtherRecord(kUid + "1"), OtherRecord(kUid + "2")});
    // Woken while suspended: the loader takes nothing.
    manager.SetLoaderWakeEvent();
    EXPECT_EQ(reports.StudiesWith(StudyLoadProgress::kQueued), (std::vector<std::string>{kUid + "1", kUid + "2"}));
    EXPECT_EQ(manager.GetCurrentLoader()->GetQueuedStudies().size(), 2u);

    // fetch_sub returns the count before the decrease: 1 means it is now zero and the loader must
    // be woken, while 2 would mean another suspension still holds. Without this wake the loader
    // would have no signal to look at its queue again.
    if (manager.suspendCount.fetch_sub(1) == 1)
        manager.SetLoaderWakeEvent();
    ASSERT_TRUE(reports.WaitFor(StudyLoadProgress::kLoaded, 2));
    EXPECT_EQ(reports.StudiesWith(StudyLoadProgress::kLoaded), (std::vector<std::string>{kUid + "1", kUid + "2"}));
}

TEST_F(StudyLoaderTest, AFailedLoadStopsTheLoaderAndCancelsEveryStudy)
{
    script.Fail(kUid + "1");
    Load({OtherRecord(kUid + "1"), OtherRecord(kUid + "2")});
    // Study 2 has no scripted failure, but the failure of study 1 ends the whole loader, so both
    // are cancelled and neither is finished.
    ASSERT_TRUE(reports.WaitFor(StudyLoadProgress::kCancelled, 2));
    EXPECT_EQ(reports.StudiesWith(StudyLoadProgress::kCancelled), (std::vector<std::string>{kUid + "1", kUid + "2"}));
    EXPECT_TRUE(reports.StudiesWith(StudyLoadProgress::kLoaded).empty());
    EXPECT_TRUE(script.Finished().empty());
}

TEST_F(StudyLoaderTest, AnEmptyListStartsNothingAndChangesNothing)
{
    // Background loading is requested along with the empty list, so the check below shows that the
    // mode is not switched either.
    Load({}, {}, true);
    EXPECT_FALSE(manager.GetCurrentLoader());
    EXPECT_FALSE(manager.IsBackgroundMode());
}

TEST_F(StudyLoaderTest, InTheBackgroundTheMainFrameRecordsTheOpenSeriesAndIsToldOfTheLoad)
{
    auto sender = std::make_shared<studytest::RecordingSender>();
    // The sender is registered before the load so that the notification is caught, and removed
    // before the checks read what it recorded.
    NotificationSender::Register(sender);
    Load({OtherRecord(kUid + "1")}, {}, true);
    ASSERT_TRUE(reports.WaitFor(StudyLoadProgress::kLoaded, 1));
    NotificationSender::Register(nullptr);
    EXPECT_TRUE(manager.IsBackgroundMode());
    EXPECT_EQ(frames.frames->mainFrame.Calls(),
              (std::vector<std::string>{"remember", "remember in background", "background on"}));
    std::lock_guard lock(sender->lock);
    ASSERT_EQ(sender->sent.size(), 1u);
    EXPECT_EQ(sender->sent[0].code, CQueueManager::kObjectDisplayChanged);
}

TEST_F(StudyLoaderTest, TheLoaderWaitsForTheRetrievalJobOfItsStudy)
{
    utility::intrusive_ptr<CJob> job(new CJob(1));
    // The job belongs to the record through this UID. It is already running when the load is
    // requested, so the loader has something to wait for.
    job->study.studyInstanceUID = kUid + "1";
    job->SetState(CJob::kRunning);
    Load({OtherRecord(kUid + "1")}, {job});
    ASSERT_TRUE(reports.WaitFor(StudyLoadProgress::kWaitingForJob, 1));
    EXPECT_TRUE(reports.StudiesWith(StudyLoadProgress::kStarted).empty());

    // The state is set before the event is fired, so a loader woken by the event already sees the
    // job as completed.
    job->SetState(CJob::kCompleted);
    manager.FireEvent(CQueueManager::kLoaderJobEnded, job);
    ASSERT_TRUE(reports.WaitFor(StudyLoadProgress::kLoaded, 1));
    EXPECT_EQ(reports.StudiesWith(StudyLoadProgress::kJobCompleted).size(), 1u);
}

using loadingtest::AnsweringMessageBox;

TEST_F(StudyLoaderTest, AFailedRetrievalOfTheLastJobIsShownAndStopsTheLoader)
{
    // The replacement answers the box at once, so no real box waits for a user, and its
    // constructor resets the count of boxes shown.
    AnsweringMessageBox box(IDOK);
    utility::intrusive_ptr<CJob> job(new CJob(1));
    job->study.studyInstanceUID = kUid + "1";
    job->SetState(CJob::kFailed);
    Load({OtherRecord(kUid + "1"), OtherRecord(kUid + "2")}, {job});
    // Study 2 has no job of its own, yet it is cancelled too because the failed retrieval stops
    // the loader.
    ASSERT_TRUE(reports.WaitFor(StudyLoadProgress::kCancelled, 2));
    EXPECT_EQ(reports.StudiesWith(StudyLoadProgress::kJobNotCompleted).size(), 1u);
    EXPECT_EQ(AnsweringMessageBox::Shown(), 1);
    EXPECT_EQ(owner.WorkRun(), 3) << "the box and the two closings ran on the owner frame's thread";
}

TEST_F(StudyLoaderTest, TheCloseCheckAsksOnlyWhileJobsAreActive)
{
    struct Case {
        const char* name;
        bool activeJob;
        int answer;
        bool mayClose;
        std::size_t explorerShown;
    };
    const std::vector<Case> cases{
        {"no job", false, IDNO, true, 0},
        {"a job, the user says yes", true, IDYES, true, 0},
        {"a job, the user says no", true, IDNO, false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AnsweringMessageBox box(c.answer);
        // Each case has its own manager, so an active job of one case cannot affect the next.
        CQueueManager closing;
        if (c.activeJob) {
            utility::intrusive_ptr<CJob> job(new CJob(1));
            job->study.studyInstanceUID = kUid + "1";
            // The job lock guards activeJobs and is released at the end of this block, before
            // CanClose runs.
            std::lock_guard lock(closing.jobLock);
            closing.activeJobs.Add(job, true, false, false);
        }
        frames.frames->explorerShown.clear();
        EXPECT_EQ(closing.CanClose(), c.mayClose);
        // The first case would answer no, but with no active job the box is never shown and
        // closing is allowed.
        EXPECT_EQ(AnsweringMessageBox::Shown(), c.activeJob ? 1 : 0);
        ASSERT_EQ(frames.frames->explorerShown.size(), c.explorerShown);
        if (c.explorerShown != 0) {
            EXPECT_EQ(frames.frames->explorerShown[0].frame, &frames.frames->threadFrame);
            EXPECT_EQ(frames.frames->explorerShown[0].page, 6);
            EXPECT_EQ(frames.frames->explorerShown[0].flag, 1);
        }
    }
}

TEST_F(StudyLoaderTest, RunOnOwnerFrameNeedsACallableAndUsesTheOwnerWhenThereIsOne)
{
    // This loader is built directly and given no owner frame, so the first call shows that the
    // work still runs without one.
    const CQueueManager::StudyLoaderPtr loader(new Loader(manager, nullptr));
    EXPECT_THROW(loader->RunOnOwnerFrame({}), std::bad_function_call);
    int ran = 0;
    loader->RunOnOwnerFrame([&] { ++ran; });
    EXPECT_EQ(ran, 1);
    EXPECT_EQ(owner.WorkRun(), 0);
    loader->SetOwnerFrame(&owner);
    loader->RunOnOwnerFrame([&] { ++ran; });
    EXPECT_EQ(ran, 2);
    // The count is 1 although two callables ran, since the first ran before the owner was set.
    EXPECT_EQ(owner.WorkRun(), 1);
}

// Counts listener calls made on the queue thread. Record is static and gets the log back through
// the untyped pointer given to AddListener, so the log must stay alive while the manager can still
// call it.
struct ReplyLog {
    std::mutex lock;
    std::condition_variable changed;
    int extended = 0;
    // By value, as the queue manager's listener type has it.
    static void Record(void* self, std::int32_t,
                       utility::intrusive_ptr<CJob>) // NOLINT(performance-unnecessary-value-param)
    {
        auto* log = static_cast<ReplyLog*>(self);
        {
            std::lock_guard guard(log->lock);
            ++log->extended;
        }
        log->changed.notify_all();
    }
};

TEST(QueueThread, ServesTheTimersOfJobsUntilStopped)
{
    // A counter the test moves by hand replaces the clock. It is atomic because the queue thread
    // reads it, and declared before the manager so that it outlives it.
    std::atomic<std::uint32_t> tick{5000};
    CQueueManager manager([&] { return tick.load(); });
    ReplyLog log;
    manager.AddListener(CQueueManager::kReplyExtended, &ReplyLog::Record, &log);
    ASSERT_TRUE(manager.Start());

    utility::intrusive_ptr<CJob> job(new CJob(1));
    job->study.studyInstanceUID = kUid + "1";
    {
        std::lock_guard guard(manager.jobLock);
        manager.activeJobs.Add(job, true, false, false);
    }
    job->SetState(CJob::kRunning);
    // The timer is set with the counter at 5000. Adding 30000 below brings it to 35000, so the
    // reply time passes without any real waiting.
    manager.timers.Schedule(30000, job);
    manager.SetWakeEvent();
    // The reply time passes on the counter the queue thread reads; the wake makes it look.
    tick += 30000;
    manager.SetWakeEvent();
    {
        std::unique_lock guard(log.lock);
        ASSERT_TRUE(log.changed.wait_for(guard, std::chrono::seconds(60), [&] { return log.extended == 1; }));
    }
    EXPECT_EQ(job->GetState(), CJob::kReplyOverdue);
    // Stopping ends the queue thread before the log, which is declared after the manager and so
    // destroyed first, goes out of scope.
    manager.Stop();
    EXPECT_EQ(manager.m_hThread, nullptr);
}

}

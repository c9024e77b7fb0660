// The queue manager's job side with an injected tick counter: timers that count down across the
// counter's wrap, a running job whose reply is overdue, jobs that end or go on, and the job
// listeners.
#include "studies/CJob.h"
#include "studies/CQueueManager.h"
#include "studies/JobTimerList.h"

#include "core/events/intrusive_ptr.h"
#include "studies/GlobalState.h"
#include "StudyTestSupport.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

namespace {

using TimedJob = utility::intrusive_ptr<CJob>;

// Only the study UID and the type are set here, so tests that depend on other fields, such as the
// run count or the received objects, set those themselves.
TimedJob MakeTimedJob(const char* studyUid, std::uint32_t type = 1)
{
    TimedJob job(new CJob(type));
    job->study.studyInstanceUID = studyUid;
    return job;
}

struct JobEventLog {
    // The raw pointers are kept for comparison and do not hold a job alive; each test keeps its
    // own TimedJob for as long as it looks at the log.
    std::vector<std::pair<std::int32_t, const CJob*>> events;
    // By value, as the queue manager's listener type has it.
    static void Record(void* self, std::int32_t event,
                       utility::intrusive_ptr<CJob> job) // NOLINT(performance-unnecessary-value-param)
    {
        // The cast holds because every AddListener call in these tests passes the address of a
        // JobEventLog as self.
        static_cast<JobEventLog*>(self)->events.emplace_back(event, job.get());
    }
};

TEST(JobTimers, CountDownAcrossTheTickWrapAndTakeDuplicatesWithTheDueEntry)
{
    // The counter starts 256 ticks before the wrap, so adding 0x200 below leaves it at 0x100. A
    // plain comparison of due time and current tick would go wrong there; the remaining time has
    // to come from elapsed ticks.
    std::uint32_t tick = 0xFFFFFF00u;
    JobTimerList timers([&] { return tick; });
    EXPECT_EQ(timers.Elapse(), JobTimerList::kNoLimit);
    TimedJob a = MakeTimedJob("1.1");
    TimedJob b = MakeTimedJob("1.2");
    // After these three calls b has 300 ms and a has 400 ms left. The 500 ms entry no longer
    // counts, hence two timers and not three.
    timers.Schedule(500, a);
    timers.Schedule(300, b);
    timers.Schedule(400, a); // replaces a's first timer
    EXPECT_EQ(timers.GetCount(), 2u);

    tick += 0x200; // wraps; 512 ms passed
    // Both timers have run out, by 212 ms and 112 ms, and the remaining time stops at 0 instead of
    // going negative.
    EXPECT_EQ(timers.Elapse(), 0u);
    // One call hands out one entry, the earliest first: b with 300 ms, then a with 400 ms. The
    // third call finds nothing, so no timer of a is left behind.
    auto due = timers.PopDue();
    ASSERT_TRUE(due);
    EXPECT_EQ(due->job, b);
    due = timers.PopDue();
    ASSERT_TRUE(due);
    EXPECT_EQ(due->job, a);
    EXPECT_FALSE(timers.PopDue());

    timers.Schedule(15, a);
    tick += 4; // 11 ms left: not yet due
    EXPECT_FALSE(timers.PopDue());
    tick += 1; // 10 ms left counts as due
    EXPECT_TRUE(timers.PopDue());
}

TEST(JobTimers, AnOverdueReplyGetsTenSecondsMoreThenTheJobIsAbortedAndFinished)
{
    // The lambda captures tick by reference, so assigning to it moves the manager's clock and no
    // test has to sleep.
    std::uint32_t tick = 1000;
    CQueueManager manager([&] { return tick; });
    JobEventLog log;
    manager.AddListener(CQueueManager::kReplyExtended, &JobEventLog::Record, &log);
    manager.AddListener(CQueueManager::kActiveListChanged, &JobEventLog::Record, &log);
    manager.AddListener(CQueueManager::kActiveListChanged, &JobEventLog::Record, &log);

    TimedJob job = MakeTimedJob("1.2.3");
    {
        // As a producer does: add under the job lock, then event 1.
        std::lock_guard guard(manager.jobLock);
        ASSERT_EQ(manager.activeJobs.Add(job, true, false, false), job);
    }
    // The overdue handling below starts from a running job. The timer set next is due at tick
    // 3000, which is 1000 + 2000.
    job->SetState(CJob::kRunning);
    manager.timers.Schedule(2000, job);

    tick = 1000 + 2000;
    // The wake count is compared with a value read just before the call, because the steps above
    // may already have raised it.
    const std::uint32_t wakesBefore = manager.WakeCount();
    manager.ProcessDueTimers();
    // The first expiry does not end the job. It marks the reply overdue, wakes once, schedules a
    // second timer and reports the job to the kReplyExtended listener.
    EXPECT_EQ(job->GetState(), CJob::kReplyOverdue);
    EXPECT_EQ(manager.WakeCount(), wakesBefore + 1);
    EXPECT_EQ(manager.timers.Elapse(), 10000u);   // another ten seconds
    ASSERT_EQ(log.events.size(), 1u);
    EXPECT_EQ(log.events[0], std::make_pair(CQueueManager::kReplyExtended, static_cast<const CJob*>(job.get())));

    // Tick 12000 is one second short of the extended limit, so nothing changes. At 13000 the
    // second expiry finds the job already overdue and aborts it.
    tick += 9000;
    manager.ProcessDueTimers();
    EXPECT_EQ(job->GetState(), CJob::kReplyOverdue);
    tick += 1000;
    manager.ProcessDueTimers();
    EXPECT_EQ(job->GetState(), CJob::kAborted);
    EXPECT_EQ(manager.activeJobs.GetCount(), 0u);
    EXPECT_TRUE(manager.finishedJobs.Contains(job.get()));
    // One record for the listener added twice, and no job with event 1.
    ASSERT_EQ(log.events.size(), 2u);
    EXPECT_EQ(log.events[1], std::make_pair(CQueueManager::kActiveListChanged,
                                            static_cast<const CJob*>(nullptr)));
}

TEST(JobTimers, FinishingRequeuesOnlyJobsThatMayGoOn)
{
    // One row describes a job just before FinishJob and what must come of it. The field runs is
    // the number of runs already made, and state is where the job stands when it is finished.
    struct Case {
        const char* name;
        std::uint32_t type;
        bool continues;
        std::int32_t state;
        bool received;
        bool unfinishedResults; // one object outstanding and one failed
        std::int32_t runs;
        bool requeued;
        std::int32_t finalState;
    };
    // Rows differ in few fields to show what decides. An interrupted job of type 2 goes on even
    // with continues false, while type 1 fails; a failed job goes on with continues set; an
    // aborted one also needs received objects. A run count of 3 ends the job in both rows that
    // have it.
    const std::vector<Case> cases{
        {"interrupted, type 2", 2, false, CJob::kInterrupted, false, true, 1, true, CJob::kInterrupted},
        // A job leaving the active list unended is completed only when nothing is missing.
        {"interrupted, type 1, fails", 1, false, CJob::kInterrupted, false, true, 1, false, CJob::kFailed},
        {"held with objects missing fails", 1, false, CJob::kHeld, false, true, 0, false, CJob::kFailed},
        {"held with every object ends completed", 1, false, CJob::kHeld, false, false, 0, false, CJob::kCompleted},
        {"queued with every object ends completed", 2, false, CJob::kQueued, false, false, 0, false, CJob::kCompleted},
        {"failed, continuing", 1, true, CJob::kFailed, false, true, 1, true, CJob::kFailed},
        {"aborted with objects", 1, true, CJob::kAborted, true, true, 2, true, CJob::kAborted},
        {"aborted without objects", 1, true, CJob::kAborted, false, true, 1, false, CJob::kAborted},
        // Three runs at most: a device that always times out is not retried for ever.
        {"interrupted after the third run fails", 2, true, CJob::kInterrupted, false, true, 3, false, CJob::kFailed},
        {"aborted with objects after the third run fails", 2, true, CJob::kAborted, true, true, 3, false,
         CJob::kFailed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CQueueManager manager([] { return 0u; });
        TimedJob job = MakeTimedJob("1.2.3", c.type);
        job->continueAfterFailures = c.continues;
        // This counter is separate from the results set below. The row for a job aborted without
        // objects still has one result marked received, yet it is not requeued, so the decision
        // follows the counter.
        job->receivedObjects = c.received ? 1 : 0;
        job->runs = c.runs;
        job->SetResult("received", CJob::kReceivedObject);
        if (c.unfinishedResults) {
            job->SetResult("outstanding", CJob::kOutstanding);
            job->SetResult("failed", CJob::kFailedObject);
        }
        job->SetState(c.state);
        {
            std::lock_guard guard(manager.jobLock);
            manager.activeJobs.Add(job, false, false, false);
        }
        manager.FinishJob(job);
        // The job must be in exactly one of the two lists afterwards, so the second check is the
        // negation of the first.
        EXPECT_EQ(manager.activeJobs.Contains(job.get()), c.requeued);
        EXPECT_EQ(manager.finishedJobs.Contains(job.get()), !c.requeued);
        EXPECT_EQ(job->GetState(), c.finalState);
        // Finishing erases only the outstanding results.
        EXPECT_EQ(job->CountObjects(false, false, true), c.unfinishedResults ? 1 : 0);
        EXPECT_EQ(job->CountObjects(false, true, false), 1);
        // A requeued job keeps its outstanding result for the next run. The interrupted type 2 job
        // still has one, while the interrupted type 1 job, which ends as failed, has none.
        EXPECT_EQ(job->CountWithStatus(CJob::kOutstanding), c.requeued && c.unfinishedResults ? 1 : 0);
    }
}

TEST(JobTimers, MovingAJobThatIsNotActiveDoesNothing)
{
    CQueueManager manager([] { return 0u; });
    JobEventLog log;
    manager.AddListener(CQueueManager::kActiveListChanged, &JobEventLog::Record, &log);
    // The second removal finds no such listener and must do no harm.
    manager.RemoveListener(CQueueManager::kActiveListChanged, &JobEventLog::Record, &log);
    manager.RemoveListener(CQueueManager::kActiveListChanged, &JobEventLog::Record, &log);
    TimedJob job = MakeTimedJob("1.2.3");
    // The job was never added to the active list, so neither call may file it anywhere.
    manager.MoveToFinished(job, false);
    manager.RequeueJob(job, false);
    EXPECT_EQ(manager.finishedJobs.GetCount(), 0u);

    manager.AddListener(CQueueManager::kActiveListChanged, &JobEventLog::Record, &log);
    {
        std::lock_guard guard(manager.jobLock);
        manager.activeJobs.Add(job, false, false, false);
    }
    manager.MoveToFinished(job, true); // kept out of the finished list
    EXPECT_EQ(manager.finishedJobs.GetCount(), 0u);
    EXPECT_EQ(job->GetState(), CJob::kCompleted);
    // The listener was added back after the two calls without effect, so this one event covers
    // only adding the job and moving it.
    EXPECT_EQ(log.events.size(), 1u);
}

TEST(QueueManagerBackground, EnteringBackgroundModeSendsObjectDisplayChangedWithoutArguments)
{
    auto sender = std::make_shared<studytest::RecordingSender>();
    NotificationSender::Register(sender);
    CQueueManager manager([] { return 0u; });
    // This call sets a known starting mode. The single message expected below covers both calls,
    // so switching the mode off must not send one.
    manager.SetBackgroundMode(false);
    EXPECT_FALSE(manager.IsBackgroundMode());
    manager.SetBackgroundMode(true);
    EXPECT_TRUE(manager.IsBackgroundMode());
    // The sender is unregistered before the first ASSERT, since a failing ASSERT leaves the test
    // at once and would keep this sender registered for later tests.
    NotificationSender::Register(nullptr);
    ASSERT_EQ(sender->sent.size(), 1u);
    EXPECT_EQ(sender->sent[0].code, 126);
    EXPECT_EQ(sender->sent[0].text, "");
    EXPECT_EQ(sender->sent[0].value, 0);
}

} // namespace

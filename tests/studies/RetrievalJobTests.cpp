// Retrieval jobs: their states and what a state change fires, merging two jobs of one study,
// the counts of their results, their network loader and own progress, and the order of the job
// lists.
#include "studies/CJob.h"
#include "studies/CJobQueue.h"

#include "core/events/intrusive_ptr.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

using JobPtr = utility::intrusive_ptr<CJob>;
using namespace std::chrono_literals;

// Queued times are counted from this fixed point, so the expected order does not depend on when
// the test runs.
const CJob::Clock::time_point kJobEpoch{};

// An empty series list stands for the whole study. The fields are written directly, before the job
// is listed or has a listener.
JobPtr MakeRetrievalJob(const std::string& studyUid, std::vector<std::string> series = {},
               std::int32_t priority = 0)
{
    JobPtr job(new CJob(1));
    job->study.studyInstanceUID = studyUid;
    job->series = std::move(series);
    job->priority = priority;
    return job;
}

TEST(RetrievalJob, StatesAboveSevenAreRefusedAndTheSameStateFiresNothing)
{
    JobPtr job = MakeRetrievalJob("1.2.3");
    int events = 0;
    // The listener counts the events, so a state change that fires twice or not at all shows in
    // the count.
    job->AddListener([&](CJob&, std::int32_t event) {
        EXPECT_EQ(event, 0);
        ++events;
    });
    // A refused state answers false and leaves the job as it was.
    EXPECT_FALSE(job->SetState(8));
    EXPECT_EQ(job->GetState(), CJob::kQueued);
    // Setting the state the job already has answers true, so true does not mean that something
    // changed: no event is fired and no time is set.
    EXPECT_TRUE(job->SetState(CJob::kQueued));
    EXPECT_EQ(events, 0);
    EXPECT_FALSE(job->changedTime.has_value());

    EXPECT_TRUE(job->SetState(CJob::kRunning));
    EXPECT_EQ(events, 1);
    EXPECT_TRUE(job->startedTime.has_value());
    // Both times are equal, so the start must be stamped with the same clock reading as the
    // change.
    EXPECT_EQ(job->startedTime, job->changedTime);
}

TEST(RetrievalJob, MergingUnitesTheSeriesAndAWholeStudyStaysWhole)
{
    struct Case {
        const char* name;
        std::vector<std::string> kept;
        std::vector<std::string> merged;
        std::vector<std::string> expected;
    };
    // {"A"} merged with {"B", "A"} keeps its own order and appends just the new "B". An empty list
    // on either side makes the result empty, since the whole study already includes any series
    // named.
    const std::vector<Case> cases{
        {"subset", {"A", "B"}, {"A"}, {"A", "B"}},
        {"new series appended", {"A"}, {"B", "A"}, {"A", "B"}},
        {"whole study merged in", {"A", "B"}, {}, {}},
        {"whole study stays whole", {}, {"A"}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The kept job starts with priority 1, no flags and no remote texts, so what is checked
        // after the merge must have come from the other job. Of the priorities 1 and 5 the greater
        // number stays.
        JobPtr kept = MakeRetrievalJob("1.2.3", c.kept, 1);
        JobPtr other = MakeRetrievalJob("1.2.3", c.merged, 5);
        other->flags = CJob::kPrefetchImages;
        other->SetRemoteTexts(L"PACS", L"B", L"C", 2);
        ASSERT_TRUE(kept->Merge(*other, false));
        EXPECT_EQ(kept->series, c.expected);
        EXPECT_EQ(kept->GetPriority(), 5);
        EXPECT_TRUE(kept->PrefetchesImages());
        EXPECT_TRUE(kept->HasRemoteTexts());
        EXPECT_TRUE(kept->changedTime.has_value());
    }
}

TEST(RetrievalJob, OnlyTheSameWorkMerges)
{
    JobPtr kept = MakeRetrievalJob("1.2.3");
    JobPtr otherStudy = MakeRetrievalJob("1.2.4");
    // Even a forced merge is refused when the study differs, and below when the job type differs.
    EXPECT_FALSE(kept->Merge(*otherStudy, true));
    JobPtr otherType(new CJob(5));
    otherType->study.studyInstanceUID = "1.2.3";
    EXPECT_FALSE(kept->Merge(*otherType, true));

    JobPtr running = MakeRetrievalJob("1.2.3", {"A"});
    running->SetState(CJob::kRunning);
    // The second argument decides about a job that is no longer queued: false refuses the running
    // one, true takes it in.
    EXPECT_FALSE(kept->Merge(*running, false));
    EXPECT_TRUE(kept->Merge(*running, true));
    // Merging the other way round takes the locks in the same order.
    EXPECT_TRUE(running->Merge(*kept, true));
}

TEST(RetrievalJob, CountsFollowTheResultsAndFreezeWhenTheJobEnds)
{
    JobPtr job = MakeRetrievalJob("1.2.3");
    job->SetResult("1", CJob::kOutstanding);
    job->SetResult("2", CJob::kOutstandingDeferred);
    job->SetResult("3", CJob::kFailedObject);
    job->SetResult("4", 1);
    job->SetResult("5", 1);
    // The three flags choose what is counted: the first the outstanding objects, deferred ones
    // included (2), the second the received ones (2), the third the failed one (1). With no flag
    // set the count is 0.
    EXPECT_EQ(job->CountObjects(true, true, true), 5);
    EXPECT_EQ(job->CountObjects(true, false, false), 2);
    EXPECT_EQ(job->CountObjects(false, true, false), 2);
    EXPECT_EQ(job->CountObjects(false, true, true), 3);
    EXPECT_EQ(job->CountObjects(false, false, false), 0);

    // Completing the job fixes its total at 5, and clearing results afterwards does not lower it.
    ASSERT_TRUE(job->SetState(CJob::kCompleted));
    job->ClearResults(true, false, false, false); // status 0 only
    EXPECT_EQ(job->CountObjects(true, true, true), 5);
    // After the end the outstanding count is the fixed total less the objects that ended: 5 - 1
    // failed - 2 received = 2.
    EXPECT_EQ(job->CountObjects(true, false, false), 5 - 1 - 2);
    // The two calls together set each of the four flags once, after which no failed or received
    // result is left to count.
    job->ClearResults(false, false, false, true);
    job->ClearResults(true, true, true, false);
    EXPECT_EQ(job->CountObjects(false, true, true), 0);
}

// A loader with fixed answers, each number different, so that a value read through the job can be
// told from the others.
class CountingLoader final : public CJob::NetworkLoader {
public:
    bool IsOnDemand() const override { return true; }
    std::uint64_t GetReceivedBytes() const override { return 1; }
    std::uint64_t GetReceivedObjects() const override { return 2; }
    bool HasPartialObject() const override { return false; }
    std::int32_t GetExpectedObjects() const override { return 3; }
};

TEST(RetrievalJob, HoldsNoNetworkLoaderUntilGivenOne)
{
    JobPtr job = MakeRetrievalJob("1.2.3");
    EXPECT_EQ(job->GetNetworkLoader(), nullptr);
    // The job must hand back this very loader, not a copy; giving it null takes the loader away
    // again.
    const auto loader = std::make_shared<CountingLoader>();
    job->SetNetworkLoader(loader);
    EXPECT_EQ(job->GetNetworkLoader(), loader);
    EXPECT_EQ(job->GetNetworkLoader()->GetExpectedObjects(), 3);
    job->SetNetworkLoader(nullptr);
    EXPECT_EQ(job->GetNetworkLoader(), nullptr);
}

TEST(RetrievalJob, ItsOwnProgressRunsOverTheExpectedObjectsToThoseThatEnded)
{
    // Checks on each call that the range starts at 0 and has no text, then returns the upper end
    // and the position as a pair.
    const auto Shown = [](const JobPtr& job) {
        const CJob::Progress progress = job->GetProgress();
        EXPECT_EQ(progress.low, 0);
        EXPECT_TRUE(progress.text.empty());
        return std::pair(progress.high, progress.position);
    };
    JobPtr job = MakeRetrievalJob("1.2.3");
    EXPECT_EQ(Shown(job), std::pair(0, 0)) << "nothing known yet";
    job->SetResult("1", CJob::kOutstanding);
    job->SetResult("2", CJob::kOutstandingDeferred);
    job->SetResult("3", CJob::kFailedObject);
    job->SetResult("4", 1);
    // Four objects are known, which gives the upper end; "3" failed and "4" arrived, which gives
    // position 2.
    EXPECT_EQ(Shown(job), std::pair(4, 2)) << "failed and received objects have ended";

    // An ended job keeps its count; results that come later never show past it.
    ASSERT_TRUE(job->SetState(CJob::kCompleted));
    for (const char* uid : {"1", "2", "5", "6"})
        job->SetResult(uid, 1);
    // "3" failed and "1", "2", "4", "5" and "6" are received, so six have ended. The upper end
    // stays at the 4 known on completion, and the position is held to it.
    EXPECT_EQ(job->CountObjects(false, true, true), 6);
    EXPECT_EQ(Shown(job), std::pair(4, 4));
}

// Plain pointers are enough to compare identity and order; the jobs must stay alive in the queue
// or the test meanwhile.
std::vector<const CJob*> JobOrder(const CJobQueue& queue)
{
    std::vector<const CJob*> order;
    for (const auto& job : queue.Jobs())
        order.push_back(job.get());
    return order;
}

TEST(RetrievalJobList, GroupsStandWaitingThenActiveThenEndedNewestFirst)
{
    CJobQueue queue;
    // A smaller priority number stands further ahead, so `urgent` with 0 comes before the jobs
    // with 2 although it was queued earliest. Among equals the later time leads: 2 s before 1 s.
    JobPtr olderWaiting = MakeRetrievalJob("1.1", {}, 2);
    olderWaiting->queuedTime = kJobEpoch + 1s;
    JobPtr newerWaiting = MakeRetrievalJob("1.2", {}, 2);
    newerWaiting->queuedTime = kJobEpoch + 2s;
    JobPtr urgent = MakeRetrievalJob("1.3", {}, 0);
    urgent->queuedTime = kJobEpoch;
    JobPtr running = MakeRetrievalJob("1.4");
    running->SetState(CJob::kRunning);
    JobPtr ended = MakeRetrievalJob("1.5");
    ended->SetState(CJob::kCompleted);
    JobPtr noTime = MakeRetrievalJob("1.6", {}, 2);
    noTime->queuedTime.reset();

    // The jobs are added out of order, so the list has to sort them itself. Their study UIDs all
    // differ, so none can merge and Add returns the job it was given.
    for (const JobPtr& job : {ended, olderWaiting, running, newerWaiting, urgent, noTime})
        ASSERT_EQ(queue.Add(job, false, false, false), job);
    // A job without a queued time is never passed by one with a time: it stands first among
    // its priority.
    EXPECT_EQ(JobOrder(queue), (std::vector<const CJob*>{urgent.get(), noTime.get(),
                                                      newerWaiting.get(), olderWaiting.get(),
                                                      running.get(), ended.get()}));
    EXPECT_EQ(queue.GetCount(), 6u);
}

TEST(RetrievalJobList, AddMergesIntoAQueuedMatchAndRefusesAJobWithoutStudy)
{
    CJobQueue queue;
    // A job whose study UID is empty is refused with a null pointer.
    EXPECT_FALSE(queue.Add(MakeRetrievalJob(""), true, false, false));

    JobPtr low = MakeRetrievalJob("1.1", {}, 1);
    JobPtr first = MakeRetrievalJob("1.2", {"A"}, 3);
    // Priority 3 is added before priority 1, yet `low` must come first: the place follows the
    // priority, not the order of adding.
    queue.Add(first, true, false, false);
    queue.Add(low, true, false, false);
    ASSERT_EQ(JobOrder(queue), (std::vector<const CJob*>{low.get(), first.get()}));

    // The merged priority is the greater one: the kept job does not move ahead of `low`.
    JobPtr again = MakeRetrievalJob("1.2", {"B"}, 0);
    // After a merge Add returns the job already listed, not the one passed in, so a caller must go
    // on with the returned pointer. Priorities 3 and 0 give 3, and the count stays at 2.
    EXPECT_EQ(queue.Add(again, true, false, false), first);
    EXPECT_EQ(first->series, (std::vector<std::string>{"A", "B"}));
    EXPECT_EQ(queue.GetCount(), 2u);

    // A running match takes no merge unless forced: the job is listed beside it.
    low->SetState(CJob::kRunning);
    JobPtr third = MakeRetrievalJob("1.1");
    EXPECT_EQ(queue.Add(third, true, false, false), third);
    EXPECT_EQ(queue.GetCount(), 3u);
    // Removing answers true once. The test's own pointer keeps the job alive, so it can be asked
    // about again, and both a second removal and a repositioning answer false for a job that is
    // not listed.
    EXPECT_TRUE(queue.Remove(third.get()));
    EXPECT_FALSE(queue.Remove(third.get()));
    EXPECT_FALSE(queue.Reposition(third, false));
}

} // namespace

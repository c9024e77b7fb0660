/*
 * Drives a CWorkQueue with real worker threads and checks when producers block, which thread runs
 * a job and when waiting or destruction returns. A job is a function and a void pointer, so tests
 * keep job state in local variables, which must stay alive until the job has run. Where the locals
 * are declared after the queue, they are destroyed before it, and WaitUntilIdle at the end of the
 * test keeps late jobs from touching them. Tests that need a full queue first park the only worker
 * in a GatedJob.
 */
#include "core/threads/CWorkQueue.h"

#include "core/threads/ProcessorTopology.h"
#include "platform/threads/Threads.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <latch>
#include <semaphore>
#include <stdexcept>
#include <thread>

namespace {

using namespace std::chrono_literals;
constexpr auto kTimeout = 10s;

// A job that holds its worker until the test opens the gate.
struct GatedJob {
    // Tells the test that the worker has taken the job. Until then the job may still occupy the
    // queue's single slot.
    std::binary_semaphore started{0};
    std::binary_semaphore gate{0};
    static void Run(void* self)
    {
        auto& job = *static_cast<GatedJob*>(self);
        job.started.release();
        // The wait is bounded, so a gate left closed holds the worker for ten seconds at most.
        job.gate.try_acquire_for(kTimeout);
    }
};

void Count(void* counter)
{
    ++*static_cast<std::atomic<int>*>(counter);
}

TEST(WorkQueue, SecondProducerBlocksUntilTheWorkerTakesTheFirstJob)
{
    CWorkQueue queue(1, 1, THREAD_PRIORITY_NORMAL);
    GatedJob busy;
    ASSERT_TRUE(queue.AddJob(&GatedJob::Run, &busy));
    ASSERT_TRUE(busy.started.try_acquire_for(kTimeout)); // the worker holds it; the queue is empty

    std::atomic<int> ran{0};
    queue.AddJob(&Count, &ran); // fills the queue of one
    // A thread of its own is forced here: a deferred task would make wait_for report deferred
    // instead of timeout.
    auto producer = std::async(std::launch::async, [&] { queue.AddJob(&Count, &ran); });
    // The queue stays full while the worker is held, so the producer cannot get through.
    EXPECT_EQ(producer.wait_for(200ms), std::future_status::timeout);
    busy.gate.release();
    // The second Count is queued only when this future is ready. Waiting for idle earlier could
    // return with ran at 1.
    ASSERT_EQ(producer.wait_for(kTimeout), std::future_status::ready);
    queue.WaitUntilIdle();
    EXPECT_EQ(ran, 2);
}

TEST(WorkQueue, WaitUntilIdleReturnsOnlyWhenEveryJobHasRun)
{
    CWorkQueue queue(4, 3, THREAD_PRIORITY_BELOW_NORMAL);
    std::atomic<int> ran{0};
    constexpr int kJobs = 200;
    for (int i = 0; i < kJobs; ++i)
        queue.AddJob(&Count, &ran);
    queue.WaitUntilIdle();
    EXPECT_EQ(ran, kJobs);
    for (int i = 0; i < kJobs; ++i)
        queue.AddJob(&Count, &ran);
    queue.WaitUntilIdle(CWorkQueue::Pump::SentMessages);
    EXPECT_EQ(ran, 2 * kJobs);
}

TEST(WorkQueue, WaitUntilIdleOnAnUnusedQueueReturnsAtOnce)
{
    CWorkQueue queue(2, 2, THREAD_PRIORITY_NORMAL);
    EXPECT_TRUE(queue.WaitUntilIdle());
    EXPECT_FALSE(queue.RunOneJob());
}

TEST(WorkQueue, FullQueueWithRunWhenFullRunsTheOldestJobOnTheProducer)
{
    CWorkQueue queue(1, 1, THREAD_PRIORITY_NORMAL);
    GatedJob busy;
    queue.AddJob(&GatedJob::Run, &busy);
    ASSERT_TRUE(busy.started.try_acquire_for(kTimeout));

    struct Recorder {
        std::thread::id ranOn;
        static void Run(void* self) { static_cast<Recorder*>(self)->ranOn = std::this_thread::get_id(); }
    } oldest, mine;
    queue.AddJob(&Recorder::Run, &oldest);
    // The worker is held and oldest fills the only slot, so this call has to run oldest itself
    // before it can queue mine. That is why oldest.ranOn can be read without waiting.
    queue.AddJob(&Recorder::Run, &mine, CWorkQueue::WhenFull::RunOldestJob);
    EXPECT_EQ(oldest.ranOn, std::this_thread::get_id());
    busy.gate.release();
    queue.WaitUntilIdle();
    EXPECT_NE(mine.ranOn, std::this_thread::get_id());
    // A default id means the job did not run, which the check above would let pass.
    EXPECT_NE(mine.ranOn, std::thread::id());
}

TEST(WorkQueue, ThrowingJobIsDiscardedAndTheWorkerGoesOn)
{
    CWorkQueue queue(2, 1, THREAD_PRIORITY_NORMAL);
    std::atomic<int> ran{0};
    // An exception that leaves a thread's function ends the process, so it has to be caught around
    // the job.
    queue.AddJob([](void*) { throw std::runtime_error("job failed"); }, nullptr);
    queue.AddJob(&Count, &ran);
    queue.WaitUntilIdle();
    EXPECT_EQ(ran, 1);
}

TEST(WorkQueue, DestroyingRunsEveryQueuedJobFirst)
{
    // Declared outside the block so that the counter outlives the queue, whose destructor may
    // still be running jobs.
    std::atomic<int> ran{0};
    {
        CWorkQueue queue(8, 2, THREAD_PRIORITY_NORMAL);
        for (int i = 0; i < 50; ++i)
            queue.AddJob(&Count, &ran);
    }
    EXPECT_EQ(ran, 50);
}

TEST(WorkQueue, SizesFollowTheProcessorCount)
{
    const int processors = static_cast<int>(GetLogicalProcessorCount());
    struct Case {
        int capacity, workers;
        int expectedCapacity, expectedWorkers;
    };
    // A negative size stands for the processor count, zero is raised to one, and positive sizes
    // are kept.
    const Case cases[] = {
        {-1, -1, processors, processors},
        {0, 0, 1, 1},
        {5, 2, 5, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.capacity << ", " << c.workers);
        CWorkQueue queue(c.capacity, c.workers, THREAD_PRIORITY_NORMAL);
        EXPECT_EQ(queue.GetCapacity(), c.expectedCapacity);
        EXPECT_EQ(queue.GetWorkerCount(), c.expectedWorkers);
    }
}

TEST(WorkQueue, ManyProducersOnASmallQueueAllGetThrough)
{
    // Several producers blocked on one full queue must all be woken as room appears.
    CWorkQueue queue(2, 2, THREAD_PRIORITY_NORMAL);
    std::atomic<int> ran{0};
    constexpr int kProducers = 6, kJobsEach = 100;
    std::vector<std::future<void>> producers;
    for (int p = 0; p < kProducers; ++p)
        producers.push_back(std::async(std::launch::async, [&] {
            for (int i = 0; i < kJobsEach; ++i)
                queue.AddJob(&Count, &ran);
        }));
    // All producers must finish first, because the queue can be idle for a moment between two of
    // their jobs.
    for (auto& producer : producers)
        ASSERT_EQ(producer.wait_for(kTimeout), std::future_status::ready);
    queue.WaitUntilIdle();
    EXPECT_EQ(ran, kProducers * kJobsEach);
}

}

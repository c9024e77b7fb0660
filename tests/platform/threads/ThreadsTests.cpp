/*
 * Follows threads through their life: creation, suspended start, queued calls, priority,
 * thread-local slots and the callbacks run at their end. Exit callbacks are registered for the
 * whole process and stay there after their test, so each one first looks at a thread_local mark
 * that only the thread under test sets. The counters and lists they fill are reset before that
 * thread starts and read only after it was waited for or joined.
 */
#include "platform/base/LastError.h"
#include "platform/base/SystemInfo.h"
#include "platform/threads/ThreadExit.h"
#include "platform/threads/Threads.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cerrno>
#include <sys/resource.h>
#include <thread>
#include <vector>

namespace {

constexpr DWORD kLongEnough = 10000;

std::atomic<int> g_exitCallbacks{0};
thread_local bool t_markedForExitCount = false;

// Runs on the ending thread and so reads that thread's own mark; threads of other tests end
// without being counted.
void CountExit()
{
    if (t_markedForExitCount)
        ++g_exitCallbacks;
}

DWORD WorkerReturning42(LPVOID parameter)
{
    t_markedForExitCount = true;
    // Asks for the exit callbacks on this thread. The mark is set first, so that CountExit finds
    // it when the thread ends.
    platform::EnsureThreadExitNotification();
    *static_cast<DWORD*>(parameter) = GetCurrentThreadId();
    return 42;
}

// A queued call gets a single integer, here the address of the counter. A plain int is enough
// because the calls run on the thread that owns it.
void AddOne(ULONG_PTR counter)
{
    ++*reinterpret_cast<int*>(counter);
}

}

TEST(Threads, HandleIsSignalledWithTheExitCodeAfterExitCallbacksRan)
{
    // A repeated run of the test in the same process must not register CountExit again, or one
    // exit would count twice and the check for 1 would fail.
    static bool registered = false;
    if (!registered) {
        platform::AddThreadExitCallback(platform::ThreadExitStage::ProgramData, CountExit);
        registered = true;
    }
    g_exitCallbacks = 0;
    DWORD seenId = 0;
    DWORD reportedId = 0;
    HANDLE thread = CreateThread(nullptr, 0, WorkerReturning42, &seenId, 0, &reportedId);
    ASSERT_NE(thread, nullptr);
    ASSERT_EQ(WaitForSingleObject(thread, kLongEnough), WAIT_OBJECT_0);
    // Read right after the wait and without a delay: the handle may become signalled only when the
    // callbacks are done.
    EXPECT_EQ(g_exitCallbacks.load(), 1);
    DWORD code = 0;
    ASSERT_TRUE(GetExitCodeThread(thread, &code));
    EXPECT_EQ(code, 42u);
    // Three sources must name the same thread: the id given out at creation, the one the worker
    // saw itself, and the one looked up from the handle.
    EXPECT_EQ(reportedId, seenId);
    EXPECT_EQ(GetThreadId(thread), seenId);
    CloseHandle(thread);
}

TEST(Threads, QueuedCallsRunOnlyInAlertableWaitsOfTheirThread)
{
    int counter = 0;
    HANDLE self = nullptr;
    // GetCurrentThread gives a pseudo handle that means whichever thread uses it. The duplicate is
    // a real handle, so the helper thread can queue calls for this one.
    ASSERT_TRUE(DuplicateHandle(GetCurrentProcess(), GetCurrentThread(), GetCurrentProcess(), &self, 0, FALSE,
                                DUPLICATE_SAME_ACCESS));
    std::thread([&] {
        QueueUserAPC(AddOne, self, reinterpret_cast<ULONG_PTR>(&counter));
        QueueUserAPC(AddOne, self, reinterpret_cast<ULONG_PTR>(&counter));
    }).join();
    // Nobody sets this event, so a wait on it ends only by its timeout or by queued calls.
    HANDLE never = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    EXPECT_EQ(WaitForSingleObject(never, 1), WAIT_TIMEOUT);
    EXPECT_EQ(counter, 0) << "a wait that is not alertable runs no queued call";
    EXPECT_EQ(WaitForSingleObjectEx(never, kLongEnough, TRUE), WAIT_IO_COMPLETION);
    EXPECT_EQ(counter, 2) << "an alertable wait runs every pending call";
    // The queue was emptied by the wait before, so this alertable sleep has nothing to run and
    // returns 0.
    EXPECT_EQ(SleepEx(0, TRUE), 0u);
    CloseHandle(never);
    CloseHandle(self);
}

TEST(Threads, QueueingForAnEndedThreadFails)
{
    HANDLE ended = nullptr;
    std::thread([&] {
        DuplicateHandle(GetCurrentProcess(), GetCurrentThread(), GetCurrentProcess(), &ended, 0, FALSE,
                        DUPLICATE_SAME_ACCESS);
    }).join();
    ASSERT_NE(ended, nullptr);
    // The duplicated handle outlives the thread and stays signalled, so the ended thread can still
    // be named below.
    EXPECT_EQ(WaitForSingleObject(ended, kLongEnough), WAIT_OBJECT_0);
    int counter = 0;
    EXPECT_EQ(QueueUserAPC(AddOne, ended, reinterpret_cast<ULONG_PTR>(&counter)), 0u);
    CloseHandle(ended);
}

TEST(ThreadLocalSlots, HoldOneValuePerThreadAndStartEmptyWhenReallocated)
{
    const DWORD slot = TlsAlloc();
    ASSERT_NE(slot, TLS_OUT_OF_INDEXES);
    int mine = 1;
    int theirs = 2;
    TlsSetValue(slot, &mine);
    // Starts as a non-null address, so the null checked later must come from the other thread's
    // read of the slot.
    void* seenByOther = &theirs;
    std::thread([&] {
        seenByOther = TlsGetValue(slot);
        TlsSetValue(slot, &theirs);
    }).join();
    EXPECT_EQ(seenByOther, nullptr);
    EXPECT_EQ(TlsGetValue(slot), &mine);

    ASSERT_TRUE(TlsFree(slot));
    const DWORD again = TlsAlloc();
    // Only if the same slot comes back does the next check prove that the old value was cleared.
    ASSERT_EQ(again, slot) << "the lowest free slot is handed out";
    EXPECT_EQ(TlsGetValue(again), nullptr) << "a value of the freed slot must not leak into the new one";
    TlsFree(again);
}

namespace {
DWORD NoteRun(LPVOID parameter)
{
    static_cast<std::atomic<bool>*>(parameter)->store(true);
    return 0;
}
}

TEST(Threads, ASuspendedThreadStartsOnlyWhenResumed)
{
    std::atomic<bool> ran{false};
    HANDLE thread = CreateThread(nullptr, 0, NoteRun, &ran, CREATE_SUSPENDED, nullptr);
    ASSERT_NE(thread, nullptr);
    EXPECT_EQ(WaitForSingleObject(thread, 20), WAIT_TIMEOUT);
    EXPECT_FALSE(ran.load());
    // ResumeThread returns the suspend count from before the call: 1 for the thread created
    // suspended, 0 further down once it has ended.
    EXPECT_EQ(ResumeThread(thread), 1u);
    ASSERT_EQ(WaitForSingleObject(thread, kLongEnough), WAIT_OBJECT_0);
    EXPECT_TRUE(ran.load());
    EXPECT_EQ(ResumeThread(thread), 0u);
    CloseHandle(thread);
}

TEST(Threads, RefusedCreationsFailOnlyOnTheirThreadAndOnlyAsOftenAsAsked)
{
    std::atomic<bool> ran{false};
    // Two refusals for this thread alone. The creation on the other thread must succeed without
    // using one up; then two creations here fail and the third goes through.
    platform::FailThreadCreationsOnThisThread(2);
    // Another thread's creation is not refused.
    HANDLE other = nullptr;
    std::thread([&] { other = CreateThread(nullptr, 0, NoteRun, &ran, 0, nullptr); }).join();
    ASSERT_NE(other, nullptr);
    ASSERT_EQ(WaitForSingleObject(other, kLongEnough), WAIT_OBJECT_0);
    CloseHandle(other);
    for (int refused = 0; refused < 2; ++refused) {
        SetLastError(0);
        EXPECT_EQ(CreateThread(nullptr, 0, NoteRun, &ran, 0, nullptr), nullptr);
        EXPECT_EQ(GetLastError(), ERROR_NOT_ENOUGH_MEMORY);
    }
    HANDLE thread = CreateThread(nullptr, 0, NoteRun, &ran, 0, nullptr);
    ASSERT_NE(thread, nullptr);
    ASSERT_EQ(WaitForSingleObject(thread, kLongEnough), WAIT_OBJECT_0);
    CloseHandle(thread);
}

TEST(Threads, LoweringThePriorityReachesTheSchedulerAndReadsBack)
{
    std::atomic<bool> ran{false};
    // Kept suspended so that the thread still exists while its priority is set and read back.
    HANDLE thread = CreateThread(nullptr, 0, NoteRun, &ran, CREATE_SUSPENDED, nullptr);
    ASSERT_NE(thread, nullptr);
    EXPECT_EQ(GetThreadPriority(thread), THREAD_PRIORITY_NORMAL);
    ASSERT_TRUE(SetThreadPriority(thread, THREAD_PRIORITY_LOWEST));
    EXPECT_EQ(GetThreadPriority(thread), THREAD_PRIORITY_LOWEST);
    errno = 0;
    // Linux keeps a nice value for each thread, so the thread's id can be given where a process id
    // is expected. The lowest priority corresponds to a nice value of 10.
    EXPECT_EQ(::getpriority(PRIO_PROCESS, static_cast<id_t>(GetThreadId(thread))), 10);
    // 7 is not one of the defined priority levels, so it is refused rather than rounded to a near
    // one.
    EXPECT_FALSE(SetThreadPriority(thread, 7));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
    ResumeThread(thread);
    ASSERT_EQ(WaitForSingleObject(thread, kLongEnough), WAIT_OBJECT_0);
    CloseHandle(thread);
}

namespace {

// The stages' callbacks, in the order in which they ran on the marked thread.
thread_local bool t_recordStages = false;
// The list has no lock: the ending thread writes it, and the test touches it only before the start
// and after the join.
std::vector<int>& StageOrder()
{
    static std::vector<int> order;
    return order;
}
void RecordProgramData()
{
    if (t_recordStages)
        StageOrder().push_back(1);
}
void RecordContexts()
{
    if (t_recordStages)
        StageOrder().push_back(0);
}

}

TEST(Threads, TheNotificationContextStageRunsBeforeTheProgramData)
{
    static bool registered = false;
    if (!registered) {
        // Registered in the opposite order: the stage decides, not the registration.
        platform::AddThreadExitCallback(platform::ThreadExitStage::ProgramData, RecordProgramData);
        platform::AddThreadExitCallback(platform::ThreadExitStage::NotificationContexts, RecordContexts);
        registered = true;
    }
    // Entries from an earlier run would stand before the expected 0 and 1.
    StageOrder().clear();
    std::thread([] {
        t_recordStages = true;
        platform::EnsureThreadExitNotification();
    }).join();
    EXPECT_EQ(StageOrder(), (std::vector<int>{0, 1}));
}

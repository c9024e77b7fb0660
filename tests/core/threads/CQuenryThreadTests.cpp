#include "core/threads/CQuenryThread.h"

#include "core/threads/CQuenryThreadManager.h"
#include "platform/base/SystemInfo.h"
#include "platform/threads/Threads.h"
#include "platform/window/MessageBox.h"
#include "platform/window/MessageFunctions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <semaphore>
#include <thread>
#include <vector>

namespace {

using namespace std::chrono_literals;
constexpr auto kTimeout = 10s;

// A manager made the instance for each test, as the application does at start-up; the test
// thread gets a message queue so that completion messages can be posted to it.
class TaskThreads : public ::testing::Test {
protected:
    void SetUp() override
    {
        MSG message;
        PeekMessageW(&message, nullptr, 0, 0, PM_NOREMOVE);
        m_manager = std::make_unique<CQuenryThreadManager>();
        CQuenryThreadManager::SetInstance(m_manager.get());
    }
    void TearDown() override
    {
        m_manager->CancelAll(false);
        CQuenryThreadManager::SetInstance(nullptr);
        m_manager.reset();
    }
    std::unique_ptr<CQuenryThreadManager> m_manager;
};

// Records where its parts ran. The worker copy carries the result back.
class RecordingTask : public CQuenryThread {
public:
    struct Record {
        DWORD runThread = 0;
        DWORD completedThread = 0;
        bool ran = false;
        bool completed = false;
        bool done = false;
        bool workerCancelled = false;
        LONG workerValue = 0;
    };
    explicit RecordingTask(Record& record) : m_record(record) {}

protected:
    class Worker : public CQuenryThread {
    public:
        explicit Worker(Record& record) : m_record(record) {}
        LONG Run() override
        {
            m_record.ran = true;
            m_record.runThread = GetCurrentThreadId();
            m_value = 42;
            return 7;
        }
        Record& m_record;
        LONG m_value = 0;
    };
    void CreateWorker() override { SetWorker(std::make_unique<Worker>(m_record)); }
    LONG Run() override { return -2; } // the owner-side object never runs
    void OnCompleted() override
    {
        m_record.completed = true;
        m_record.completedThread = GetCurrentThreadId();
        auto* worker = static_cast<Worker*>(GetWorker());
        m_record.workerCancelled = worker->IsCancelled();
        m_record.workerValue = worker->m_value;
    }
    void OnDone() override
    {
        m_record.done = true;
        CQuenryThread::OnDone();
    }
    Record& m_record;
};

TEST_F(TaskThreads, CompletionRunsOnTheOwnerThreadInsideItsWait)
{
    RecordingTask::Record record;
    RecordingTask task(record);
    ASSERT_TRUE(task.Start(THREAD_PRIORITY_BELOW_NORMAL));
    // Until the owner waits alertably nothing of the completion may run.
    EXPECT_FALSE(record.completed);
    task.Wait();
    EXPECT_TRUE(record.ran);
    EXPECT_NE(record.runThread, GetCurrentThreadId());
    EXPECT_TRUE(record.completed);
    EXPECT_TRUE(record.done);
    EXPECT_EQ(record.completedThread, GetCurrentThreadId());
    EXPECT_EQ(record.workerValue, 42);
    EXPECT_FALSE(record.workerCancelled);
    EXPECT_EQ(task.GetResult(), 7);
    EXPECT_FALSE(task.IsRunning());
    // The thread message announcing the end was posted to the owner as well.
    MSG message;
    ASSERT_TRUE(PeekMessageW(&message, nullptr, kTaskFinishedMessage, kTaskFinishedMessage, PM_REMOVE));
    EXPECT_EQ(static_cast<DWORD>(message.lParam), task.GetThreadId());
    EXPECT_EQ(message.wParam & CQuenryThread::kRunning, CQuenryThread::kRunning);
}

TEST_F(TaskThreads, AnOwnerWithoutAQueueIsToldByMessageBoxAndStillCompletes)
{
    platform::RemoveMessageBoxReplacement();
    platform::ClearRecordedMessageBoxCalls();
    RecordingTask::Record record;
    DWORD ownerId = 0;
    ::testing::internal::CaptureStderr();
    // This thread never touches a message function, so it has no queue to post the end to.
    std::thread owner([&] {
        ownerId = GetCurrentThreadId();
        RecordingTask task(record);
        ASSERT_TRUE(task.Start(THREAD_PRIORITY_NORMAL));
        task.Wait();
    });
    owner.join();
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "PostThreadMessage failed!\n");
    EXPECT_TRUE(record.completed);
    EXPECT_EQ(record.completedThread, ownerId);
    const std::vector<platform::MessageBoxCall> calls = platform::RecordedMessageBoxCalls();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].text, L"PostThreadMessage failed!");
    EXPECT_EQ(calls[0].style, MB_OK);
}

TEST_F(TaskThreads, TaskCancelledWhileWaitingForASlotReportsCancellationWithoutRunning)
{
    // No slot is open, so the task waits for one until it is cancelled.
    RecordingTask::Record record;
    RecordingTask task(record);
    task.SetUseSlot(true);
    ASSERT_TRUE(task.Start(THREAD_PRIORITY_NORMAL));
    task.CancelAndWait();
    EXPECT_FALSE(record.ran);
    EXPECT_TRUE(record.completed);
    EXPECT_TRUE(record.workerCancelled);
    EXPECT_EQ(task.GetResult(), -1);
    // It took no slot: after opening, exactly the processor count of slots can be taken.
    m_manager->OpenSlots();
    for (LONG i = 0; i < m_manager->GetSlotCount(); ++i)
        ASSERT_EQ(WaitForSingleObject(m_manager->GetSlotSemaphore(), 0), WAIT_OBJECT_0);
    EXPECT_EQ(WaitForSingleObject(m_manager->GetSlotSemaphore(), 0), WAIT_TIMEOUT);
    ReleaseSemaphore(m_manager->GetSlotSemaphore(), m_manager->GetSlotCount(), nullptr);
}

// Holds its slot until the test lets all tasks go, counting how many run at once.
class GatedTask : public CQuenryThread {
public:
    struct Shared {
        std::mutex lock;
        std::condition_variable changed;
        int running = 0;
        int entered = 0;
        int mostAtOnce = 0;
        std::counting_semaphore<1024> gate{0};
    };
    explicit GatedTask(Shared& shared) : m_shared(shared) { SetUseSlot(true); }

protected:
    LONG Run() override
    {
        {
            const std::lock_guard lock(m_shared.lock);
            ++m_shared.entered;
            m_shared.mostAtOnce = std::max(m_shared.mostAtOnce, ++m_shared.running);
        }
        m_shared.changed.notify_all();
        const bool let = m_shared.gate.try_acquire_for(kTimeout);
        {
            const std::lock_guard lock(m_shared.lock);
            --m_shared.running;
        }
        return let ? 0 : 1;
    }
    Shared& m_shared;
};

TEST_F(TaskThreads, RunningTasksNeverExceedTheSlotCount)
{
    m_manager->OpenSlots();
    m_manager->OpenSlots(); // a second opening adds nothing
    const int slots = m_manager->GetSlotCount();
    GatedTask::Shared shared;
    std::vector<std::unique_ptr<GatedTask>> tasks;
    for (int i = 0; i < 2 * slots + 1; ++i) {
        tasks.push_back(std::make_unique<GatedTask>(shared));
        ASSERT_TRUE(tasks.back()->Start(THREAD_PRIORITY_NORMAL));
    }
    {
        std::unique_lock lock(shared.lock);
        ASSERT_TRUE(shared.changed.wait_for(lock, kTimeout, [&] { return shared.entered == slots; }));
        // The rest wait for a slot: none gets in while the slots are held.
        EXPECT_FALSE(shared.changed.wait_for(lock, 100ms, [&] { return shared.entered > slots; }));
    }
    shared.gate.release(static_cast<std::ptrdiff_t>(tasks.size()));
    for (auto& task : tasks) {
        task->Wait();
        EXPECT_EQ(task->GetResult(), 0);
    }
    EXPECT_EQ(shared.entered, 2 * slots + 1);
    EXPECT_EQ(shared.mostAtOnce, slots);
}

TEST_F(TaskThreads, DeletedTaskLeavesTheRegister)
{
    RecordingTask::Record record;
    auto task = std::make_unique<RecordingTask>(record);
    ASSERT_TRUE(task->Start(THREAD_PRIORITY_NORMAL));
    const DWORD threadId = task->GetThreadId();
    EXPECT_EQ(m_manager->Find(threadId), task.get());
    task->Wait();
    task.reset();
    EXPECT_EQ(m_manager->Find(threadId), nullptr);
    EXPECT_FALSE(m_manager->Unregister(threadId));
}

TEST_F(TaskThreads, CompletionReachesAnOwnerWaitingOnAnotherThread)
{
    // The owner thread ends right after starting the task: the completion goes to the
    // application's main thread (here the test thread, which made the manager).
    RecordingTask::Record record;
    RecordingTask task(record);
    DWORD ownerId = 0;
    std::pair<RecordingTask*, DWORD*> start(&task, &ownerId);
    HANDLE owner = CreateThread(
        nullptr, 0,
        [](LPVOID parameter) -> DWORD {
            auto& started = *static_cast<std::pair<RecordingTask*, DWORD*>*>(parameter);
            *started.second = GetCurrentThreadId();
            return started.first->Start(THREAD_PRIORITY_NORMAL) ? 0 : 1;
        },
        &start, 0, nullptr);
    ASSERT_NE(owner, nullptr);
    ASSERT_EQ(WaitForSingleObject(owner, 10000), WAIT_OBJECT_0);
    CloseHandle(owner);
    task.Wait();
    EXPECT_TRUE(record.completed);
    EXPECT_EQ(record.completedThread, GetCurrentThreadId());
    EXPECT_NE(record.completedThread, ownerId);
}

}

#pragma once
// An on-demand loader for tests, with one worker thread that can be held at a gate: a whole-object
// load reads the object's data set, marks the object present and runs the completion. Built
// without a running worker it queues nothing, as the real loader does once it has stopped.
#include "dicom/StoredObjectInterfaces.h"
#include "objectmodel/OnDemandLoader.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>

namespace qvtest {

class SigStandInLoader final : public OnDemandLoad::Loader {
public:
    enum class Worker { Running, Stopped };
    enum class Gate { Open, Closed };

    explicit SigStandInLoader(Worker worker, Gate gate = Gate::Open)
        : m_running(worker == Worker::Running), m_gateOpen(gate == Gate::Open)
    {
        if (m_running)
            m_thread = std::thread([this] { Run(); });
    }
    ~SigStandInLoader() override
    {
        {
            std::lock_guard guard(m_lock);
            m_stopping = true;
            m_gateOpen = true;
        }
        m_changed.notify_all();
        if (m_thread.joinable())
            m_thread.join();
    }
    SigStandInLoader(const SigStandInLoader&) = delete;
    SigStandInLoader& operator=(const SigStandInLoader&) = delete;

    OnDemandLoad::RequestHandle LoadObject(const utility::intrusive_ptr<LocalStudies::IDicomObject>& object,
                                           OnDemandLoad::CompletionCallback callback, std::int32_t) override
    {
        std::lock_guard guard(m_lock);
        ++m_loadRequests;
        if (!m_running || m_stopping)
            return {};
        auto task = std::make_shared<Task>(Task{object, std::move(callback)});
        m_queue.push_back(task);
        m_changed.notify_all();
        return {task, object};
    }

    utility::intrusive_ptr<LocalStudies::IDicomObject> MakeObjectAvailable(
        const utility::intrusive_ptr<LocalStudies::IDicomObject>& object, std::int32_t priority) override
    {
        utility::intrusive_ptr<LocalStudies::IDicomObject> current = object;
        for (int step = 0; step < 8 && current; ++step) {
            switch (current->GetOnDemandLoadStatus()) {
            case LocalStudies::OnDemandLoadStatus::Loaded:
                return current;
            case LocalStudies::OnDemandLoadStatus::Replaced:
                current = current->GetReplacement();
                break;
            case LocalStudies::OnDemandLoadStatus::Waiting: {
                const OnDemandLoad::RequestHandle request = LoadObject(current, [] {}, priority);
                if (request.IsEmpty())
                    return nullptr;
                WaitForTask(std::static_pointer_cast<Task>(request.task));
                break;
            }
            default:
                return nullptr;
            }
        }
        return nullptr;
    }

    void CancelObjectRequest(OnDemandLoad::RequestHandle handle) override
    {
        const auto task = std::static_pointer_cast<Task>(handle.task);
        std::unique_lock guard(m_lock);
        ++m_cancels;
        if (!task)
            return;
        std::erase(m_queue, task);
        if (m_current == task) {
            m_cancelWaiting = true;
            m_changed.notify_all();
            m_changed.wait(guard, [&] { return task->done; });
        }
    }

    // Lets the worker run the tasks it holds at the gate.
    void OpenGate()
    {
        {
            std::lock_guard guard(m_lock);
            m_gateOpen = true;
        }
        m_changed.notify_all();
    }
    // True once a task is held at the gate (or running), within the time-out.
    [[nodiscard]] bool WaitUntilTaskStarted(std::chrono::seconds timeout = std::chrono::seconds(20))
    {
        std::unique_lock guard(m_lock);
        return m_changed.wait_for(guard, timeout, [&] { return m_current != nullptr; });
    }
    // True once a cancellation waits for a running task, within the time-out.
    [[nodiscard]] bool WaitUntilCancelWaits(std::chrono::seconds timeout = std::chrono::seconds(20))
    {
        std::unique_lock guard(m_lock);
        return m_changed.wait_for(guard, timeout, [&] { return m_cancelWaiting; });
    }
    // True once no task is queued or running, within the time-out.
    [[nodiscard]] bool WaitUntilIdle(std::chrono::seconds timeout = std::chrono::seconds(20))
    {
        std::unique_lock guard(m_lock);
        return m_changed.wait_for(guard, timeout, [&] { return m_queue.empty() && m_current == nullptr; });
    }
    int LoadRequests() const
    {
        std::lock_guard guard(m_lock);
        return m_loadRequests;
    }
    int CompletedTasks() const
    {
        std::lock_guard guard(m_lock);
        return m_completed;
    }
    int Cancels() const
    {
        std::lock_guard guard(m_lock);
        return m_cancels;
    }

private:
    struct Task {
        utility::intrusive_ptr<LocalStudies::IDicomObject> object;
        OnDemandLoad::CompletionCallback callback;
        bool done = false;
    };

    void WaitForTask(const std::shared_ptr<Task>& task)
    {
        std::unique_lock guard(m_lock);
        m_changed.wait(guard, [&] { return task->done || m_stopping; });
    }

    void Run()
    {
        std::unique_lock guard(m_lock);
        for (;;) {
            m_changed.wait(guard, [&] { return m_stopping || !m_queue.empty(); });
            if (m_stopping)
                return;
            const std::shared_ptr<Task> task = m_queue.front();
            m_queue.pop_front();
            m_current = task;
            m_changed.notify_all();
            m_changed.wait(guard, [&] { return m_gateOpen; });
            guard.unlock();
            // The whole object is present from now on: its data set is read as a load reads it.
            task->object->LoadDataset(false);
            task->object->SetOnDemandLoadStatus(LocalStudies::OnDemandLoadStatus::Loaded);
            if (task->callback)
                task->callback();
            guard.lock();
            task->done = true;
            m_current = nullptr;
            ++m_completed;
            m_changed.notify_all();
        }
    }

    mutable std::mutex m_lock;  // Guards everything below but m_thread.
    std::condition_variable m_changed;
    std::deque<std::shared_ptr<Task>> m_queue;
    std::shared_ptr<Task> m_current;
    bool m_running;
    bool m_gateOpen;
    bool m_stopping = false;
    bool m_cancelWaiting = false;
    int m_loadRequests = 0;
    int m_completed = 0;
    int m_cancels = 0;
    std::thread m_thread;  // Last: joined before the members above go.
};

// Installs a loader for the test's scope and removes it afterwards.
class SigLoaderScope {
public:
    explicit SigLoaderScope(std::shared_ptr<OnDemandLoad::Loader> loader) { OnDemandLoad::RegisterLoader(std::move(loader)); }
    ~SigLoaderScope() { OnDemandLoad::RegisterLoader(nullptr); }
    SigLoaderScope(const SigLoaderScope&) = delete;
    SigLoaderScope& operator=(const SigLoaderScope&) = delete;
};

}

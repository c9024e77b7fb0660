#include "platform/threads/ThreadState.h"

#include "platform/base/SystemInfo.h"
#include "platform/threads/KernelObject.h"
#include "platform/threads/ThreadExit.h"

#include <array>
#include <vector>

namespace platform {
namespace {

std::mutex& CallbackLock()
{
    static std::mutex& lock = *new std::mutex;
    return lock;
}

// One list per stage, in stage order.
using StageCallbacks = std::array<std::vector<ThreadExitCallback>, static_cast<std::size_t>(ThreadExitStage::StageCount)>;

// Guarded by CallbackLock().
StageCallbacks& Callbacks()
{
    static auto& callbacks = *new StageCallbacks;
    return callbacks;
}

void RunThreadExitCallbacks()
{
    StageCallbacks copy;
    {
        std::lock_guard guard(CallbackLock());
        copy = Callbacks();
    }
    for (const auto& stage : copy) {
        for (ThreadExitCallback callback : stage)
            callback();
    }
}

// Destroyed with the thread's other thread-local objects; ends the thread's life in the layer.
struct ThreadStateHolder {
    ThreadState state;
    ~ThreadStateHolder()
    {
        RunThreadExitCallbacks();
    }
};

}

ThreadState::ThreadState() : m_id(GetCurrentThreadId()) {}

ThreadState::~ThreadState()
{
    // Calls still queued can no longer run; their thread is gone.
    std::shared_ptr<ThreadObject> object;
    {
        std::lock_guard guard(ObjectLock());
        object = m_object;
        if (object)
            object->MarkEnded();
    }
}

void ThreadState::QueueApc(ApcRoutine routine, ULONG_PTR data)
{
    {
        std::lock_guard guard(m_apcLock);
        m_apcs.emplace_back(routine, data);
    }
    m_waker.Notify();
}

bool ThreadState::HasPendingApcs()
{
    std::lock_guard guard(m_apcLock);
    return !m_apcs.empty();
}

bool ThreadState::RunPendingApcs()
{
    bool ran = false;
    for (;;) {
        std::pair<ApcRoutine, ULONG_PTR> call;
        {
            std::lock_guard guard(m_apcLock);
            if (m_apcs.empty())
                return ran;
            call = m_apcs.front();
            m_apcs.pop_front();
        }
        call.first(call.second);
        ran = true;
    }
}

std::shared_ptr<ThreadObject> ThreadState::Object()
{
    if (!m_object) {
        auto object = std::make_shared<ThreadObject>(m_id);
        std::lock_guard guard(ObjectLock());
        object->Attach(this);
        m_object = std::move(object);
    }
    return m_object;
}

void ThreadState::AdoptObject(std::shared_ptr<ThreadObject> object)
{
    std::lock_guard guard(ObjectLock());
    object->SetId(m_id);
    object->Attach(this);
    m_object = std::move(object);
}

ThreadState& CurrentThreadState()
{
    thread_local ThreadStateHolder holder;
    return holder.state;
}

void AddThreadExitCallback(ThreadExitStage stage, ThreadExitCallback callback)
{
    std::lock_guard guard(CallbackLock());
    Callbacks()[static_cast<std::size_t>(stage)].push_back(callback);
}

void EnsureThreadExitNotification()
{
    CurrentThreadState();
}

}

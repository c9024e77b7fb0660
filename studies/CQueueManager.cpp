#include "studies/CQueueManager.h"

#include "platform/base/SystemInfo.h"
#include "studies/GlobalState.h"

#include <algorithm>
#include <utility>

namespace {

JobTimerList::TickCounter SystemTicksUnless(JobTimerList::TickCounter ticks)
{
    if (ticks)
        return ticks;
    return [] { return static_cast<std::uint32_t>(GetTickCount()); };
}

} // namespace

CQueueManager::CQueueManager(JobTimerList::TickCounter ticks)
    : timers(SystemTicksUnless(std::move(ticks)))
{
}

CQueueManager::~CQueueManager() = default;

void CQueueManager::AddListener(std::int32_t event, JobCallback callback, void* userData)
{
    if (callback == nullptr)
        return;
    std::lock_guard guard(m_listenerLock);
    for (const JobListener& listener : m_listeners)
        if (listener.event == event && listener.callback == callback &&
            listener.userData == userData)
            return;
    const auto cleared = std::find_if(m_listeners.begin(), m_listeners.end(),
                                      [](const JobListener& l) { return l.callback == nullptr; });
    if (cleared != m_listeners.end())
        *cleared = {event, callback, userData};
    else
        m_listeners.push_back({event, callback, userData});
}

void CQueueManager::RemoveListener(std::int32_t event, JobCallback callback, void* userData)
{
    std::lock_guard guard(m_listenerLock);
    // Cleared, not erased: a walk of FireEvent on this thread may be under way.
    for (JobListener& listener : m_listeners) {
        if (listener.event == event && listener.callback == callback &&
            listener.userData == userData && callback != nullptr) {
            listener.callback = nullptr;
            m_listenersToCompact = true;
            return;
        }
    }
}

void CQueueManager::FireEvent(std::int32_t event, const JobPtr& job)
{
    std::lock_guard guard(m_listenerLock);
    if (m_listenersToCompact) {
        std::erase_if(m_listeners, [](const JobListener& l) { return l.callback == nullptr; });
        m_listenersToCompact = false;
    }
    // By index: a callback may add a listener, which may move the vector.
    for (std::size_t i = 0; i < m_listeners.size(); ++i) {
        const JobListener listener = m_listeners[i];
        if (listener.event == event && listener.callback != nullptr)
            listener.callback(listener.userData, event, job);
    }
}

void CQueueManager::ProcessDueTimers()
{
    while (std::optional<JobTimerList::JobTimer> due = timers.PopDue()) {
        if (due->kind == JobTimerList::kOperationTimeout) {
            if (due->operation)
                due->operation->HandleTimeout(1);
            continue;
        }
        const JobPtr& job = due->job;
        if (!job)
            continue;
        switch (job->GetState()) {
        case CJob::kRunning:
            job->SetState(CJob::kReplyOverdue);
            timers.Schedule(kReplyExtension, job);
            SetWakeEvent();
            FireEvent(kReplyExtended, job);
            break;
        case CJob::kInterrupted:
            job->SetState(CJob::kHeld);
            FinishJob(job);
            break;
        default:
            job->SetState(CJob::kAborted);
            FinishJob(job);
            break;
        }
    }
}

void CQueueManager::FinishJob(const JobPtr& job)
{
    const std::int32_t state = job->GetState();
    bool goesOn = false;
    bool continues = false;
    {
        std::lock_guard guard(job->lock);
        continues = job->continueAfterFailures;
    }
    if (continues) {
        goesOn = state == CJob::kInterrupted || state == CJob::kHeld || state == CJob::kFailed ||
                 (state == CJob::kAborted && job->HasReceivedObjects());
    } else {
        goesOn = state == CJob::kInterrupted && job->GetType() != 1;
    }
    if (goesOn)
        RequeueJob(job, false);
    else
        MoveToFinished(job, false);
}

void CQueueManager::MoveToFinished(const JobPtr& job, bool keepOut)
{
    bool wasActive = false;
    {
        std::lock_guard guard(jobLock);
        wasActive = activeJobs.Remove(job.get());
        if (wasActive) {
            const std::int32_t state = job->GetState();
            if (state == CJob::kHeld || state == CJob::kQueued)
                job->SetState(CJob::kCompleted);
            job->ClearResults(true, false, false, false);
            if (!keepOut)
                finishedJobs.Add(job, false, false, false);
        }
    }
    if (wasActive)
        FireEvent(kActiveListChanged, {});
}

void CQueueManager::RequeueJob(const JobPtr& job, bool ignorePriority)
{
    bool wasActive = false;
    {
        std::lock_guard guard(jobLock);
        wasActive = activeJobs.Reposition(job, ignorePriority);
    }
    if (wasActive)
        FireEvent(kActiveListChanged, {});
}

void CQueueManager::SetBackgroundMode(bool background)
{
    {
        std::lock_guard guard(m_backgroundLock);
        m_background = background;
    }
    if (!background)
        return;
    if (const std::shared_ptr<NotificationSender> sender = NotificationSender::Get())
        sender->Send(kObjectDisplayChanged, {}, 0);
}

bool CQueueManager::IsBackgroundMode()
{
    std::lock_guard guard(m_backgroundLock);
    return m_background;
}

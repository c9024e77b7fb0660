/*
 * Runs the background side of study loading: it turns chosen study records into retrieval jobs,
 * hands the studies to a loader thread, and serves the jobs' timers on a queue thread. LoadStudies
 * enters device jobs into the active list and wakes the runner; a job ends through FinishJob,
 * which either puts it back in that list or moves it to the finished one and wakes the loader. The
 * job lists, current loader, listeners and display switches each have their own lock, and waits
 * for a thread and job events happen after the lock is released. Start comes before Stop, which
 * ends the queue thread and, through it, the loader.
 */
#include "studies/CQueueManager.h"

#include "core/diagnostics/LogFile.h"
#include "dicom/STUDY.h"
#include "platform/base/LastError.h"
#include "platform/base/SystemInfo.h"
#include "platform/mfc/core/CWinApp.h"
#include "platform/resources/ResourceIdentifiers.h"
#include "platform/window/MessageBox.h"
#include "dicom/StudiesSource.h"
#include "dicom/net/DeviceName.h"
#include "studies/ApplicationFrames.h"
#include "studies/DeviceRetrieval.h"
#include "studies/GlobalState.h"
#include "studies/MessageDispatchWait.h"
#include "studies/RetrievalRunner.h"
#include "studies/StudiesSourceRegistry.h"
#include "studies/StudyLoader.h"

#include <algorithm>
#include <utility>

namespace {

// The fallback counter is 32 bits of milliseconds, so it wraps to zero after about 49.7 days
// (4,294,967,296 ms / 86,400,000 ms a day). A caller's counter replaces it entirely, which lets
// timers run on a clock that the caller steps.
JobTimerList::TickCounter SystemTicksUnless(JobTimerList::TickCounter ticks)
{
    if (ticks)
        return ticks;
    return [] { return static_cast<std::uint32_t>(GetTickCount()); };
}

} // namespace

CQueueManager::CQueueManager(JobTimerList::TickCounter ticks)
    : CWinThread(&CQueueManager::QueueThreadProc, this),
      timers(SystemTicksUnless(std::move(ticks))),
      m_runner(std::make_unique<RetrievalRunner>(*this, DeviceRetrieval::Network()))
{
    // The main frame owns the manager; the end of the queue thread never deletes it.
    m_bAutoDelete = FALSE;
    // Manual reset keeps a stop request set while the queue thread is busy with timers; it stays
    // set until that thread resets it on its way out. The auto-reset events below also remember a
    // set without a waiter, but several sets before the next wait merge into one wake.
    m_stopEvent = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    m_wakeEvent = CreateEventW(nullptr, FALSE, FALSE, nullptr);
    m_loaderWakeEvent = CreateEventW(nullptr, FALSE, FALSE, nullptr);
}

CQueueManager::~CQueueManager()
{
    // With a queue thread, Stop has it end the loader. Without one, Stop would return early and
    // leave the loader running, so the loader is ended directly here.
    if (m_hThread != nullptr)
        Stop();
    else
        StopLoader();
    m_runner->Stop();
    // Closed last, because the queue thread and the loader wait on these handles until they have
    // ended.
    for (HANDLE event : {m_stopEvent, m_wakeEvent, m_loaderWakeEvent})
        if (event != nullptr)
            CloseHandle(event);
}

bool CQueueManager::Start()
{
    if (m_stopEvent == nullptr || m_wakeEvent == nullptr)
        return false;
    // A second Start while the thread exists changes nothing, so the runner is not started twice.
    if (m_hThread != nullptr)
        return true;
    m_runner->Start();
    if (!CreateThread(0, 0, nullptr)) {
        // The frame works on without the queue thread; Stop then has nothing to wait for.
        eventlog::TheLogger().Print(eventlog::kLevelError, "study queue thread not started (error %u)",
                                    static_cast<unsigned>(GetLastError()));
        m_hThread = nullptr;
    }
    return true;
}

void CQueueManager::SetDeviceRetrieval(std::shared_ptr<DeviceRetrieval> retrieval)
{
    m_runner->SetDeviceRetrieval(std::move(retrieval));
}

// Order matters: cancel the transfer, end the queue thread, then stop the runner. Once the handle
// is null, a repeated call only stops the runner again, and Start may create a new thread.
void CQueueManager::Stop()
{
    // A running retrieval is cut at once: the frame closes.
    if (const JobPtr running = m_runner->GetRunningJob())
        m_runner->CancelJob(running, true);
    if (m_hThread == nullptr) {
        m_runner->Stop();
        return;
    }
    SetEvent(m_stopEvent);
    // The queue thread stops the loader, whose interface work may be marshalled to this thread.
    OnDemandLoad::detail::WaitWithMessageDispatch({m_hThread});
    WaitForSingleObject(m_hThread, INFINITE);
    CloseHandle(m_hThread);
    m_hThread = nullptr;
    m_nThreadID = 0;
    m_runner->Stop();
}

UINT CQueueManager::QueueThreadProc(LPVOID self)
{
    return static_cast<CQueueManager*>(self)->RunQueueThread();
}

// Each pass asks the timer list afresh how long to wait, so a timer scheduled from another thread
// takes effect only once the wake event ends the current wait. If stop and wake are both set,
// WaitForMultipleObjects reports the lower index, so the stop wins.
UINT CQueueManager::RunQueueThread()
{
    const HANDLE events[] = {m_stopEvent, m_wakeEvent};
    for (;;) {
        const std::uint32_t waiting = timers.Elapse();
        const DWORD result =
            WaitForMultipleObjects(2, events, FALSE, waiting == JobTimerList::kNoLimit ? INFINITE : waiting);
        if (result == WAIT_TIMEOUT) {
            ProcessDueTimers();
        } else if (result == WAIT_OBJECT_0 + 1) {
            continue;
        } else {
            // The stop event, or a wait that can no longer succeed.
            StopLoader();
            // The event is manual reset: left set, it would end the thread of a later Start on its
            // first wait.
            ResetEvent(m_stopEvent);
            return 0;
        }
    }
}

bool CQueueManager::CanClose()
{
    std::size_t active = 0;
    {
        // Only the count is taken under the lock. The message box below can stay open for long,
        // and the other threads need the job lists meanwhile.
        std::lock_guard guard(jobLock);
        active = activeJobs.GetCount();
    }
    if (active == 0)
        return true;
    if (AfxMessageBox(IDS_JOB_ACTIVE__ASK_TO_EXIT, MB_ICONWARNING | MB_YESNO) == IDYES)
        return true;
    if (const std::shared_ptr<ApplicationFrames> frames = ApplicationFrames::Get())
        frames->ShowStudiesExplorer(frames->GetThreadFrameWnd(), 6, 1);
    return false;
}

bool CQueueManager::LoadStudies(IFrameWindow* ownerFrame, const std::vector<STUDY>& studies,
                                const std::vector<JobPtr>& jobs, bool background)
{
    // Returns before anything is touched: the owner frame, the background mode and an idle loader
    // stay as they are.
    if (studies.empty())
        return true;
    StudyLoaderPtr detached;
    StudyLoaderPtr current;
    {
        std::lock_guard guard(m_loaderLock);
        // An idle loader is only unhooked here and stopped after the lock is released, since
        // waiting for its thread under the loader lock could block both sides. A busy loader stays
        // and receives the new studies in addition to its own.
        if (m_loader && !m_loader->IsBusy())
            detached = std::exchange(m_loader, nullptr);
        if (!m_loader) {
            StudyLoaderPtr loader(new StudyLoader(*this, ownerFrame));
            m_loader = loader;
            // The thread keeps the loader alive while it runs; the stop wakes a sleeping loader.
            loader->Start([loader = loader.get()] { return std::intptr_t{loader->Run()}; },
                          [this] { SetLoaderWakeEvent(); }, false);
        }
        current = m_loader;
    }
    if (detached)
        StopAndWait(detached);
    current->SetOwnerFrame(ownerFrame);
    SetBackgroundMode(background);
    // The jobs are in the active list before the loader receives the studies, so it never gets a
    // device study whose new job is still to be entered.
    current->AddStudies(studies, WithDeviceJobs(studies, jobs));
    return true;
}

// The result starts with the caller's jobs in their order, empty ones included, and new jobs
// follow. It is therefore not parallel to `studies`; a job is matched to its study by UID.
std::vector<CQueueManager::JobPtr> CQueueManager::WithDeviceJobs(const std::vector<STUDY>& studies,
                                                                 const std::vector<JobPtr>& jobs)
{
    std::vector<JobPtr> all = jobs;
    bool added = false;
    for (const STUDY& record : studies) {
        if (record.sourceKey.kind != zodcm::StudiesSourceKey::kRemoteDevice || record.studyInstanceUID.empty())
            continue;
        // The search covers jobs added in this loop too, so repeated records share one. Records A,
        // A, B without jobs give two jobs once both are accepted: the second A finds the first
        // one's.
        if (std::any_of(all.begin(), all.end(),
                        [&](const JobPtr& job) { return job && job->GetStudyUID() == record.studyInstanceUID; }))
            continue;
        zodcm::StudiesSourceKey key;
        key.kind = record.sourceKey.kind;
        key.serial = record.sourceKey.index;
        zodcm::StudiesSource source;
        // An unknown device costs only this record its job; the loop goes on, and the loader still
        // receives the study.
        if (!StudiesSourceRegistry::FindSource(key, source, false)) {
            eventlog::TheLogger().Print(eventlog::kLevelWarning, "DICOM: no device for study %s; nothing retrieved\n",
                                        record.studyInstanceUID.c_str());
            continue;
        }
        // A device that loads on demand and answers at image level lists the study; its objects
        // are fetched as they are asked for.
        const bool onDemand =
            StudiesSourceRegistry::LoadsImagesOnDemand(key) && source.queryRetrieveAtSeriesAndImageLevel;
        JobPtr job(new CJob(onDemand ? CJob::kOnDemandListing : CJob::kStoreRetrieval));
        {
            std::lock_guard guard(job->lock);
            job->source = source;
            job->study = record;
            job->study.job = nullptr;
            for (const SERIES& series : record.series)
                job->series.push_back(series.seriesInstanceUID);
            // This flag steers FinishJob. A listing made here is never requeued by it, whatever
            // its state, while a store retrieval may be run again after a failure or interruption.
            job->continueAfterFailures = !onDemand;
            if (StudiesSourceRegistry::PrefetchesImages(key))
                job->flags = static_cast<std::uint8_t>(job->flags | CJob::kPrefetchImages);
        }
        JobPtr kept;
        {
            std::lock_guard guard(jobLock);
            // From here on the list's answer counts, not the job built above. An empty answer
            // means that nothing was entered for this record.
            kept = activeJobs.Add(job, true, false, false);
        }
        if (!kept)
            continue;
        all.push_back(kept);
        added = true;
        eventlog::TheLogger().Print(eventlog::kLevelNotify, "DICOM: retrieval job (type %u) of study %s from %s\n",
                                    static_cast<unsigned>(kept->GetType()), record.studyInstanceUID.c_str(),
                                    zodcm::net::DescribeDevice(source).c_str());
    }
    // One event and one wake serve the whole batch. Both come after the job lock is released, so
    // listeners on other threads are not held up by it.
    if (added) {
        FireEvent(kActiveListChanged, {});
        m_runner->Wake();
    }
    return all;
}

// Call it without the loader lock, and with a counted reference that outlasts the wait.
void CQueueManager::StopAndWait(const StudyLoaderPtr& loader)
{
    loader->Cancel();
    // A counted loader never deletes itself in the wait.
    loader->WaitForEnd();
}

void CQueueManager::StopLoader()
{
    StudyLoaderPtr loader;
    {
        std::lock_guard guard(m_loaderLock);
        loader = m_loader;
    }
    if (!loader)
        return;
    StopAndWait(loader);
    std::lock_guard guard(m_loaderLock);
    // LoadStudies may have installed another loader during the wait; only the one stopped here is
    // cleared.
    if (m_loader == loader)
        m_loader = nullptr;
}

void CQueueManager::CancelStudy(const StudyPtr& study)
{
    // The counted copy keeps the loader alive during a call that may wait, without holding the
    // loader lock.
    if (const StudyLoaderPtr loader = GetCurrentLoader())
        loader->CancelStudy(study);
}

bool CQueueManager::CancelJob(const JobPtr& job, bool closeNow)
{
    return m_runner->CancelJob(job, closeNow);
}

CQueueManager::JobPtr CQueueManager::GetRunningJob()
{
    return m_runner->GetRunningJob();
}

bool CQueueManager::IsJobActive(const JobPtr& job)
{
    std::lock_guard guard(jobLock);
    return job && activeJobs.Contains(job.get());
}

void CQueueManager::SetLoaderOwnerFrame(IFrameWindow* frame)
{
    std::lock_guard guard(m_loaderLock);
    if (m_loader)
        m_loader->SetOwnerFrame(frame);
}

bool CQueueManager::IsLoading()
{
    const StudyLoaderPtr loader = GetCurrentLoader();
    return loader && loader->IsBusy();
}

CQueueManager::StudyLoaderPtr CQueueManager::GetCurrentLoader()
{
    std::lock_guard guard(m_loaderLock);
    return m_loader;
}

void CQueueManager::SetWakeEvent()
{
    // Counts requests, not wake-ups: two calls before the thread gets to run add 2 but end one
    // wait. It counts even when there is no event to set.
    m_wakeCount.fetch_add(1);
    if (m_wakeEvent != nullptr)
        SetEvent(m_wakeEvent);
}

void CQueueManager::SetLoaderWakeEvent()
{
    if (m_loaderWakeEvent != nullptr)
        SetEvent(m_loaderWakeEvent);
}

void CQueueManager::AddListener(std::int32_t event, JobCallback callback, void* userData)
{
    // A null callback marks a cleared record, so it can't be registered as a listener.
    if (callback == nullptr)
        return;
    std::lock_guard guard(m_listenerLock);
    for (const JobListener& listener : m_listeners)
        if (listener.event == event && listener.callback == callback &&
            listener.userData == userData)
            return;
    // Reusing a cleared record keeps the vector from growing when listeners come and go between
    // events.
    const auto cleared = std::find_if(m_listeners.begin(), m_listeners.end(),
                                      [](const JobListener& l) { return l.callback == nullptr; });
    if (cleared != m_listeners.end())
        *cleared = {event, callback, userData};
    else
        m_listeners.push_back({event, callback, userData});
}

// FireEvent holds the same lock while it calls out. A removal from another thread thus waits for
// the walk to end, and the callback is not called for this record afterwards. Only a removal made
// inside a callback returns during the walk.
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

// Callbacks run under the listener lock and may take the job lock. Fire only after releasing the
// job lock, as the callers here do; the opposite order on two threads can deadlock.
void CQueueManager::FireEvent(std::int32_t event, const JobPtr& job)
{
    std::lock_guard guard(m_listenerLock);
    if (m_listenersToCompact) {
        std::erase_if(m_listeners, [](const JobListener& l) { return l.callback == nullptr; });
        m_listenersToCompact = false;
    }
    // By index: a callback may add a listener, which may move the vector.
    for (std::size_t i = 0; i < m_listeners.size(); ++i) {
        // The size is read again on each step, so a listener appended by a callback is still
        // reached in this walk, and one cleared meanwhile fails the null test.
        const JobListener listener = m_listeners[i];
        if (listener.event == event && listener.callback != nullptr)
            listener.callback(listener.userData, event, job);
    }
}

void CQueueManager::ProcessDueTimers()
{
    while (std::optional<JobTimerList::JobTimer> due = timers.PopDue()) {
        // Such a timer belongs to a single operation and leaves the job's state and lists alone.
        if (due->kind == JobTimerList::kOperationTimeout) {
            if (due->operation)
                due->operation->HandleTimeout(1);
            continue;
        }
        const JobPtr& job = due->job;
        if (!job)
            continue;
        switch (job->GetState()) {
        // The first timeout only grants more time. If the state is still kReplyOverdue when the
        // 10,000 ms timer falls due, the job takes the default branch and is aborted or finished.
        case CJob::kRunning:
            job->SetState(CJob::kReplyOverdue);
            timers.Schedule(kReplyExtension, job);
            SetWakeEvent();
            FireEvent(kReplyExtended, job);
            break;
        case CJob::kInterrupted:
            // The change of state decides what FinishJob does: kHeld goes on only for a job that
            // continues after failures, whereas kInterrupted would also requeue other jobs that
            // are not listings.
            job->SetState(CJob::kHeld);
            FinishJob(job);
            break;
        default:
            // A run still transferring it stops at once and finishes it when it returns: the
            // runner must not take it up again before.
            if (!m_runner->AbortOnTimeout(job))
                FinishJob(job);
            break;
        }
    }
}

// Decides on one reading of the state. With continueAfterFailures, an interrupted, held or failed
// job goes on, and an aborted one only if objects have arrived. Without it, only an interrupted
// job that is not a listing does.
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
        goesOn = state == CJob::kInterrupted && job->GetType() != CJob::kOnDemandListing;
    }
    if (goesOn) {
        std::int32_t runs = 0;
        {
            std::lock_guard guard(job->lock);
            runs = job->runs;
        }
        // A device that always fails or times out is not retried for ever.
        if (runs >= kMaxRuns) {
            eventlog::TheLogger().Print(eventlog::kLevelWarning,
                                        "DICOM: retrieval job of study %s failed after %d runs\n",
                                        job->GetStudyUID().c_str(), static_cast<int>(runs));
            job->SetState(CJob::kFailed);
            goesOn = false;
        }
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
        // Removal decides who finishes the job. If two threads get here, only the one that removed
        // it changes its state and fires the events. The lock also covers the finished list, so no
        // holder of it sees the job between the two.
        wasActive = activeJobs.Remove(job.get());
        if (wasActive) {
            // A job that leaves unended is completed only when nothing of it is outstanding or
            // failed: a transfer cut short is never reported complete.
            if (job->GetState() < CJob::kCompleted) {
                const bool whole =
                    job->CountWithStatus(CJob::kOutstanding) == 0 && job->CountWithStatus(CJob::kFailedObject) == 0;
                job->SetState(whole ? CJob::kCompleted : CJob::kFailed);
            }
            job->ClearResults(true, false, false, false);
            if (!keepOut)
                finishedJobs.Add(job, false, false, false);
        }
    }
    if (!wasActive)
        return;
    FireEvent(kActiveListChanged, {});
    // The study loader waiting for it goes on.
    FireEvent(kLoaderJobEnded, job);
    // Set last, so the woken loader already finds the job out of the active list.
    SetLoaderWakeEvent();
}

void CQueueManager::RequeueJob(const JobPtr& job, bool ignorePriority)
{
    bool wasActive = false;
    {
        std::lock_guard guard(jobLock);
        // A job that has left the active list meanwhile is not brought back: no event is fired and
        // the runner is not woken.
        wasActive = activeJobs.Reposition(job, ignorePriority);
    }
    if (!wasActive)
        return;
    FireEvent(kActiveListChanged, {});
    m_runner->Wake();
}

void CQueueManager::SetBackgroundMode(bool background)
{
    {
        std::lock_guard guard(m_backgroundLock);
        m_background = background;
    }
    // The lock is released before sending, because m_backgroundLock is not re-entrant and a
    // receiver may ask IsBackgroundMode on this thread. Switching the mode on sends each time,
    // even if it was on already; switching it off sends nothing.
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

void CQueueManager::SetProgressShown(bool shown)
{
    std::lock_guard guard(m_backgroundLock);
    m_progressShown = shown;
}

bool CQueueManager::IsProgressShown()
{
    std::lock_guard guard(m_backgroundLock);
    return m_progressShown;
}

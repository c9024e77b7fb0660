#pragma once
// The main frame's manager of background study loading. It owns the study loader in use, which
// opens the studies the user chose one after the other on a thread of its own, and a thread of
// its own, the queue thread, which serves the retrieval job lists and their timed actions. It
// also holds the job listeners, the suspend count of the study loader and the background flag.
//
// The main frame constructs it, starts it when its window exists, asks CanClose first and calls
// Stop last while it closes. Every wait of an interface thread here for another thread keeps
// delivering the messages sent to the waiting thread, because the loader marshals interface
// work to the interface threads synchronously.
#include "core/events/intrusive_ptr.h"
#include "platform/mfc/core/CWinThread.h"
#include "studies/CJob.h"
#include "studies/CJobQueue.h"
#include "studies/JobTimerList.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

struct STUDY;
class DeviceRetrieval;
class IFrameWindow;
class RetrievalRunner;
class Study_C;

class CQueueManager : public CWinThread {
public:
    class StudyLoader;
    using StudyLoaderPtr = utility::intrusive_ptr<StudyLoader>;
    using StudyPtr = utility::intrusive_ptr<Study_C>;

    using JobPtr = utility::intrusive_ptr<CJob>;
    // Takes its own reference to the job (may be empty).
    using JobCallback = void (*)(void* userData, std::int32_t event, JobPtr job);

    // Job events.
    static constexpr std::int32_t kReplyExtended = 0;   // a reply timed out, 10 s more given
    static constexpr std::int32_t kActiveListChanged = 1;
    static constexpr std::int32_t kLoaderJobEnded = 3;
    static constexpr std::uint32_t kReplyExtension = 10000;
    // A job that may go on is run at most this often; then it fails.
    static constexpr std::int32_t kMaxRuns = 3;
    // Sent when the loader enters background mode.
    static constexpr std::int32_t kObjectDisplayChanged = 126;

    // `ticks`: the millisecond tick counter of the timers; the system's when empty.
    explicit CQueueManager(JobTimerList::TickCounter ticks = {});
    // Stops the loader and the queue thread when they still run.
    ~CQueueManager() override;
    CQueueManager(const CQueueManager&) = delete;
    CQueueManager& operator=(const CQueueManager&) = delete;

    // Starts the queue thread and the runner of retrieval jobs. False only when the events could
    // not be made; a thread that cannot be started is logged and the manager works on without it.
    bool Start();
    // Cuts a running retrieval (close-now), asks the queue thread to end (it stops the loader
    // first) and waits for it and for the runner.
    void Stop();
    // What the runner asks of devices; the network by default. Set before Start.
    void SetDeviceRetrieval(std::shared_ptr<DeviceRetrieval> retrieval);
    // Whether the frame may close: without active retrieval jobs it may; otherwise the user is
    // asked, and a No opens the studies explorer on the jobs instead.
    bool CanClose();

    // Queues the studies of the records with the current loader when it is busy; an idle loader
    // is replaced by a new one with a fresh thread. The records' studies are opened (or found
    // open) on the calling thread. A record of a remote device without a job of its study in
    // `jobs` gets one in the active list (type 1 for on-demand loading, else 2), passed on with
    // the others. An empty list does nothing. Always true.
    // Virtual so that a test frame's manager can take the records as the caller made them.
    virtual bool LoadStudies(IFrameWindow* ownerFrame, const std::vector<STUDY>& studies,
                             const std::vector<JobPtr>& jobs, bool background);
    // Stops the current loader and waits for its thread: its current and queued studies are
    // reported cancelled.
    void StopLoader();
    // Takes the study out of the loader's queue, or waits until the loader has left it.
    void CancelStudy(const StudyPtr& study);
    // A user's cancel of a retrieval job: a running one's retrieval is cancelled, a waiting one
    // aborted; it is not requeued. False when the job is neither.
    bool CancelJob(const JobPtr& job, bool closeNow = false);
    // The job the runner is transferring, or empty.
    JobPtr GetRunningJob();
    // Whether the job is in the active list (under the job lock).
    bool IsJobActive(const JobPtr& job);
    void SetLoaderOwnerFrame(IFrameWindow* frame);
    // Whether the current loader has a current study or queued studies.
    bool IsLoading();
    // The current loader, or null.
    StudyLoaderPtr GetCurrentLoader();

    // A null callback does nothing; the same three values are kept once.
    void AddListener(std::int32_t event, JobCallback callback, void* userData);
    // Clears the first equal record; harmless when there is none.
    void RemoveListener(std::int32_t event, JobCallback callback, void* userData);
    // Calls, in registration order and under the listener lock, every record of `event`.
    void FireEvent(std::int32_t event, const JobPtr& job);

    // Takes every due timer in turn (queue thread, after its wait timed out).
    void ProcessDueTimers();
    // Requeues a job that may still go on and has run fewer than kMaxRuns times; one that has
    // run that often fails. Every other job moves to the finished list. A job the runner is
    // transferring is finished by the runner when its run returns.
    void FinishJob(const JobPtr& job);
    // Takes the job out of the active list; a job that has not ended is completed when nothing
    // of it is outstanding or failed, failed otherwise; its outstanding results go, and unless
    // `keepOut` it joins the finished list. Fires event 1, then event 3 with the job.
    void MoveToFinished(const JobPtr& job, bool keepOut);
    void RequeueJob(const JobPtr& job, bool ignorePriority);

    // The user keeps working while studies open. Setting it sends ObjectDisplayChanged without
    // arguments to every receiver.
    void SetBackgroundMode(bool background);
    bool IsBackgroundMode();
    // Whether study windows show the load progress of their studies; off until switched on.
    void SetProgressShown(bool shown);
    bool IsProgressShown();

    // Wakes the queue thread to recompute its waiting time.
    void SetWakeEvent();
    // How often the queue thread was woken.
    std::uint32_t WakeCount() const { return m_wakeCount.load(); }
    // Wakes the study loader's thread and those who wait for it: set when studies are added,
    // when the loader is asked to stop, when it finished or cancelled a study, when the suspend
    // count returns to zero and when a retrieval job of the loader ends.
    void SetLoaderWakeEvent();
    HANDLE GetLoaderWakeEvent() const { return m_loaderWakeEvent; }

    // Guards both job lists. Re-entrant, as the job listeners may add jobs.
    std::recursive_mutex jobLock;
    CJobQueue activeJobs;
    CJobQueue finishedJobs;
    JobTimerList timers;
    // While above zero the study loader starts no further study; changed atomically. Whoever
    // brings it back to zero sets the loader wake event.
    std::atomic<std::int32_t> suspendCount{0};

private:
    struct JobListener {
        std::int32_t event = 0;
        JobCallback callback = nullptr;
        void* userData = nullptr;
    };

    // The queue thread: waits for the stop event, the wake event or the first timer.
    static UINT QueueThreadProc(LPVOID self);
    UINT RunQueueThread();
    // Stops the loader and waits for its thread, without the loader lock.
    static void StopAndWait(const StudyLoaderPtr& loader);
    // The jobs for the device records without one, added to the active list, and `jobs`.
    std::vector<JobPtr> WithDeviceJobs(const std::vector<STUDY>& studies, const std::vector<JobPtr>& jobs);

    HANDLE m_stopEvent = nullptr;       // manual reset
    HANDLE m_wakeEvent = nullptr;       // auto reset
    HANDLE m_loaderWakeEvent = nullptr; // auto reset

    // Guards the current loader; never held while a loader is stopped or waited for.
    std::recursive_mutex m_loaderLock;
    StudyLoaderPtr m_loader;

    std::unique_ptr<RetrievalRunner> m_runner;

    std::recursive_mutex m_listenerLock;
    std::vector<JobListener> m_listeners;
    bool m_listenersToCompact = false;
    std::atomic<std::uint32_t> m_wakeCount{0};
    std::mutex m_backgroundLock; // Guards the two switches below.
    bool m_background = false;
    bool m_progressShown = false;
};

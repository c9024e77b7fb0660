#pragma once
// The study loader: opens the studies the user chose, one after the other, on a worker thread of
// its own. For each study it waits for the study's retrieval job when it has one, has the study's
// objects and then its associated objects loaded by the load job, finishes the study, adds it to
// the loaded studies and hands it to the image feeder. Every step goes to the load progress
// subscribers: queued (0), started (5), loading (6), loaded (7) or cancelled (8).
//
// The queue keeps the studies of one patient together, the latest first; studies of different
// patients keep the order in which they came. While the manager's suspend count is above zero
// no further study is started.
//
// Locks: the loader lock guards the members below it and is held only for short list and pointer
// operations; a study's own lock is taken after it.
#include "core/events/counted_base.h"
#include "core/events/intrusive_ptr.h"
#include "dicom/StudiesSource.h"
#include "studies/CQueueManager.h"
#include "studies/CWorkerThread.h"
#include "studies/LoadProgress.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <list>
#include <memory>
#include <mutex>
#include <vector>

struct STUDY;
class IFrameWindow;
class IMainFrame;
class Study_C;

class CQueueManager::StudyLoader : public counted_base<CQueueManager::StudyLoader>, public CWorkerThread {
public:
    // The progress record the loader reports through; its stop request ends the loading
    // operations it is handed to.
    using LoadProgress = ::LoadProgress;

    // Registers itself with the manager for the end of its retrieval jobs.
    StudyLoader(CQueueManager& manager, IFrameWindow* ownerFrame);
    ~StudyLoader() override;

    // The worker thread's work: loads queued studies until the stop is requested, then reports
    // the interrupted and the queued studies cancelled. Answers 0. (The thread runs it through
    // its work function, never as a message loop.)
    int Run() override;
    // Opens (or finds open) the records' studies, with the jobs of their study attached, and
    // queues those not queued yet; each queued study is reported queued. On an interface thread.
    void AddStudies(const std::vector<STUDY>& studies, const std::vector<JobPtr>& jobs);
    // Takes the study out of the queue (reported cancelled at once), or, when it is being loaded,
    // marks it cancelled and waits until the loader has left it.
    void CancelStudy(const StudyPtr& study);
    void SetOwnerFrame(IFrameWindow* frame) { m_ownerFrame.store(frame); }
    // Requests the stop and wakes this loader. The manager's loader wake event alone may be taken
    // by the loader that replaces this one, so every wait of the loader also watches its own
    // stop event.
    void Cancel() override;
    IFrameWindow* GetOwnerFrame() const { return m_ownerFrame.load(); }

    // A current study or queued studies.
    bool IsBusy();
    // The current study was cancelled, or the stop was requested.
    bool IsCancelled();
    StudyPtr GetCurrentStudy();
    // The queued studies in loading order.
    std::vector<StudyPtr> GetQueuedStudies();

    // The first queued study, made current, unless the suspend count is above zero.
    StudyPtr TakeNextStudy();
    // Sets the current study (may be empty); clears the current job and the cancel flag.
    void SetCurrentStudy(StudyPtr study);
    // The interrupted current study (cleared) followed by the whole queue, which is emptied.
    std::vector<StudyPtr> TakeAllQueued();
    // Closes the study when nothing of it was loaded, then reports it cancelled.
    void ReportCancelled(const StudyPtr& study);
    // Runs `work` on the owner frame's interface thread and waits for it; directly without an
    // owner frame. An empty `work` throws std::bad_function_call.
    void RunOnOwnerFrame(const std::function<void()>& work);

    // The manager's job event 3: the loader whose current job ended drops it and wakes.
    static void OnJobEvent(void* userData, std::int32_t event, JobPtr job);

private:
    struct QueuedStudy {
        StudyPtr study;
        // Where the study is loaded from; null for none.
        std::shared_ptr<zodcm::StudiesSource> source;
    };

    // Waits for the manager's loader wake event, delivering sent messages meanwhile; false
    // after `milliseconds` without it.
    bool WaitForWake(DWORD milliseconds);
    // Waits for the current study's retrieval job to end; false when the study is not to be
    // loaded (cancelled, or the loader stops).
    bool WaitForStudyJob(const StudyPtr& study, LoadProgress& progress);
    // Whether a queued study carries a retrieval job.
    bool QueueHasJobs();
    // Asks the user on the owner frame's thread; the answer of the box.
    int AskOnOwnerFrame(UINT textId, UINT style);
    std::shared_ptr<zodcm::StudiesSource> SourceOf(const StudyPtr& study);

    CQueueManager& m_manager;
    std::atomic<IFrameWindow*> m_ownerFrame;
    // Manual reset: set whenever the loader leaves its current study, reset by a canceller of
    // the current study before it waits.
    HANDLE m_studyLeftEvent = nullptr;
    // Manual reset: set once the stop is requested.
    HANDLE m_stopEvent = nullptr;

    // Held while studies are put into the queue and reported queued, and taken before a study
    // is taken from the queue: no study is reported started before it was reported queued.
    std::recursive_mutex m_queueingLock;
    std::recursive_mutex m_lock; // Guards the members below.
    StudyPtr m_currentStudy;
    std::shared_ptr<zodcm::StudiesSource> m_currentSource;
    bool m_cancelled = false;
    JobPtr m_currentJob;
    std::list<QueuedStudy> m_queue;
};

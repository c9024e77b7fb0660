#pragma once
// The runner of retrieval jobs: a thread of the queue manager, started and stopped with its
// queue thread, that takes the active jobs waiting to run (queued, held and requeued ones), one
// at a time in list order, and runs each with services of its own as a network operation of the
// timer list. A run sets the job running, then completed, failed, interrupted or aborted, and
// hands it to the manager's FinishJob.
//
// Locks: the run lock (the running job and the services) is taken before the manager's job lock.
#include "core/events/intrusive_ptr.h"
#include "studies/CJob.h"

#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

class CDICOMServices;
class CQueueManager;
class DeviceRetrieval;

class RetrievalRunner {
public:
    using JobPtr = utility::intrusive_ptr<CJob>;

    RetrievalRunner(CQueueManager& manager, std::shared_ptr<DeviceRetrieval> retrieval);
    // Stops the thread when it still runs.
    ~RetrievalRunner();
    RetrievalRunner(const RetrievalRunner&) = delete;
    RetrievalRunner& operator=(const RetrievalRunner&) = delete;

    // The device side of the runs; set before Start.
    void SetDeviceRetrieval(std::shared_ptr<DeviceRetrieval> retrieval);
    void Start();
    // Cancels the running job with close-now and waits for the thread.
    void Stop();
    // Looks at the active list again.
    void Wake();

    // A user's cancel: the job goes on no more (its continue flag is cleared). A running job's
    // retrieval is cancelled (C-CANCEL, or the connection cut with `closeNow`); a waiting one is
    // aborted and finished at once. False when the job is neither.
    bool CancelJob(const JobPtr& job, bool closeNow);
    // The job timer of an overdue job expired: an active job is aborted; a running one's
    // network activity is cut and its run finishes it. False when the caller is to finish it.
    bool AbortOnTimeout(const JobPtr& job);
    JobPtr GetRunningJob();

private:
    class Services;
    class Operation;

    void Loop();
    JobPtr TakeNext();
    void RunOne(const JobPtr& job, Services& services);

    CQueueManager& m_manager;
    std::shared_ptr<DeviceRetrieval> m_retrieval;
    std::thread m_thread;

    std::mutex m_wakeLock; // guards the two flags below
    std::condition_variable m_wakeChanged;
    bool m_woken = false;
    bool m_stopping = false;

    std::recursive_mutex m_runLock; // guards the two members below
    JobPtr m_running;
    CDICOMServices* m_services = nullptr;
};

#include "studies/RetrievalRunner.h"

#include "core/diagnostics/LogFile.h"
#include "dicom/StudiesSource.h"
#include "dicom/net/DeviceName.h"
#include "studies/CDICOMServices.h"
#include "studies/CQueueManager.h"
#include "studies/DeviceRetrieval.h"
#include "studies/JobTimerList.h"
#include "studies/RetrievalJobRun.h"

#include <functional>
#include <string>
#include <utility>

// The runner's services: every object a retrieval files passes ObjectLocationReceived, which
// tells the run in progress. A C-MOVE's objects are filed on receiver threads.
class RetrievalRunner::Services final : public CDICOMServices {
public:
    using Arrival = std::function<void(LocalStudies::IDicomObject*, const std::string&)>;

    Services() : CDICOMServices(nullptr, nullptr) {}

    void ObjectLocationReceived(utility::intrusive_ptr<LocalStudies::IDicomObject> object,
                                const std::string& sopInstanceUid, const std::string& locator) override
    {
        {
            std::lock_guard guard(m_arrivalLock);
            if (m_onArrival)
                m_onArrival(object.get(), sopInstanceUid);
        }
        CDICOMServices::ObjectLocationReceived(std::move(object), sopInstanceUid, locator);
    }

    // Set by the runner's thread around each run; once cleared, no call of it runs.
    void SetArrival(Arrival arrival)
    {
        std::lock_guard guard(m_arrivalLock);
        m_onArrival = std::move(arrival);
    }

private:
    std::mutex m_arrivalLock; // guards m_onArrival and is held while it is called
    Arrival m_onArrival;
};

// The network operation of one run. The queue thread may hold it past the run: its services are
// detached before the run ends, and a late timeout then only changes the job's state.
class RetrievalRunner::Operation final : public JobTimerList::Operation {
public:
    Operation(JobPtr job, CDICOMServices& services) : m_job(std::move(job)), m_services(&services) {}

    utility::intrusive_ptr<CJob> GetJob() override { return m_job; }

    void HandleTimeout(std::int32_t timedOut) override
    {
        std::lock_guard guard(m_lock);
        if (timedOut == 1) {
            const std::int32_t state = m_job->GetState();
            if (state == CJob::kQueued || state == CJob::kRunning)
                m_job->SetState(m_job->GetType() == 5 ? CJob::kReplyOverdue : CJob::kInterrupted);
        }
        if (m_services != nullptr)
            m_services->CancelNetwork(true, true);
    }

    void Detach()
    {
        std::lock_guard guard(m_lock);
        m_services = nullptr;
    }

private:
    const JobPtr m_job;
    std::mutex m_lock; // guards the services pointer
    CDICOMServices* m_services;
};

RetrievalRunner::RetrievalRunner(CQueueManager& manager, std::shared_ptr<DeviceRetrieval> retrieval)
    : m_manager(manager), m_retrieval(std::move(retrieval))
{
}

RetrievalRunner::~RetrievalRunner()
{
    Stop();
}

void RetrievalRunner::SetDeviceRetrieval(std::shared_ptr<DeviceRetrieval> retrieval)
{
    m_retrieval = std::move(retrieval);
}

void RetrievalRunner::Start()
{
    if (m_thread.joinable())
        return;
    {
        std::lock_guard guard(m_wakeLock);
        m_stopping = false;
        m_woken = true; // jobs may wait already
    }
    m_thread = std::thread([this] { Loop(); });
}

void RetrievalRunner::Stop()
{
    if (!m_thread.joinable())
        return;
    {
        std::lock_guard guard(m_wakeLock);
        m_stopping = true;
    }
    m_wakeChanged.notify_all();
    {
        std::lock_guard guard(m_runLock);
        if (m_running && m_services != nullptr)
            m_services->CancelNetwork(true, true);
    }
    m_thread.join();
}

void RetrievalRunner::Wake()
{
    {
        std::lock_guard guard(m_wakeLock);
        m_woken = true;
    }
    m_wakeChanged.notify_all();
}

bool RetrievalRunner::CancelJob(const JobPtr& job, bool closeNow)
{
    if (!job)
        return false;
    std::lock_guard run(m_runLock);
    {
        std::lock_guard guard(job->lock);
        job->continueAfterFailures = false;
    }
    if (m_running == job) {
        if (m_services != nullptr)
            m_services->CancelNetwork(true, closeNow);
        return true;
    }
    {
        std::lock_guard jobs(m_manager.jobLock);
        const std::int32_t state = job->GetState();
        if (!m_manager.activeJobs.Contains(job.get()) || state == CJob::kRunning || state == CJob::kReplyOverdue)
            return false;
        job->SetState(CJob::kAborted);
    }
    m_manager.FinishJob(job);
    return true;
}

bool RetrievalRunner::AbortOnTimeout(const JobPtr& job)
{
    std::lock_guard run(m_runLock);
    // A timer taken just as its run finished the job has nothing left to do.
    if (!job || !m_manager.IsJobActive(job))
        return true;
    job->SetState(CJob::kAborted);
    if (m_running != job)
        return false;
    if (m_services != nullptr)
        m_services->CancelNetwork(true, true);
    return true;
}

RetrievalRunner::JobPtr RetrievalRunner::GetRunningJob()
{
    std::lock_guard run(m_runLock);
    return m_running;
}

void RetrievalRunner::Loop()
{
    Services services;
    {
        std::lock_guard run(m_runLock);
        m_services = &services;
    }
    for (;;) {
        {
            std::unique_lock guard(m_wakeLock);
            m_wakeChanged.wait(guard, [this] { return m_woken || m_stopping; });
            if (m_stopping)
                break;
            m_woken = false;
        }
        while (const JobPtr job = TakeNext())
            RunOne(job, services);
    }
    std::lock_guard run(m_runLock);
    m_services = nullptr;
}

RetrievalRunner::JobPtr RetrievalRunner::TakeNext()
{
    {
        std::lock_guard guard(m_wakeLock);
        if (m_stopping)
            return nullptr;
    }
    std::lock_guard run(m_runLock);
    std::lock_guard jobs(m_manager.jobLock);
    for (const JobPtr& job : m_manager.activeJobs.Jobs()) {
        const std::int32_t state = job->GetState();
        const std::uint32_t type = job->GetType();
        if (state == CJob::kRunning || state == CJob::kReplyOverdue ||
            (type != CJob::kOnDemandListing && type != CJob::kStoreRetrieval))
            continue;
        m_running = job;
        // A cancel of the previous job, or a timeout's, is not this job's.
        m_services->CancelNetwork(false, false);
        {
            std::lock_guard guard(job->lock);
            ++job->runs;
        }
        job->SetState(CJob::kRunning);
        return job;
    }
    return nullptr;
}

void RetrievalRunner::RunOne(const JobPtr& job, Services& services)
{
    const utility::intrusive_ptr<Operation> operation(new Operation(job, services));
    std::string device;
    std::string study;
    std::int32_t run = 0;
    {
        std::lock_guard guard(job->lock);
        device = zodcm::net::DescribeDevice(job->source);
        study = job->study.studyInstanceUID;
        run = job->runs;
    }
    eventlog::TheLogger().Print(eventlog::kLevelNotify, "DICOM: retrieval job of study %s from %s, run %d\n",
                                study.c_str(), device.c_str(), static_cast<int>(run));

    RetrievalJobRun::Verdict verdict = RetrievalJobRun::Verdict::Failed;
    std::string reason;
    if (m_retrieval) {
        RetrievalJobRun jobRun(m_manager, *m_retrieval, services, job, *operation,
                               RetrievalJobRun::Timeouts::FromSettings());
        services.SetArrival(
            [&jobRun](LocalStudies::IDicomObject* object, const std::string& uid) { jobRun.Arrived(uid, object); });
        verdict = jobRun.Run();
        services.SetArrival(nullptr);
        reason = jobRun.Reason();
    }
    operation->Detach();
    m_manager.timers.RemoveOperation(operation);
    m_manager.timers.Remove(job);
    // Under the run lock, so that a job timer expiring now finds the job ended or running.
    std::lock_guard guard(m_runLock);
    m_running = nullptr;
    const std::int32_t state = job->GetState();
    // An interruption by the operation timer and an abort by the job timer set the state; every
    // other end is the run's.
    if (state != CJob::kInterrupted && state != CJob::kAborted) {
        switch (verdict) {
        case RetrievalJobRun::Verdict::Completed:
            job->SetState(CJob::kCompleted);
            break;
        case RetrievalJobRun::Verdict::Failed:
            job->SetState(CJob::kFailed);
            break;
        case RetrievalJobRun::Verdict::Interrupted:
            job->SetState(CJob::kInterrupted);
            break;
        case RetrievalJobRun::Verdict::Cancelled: {
            // A user's cancel or the program's close: the job does not go on.
            std::lock_guard jobGuard(job->lock);
            job->continueAfterFailures = false;
            job->SetState(CJob::kAborted);
            break;
        }
        }
    }
    m_manager.FinishJob(job);
    // Said once the job has left the active ones: whoever reads the verdict finds no job running
    // that would hold up the program's exit.
    static constexpr const char* kVerdicts[] = {"completed", "failed", "interrupted", "cancelled"};
    eventlog::TheLogger().Print(verdict == RetrievalJobRun::Verdict::Completed ? eventlog::kLevelNotify
                                                                               : eventlog::kLevelWarning,
                                "DICOM: retrieval job of study %s %s%s%s\n", study.c_str(),
                                kVerdicts[static_cast<int>(verdict)], reason.empty() ? "" : ": ", reason.c_str());
}

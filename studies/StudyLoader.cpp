#include "studies/StudyLoader.h"

#include "dicom/STUDY.h"
#include "platform/mfc/core/CWinApp.h"
#include "platform/resources/ResourceIdentifiers.h"
#include "platform/window/MessageBox.h"
#include "studies/ApplicationFrames.h"
#include "studies/CJob.h"
#include "studies/GlobalState.h"
#include "studies/MessageDispatchWait.h"
#include "studies/NotificationContext.h"
#include "studies/OnDemandFeeders.h"
#include "studies/OpenStudies.h"
#include "studies/StudiesContainer_C.h"
#include "studies/StudiesSourceRegistry.h"
#include "studies/StudyLoadJob.h"
#include "studies/StudyLoadOrder.h"
#include "studies/Study_C.h"

#include <algorithm>
#include <list>
#include <utility>

namespace {

// How long the loader waits for a study's retrieval job before it reports the wait again.
constexpr DWORD kJobReportPeriod = 100;
// How long a canceller waits before it looks at the current study again.
constexpr DWORD kCancelRecheckPeriod = 100;

HWND MainFrameWindow()
{
    IMainFrame* main = ApplicationFrames::MainFrame();
    return main != nullptr ? main->GetSafeHwnd() : nullptr;
}

utility::intrusive_ptr<CJob> RetrievalJobOf(const utility::intrusive_ptr<Study_C>& study)
{
    for (const Study_C::JobPtr& job : study->GetPendingJobs())
        if (auto* retrieval = dynamic_cast<CJob*>(job.get()))
            return utility::intrusive_ptr<CJob>(retrieval);
    return nullptr;
}

}

CQueueManager::StudyLoader::StudyLoader(CQueueManager& manager, IFrameWindow* ownerFrame)
    : CWorkerThread(GetThreadNotificationContext(), MainFrameWindow()), m_manager(manager), m_ownerFrame(ownerFrame)
{
    // The loader is counted: neither the end of its thread nor a wait deletes it.
    deleteAfterWait = false;
    m_studyLeftEvent = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    m_stopEvent = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    m_manager.AddListener(CQueueManager::kLoaderJobEnded, &StudyLoader::OnJobEvent, this);
}

CQueueManager::StudyLoader::~StudyLoader()
{
    m_manager.RemoveListener(CQueueManager::kLoaderJobEnded, &StudyLoader::OnJobEvent, this);
    for (HANDLE event : {m_studyLeftEvent, m_stopEvent})
        if (event != nullptr)
            CloseHandle(event);
}

void CQueueManager::StudyLoader::Cancel()
{
    CWorkerThread::Cancel();
    SetEvent(m_stopEvent);
}

void CQueueManager::StudyLoader::AddStudies(const std::vector<STUDY>& studies, const std::vector<JobPtr>& jobs)
{
    std::list<STUDY> ordered;
    for (const STUDY& record : studies)
        InsertGrouped(ordered, record, [](const STUDY& a, const STUDY& b) { return CompareStudyRecords(a, b); });

    std::vector<QueuedStudy> toQueue;
    for (const STUDY& record : ordered) {
        zodcm::StudiesSourceKey key;
        key.kind = record.sourceKey.kind;
        key.serial = record.sourceKey.index;
        auto source = std::make_shared<zodcm::StudiesSource>();
        const bool found = StudiesSourceRegistry::FindSource(key, *source, false);
        const bool onDemand = found && StudiesSourceRegistry::LoadsImagesOnDemand(source->key);
        // Opening a study reaches the application state, which is made on first use.
        IGlobalState::Instance();
        StudyPtr study = OpenStudies().OpenStudy(record, onDemand);
        if (!study)
            continue;
        std::vector<std::string> series;
        for (const SERIES& chosen : record.series)
            series.push_back(chosen.seriesInstanceUID);
        study->BeginLoading(series, !onDemand);
        toQueue.push_back({std::move(study), found ? std::move(source) : nullptr});
    }

    const std::lock_guard queueing(m_queueingLock);
    std::vector<StudyPtr> added;
    {
        std::lock_guard guard(m_lock);
        for (QueuedStudy& entry : toQueue) {
            const std::string uid = entry.study->GetStudyInstanceUID();
            for (const JobPtr& job : jobs)
                if (job && job->GetStudyUID() == uid)
                    entry.study->AddPendingJob(job);
            const bool queued = std::any_of(m_queue.begin(), m_queue.end(),
                                            [&](const QueuedStudy& q) { return q.study == entry.study; });
            if (queued)
                continue;
            added.push_back(entry.study);
            InsertGrouped(m_queue, std::move(entry), [](const QueuedStudy& a, const QueuedStudy& b) {
                return CompareStudiesForLoading(a.study, b.study);
            });
        }
    }
    for (const StudyPtr& study : added) {
        LoadProgress progress(this);
        progress.ReportStudy(StudyLoadProgress::kQueued, study);
    }
    m_manager.SetLoaderWakeEvent();
}

int CQueueManager::StudyLoader::Run()
{
    const StudyLoaderPtr self(this);
    LoadProgress progress(this);
    IMainFrame* main = ApplicationFrames::MainFrame();
    if (main != nullptr)
        main->RememberOpenSeries();

    while (!cancelRequested.load()) {
        const StudyPtr study = TakeNextStudy();
        if (!study) {
            OnDemandLoad::detail::WaitForAnyWithMessageDispatch({m_manager.GetLoaderWakeEvent(), m_stopEvent},
                                                                INFINITE);
            continue;
        }
        if (m_manager.IsBackgroundMode() && main != nullptr)
            main->RememberOpenSeriesInBackground();
        if (!WaitForStudyJob(study, progress))
            continue;

        progress.ReportStudy(StudyLoadProgress::kStarted, study);
        progress.SetStudyState(StudyLoadProgress::kLoading, study);
        const std::shared_ptr<zodcm::StudiesSource> source = SourceOf(study);
        const std::unique_ptr<IStudyLoadJob> job = IStudyLoadJob::Make(study);
        // A failed load stops the whole loader: the current and the queued studies are then
        // reported cancelled.
        if (job && !job->LoadFromLocalStore(main, progress, source))
            Cancel();
        if (cancelRequested.load())
            break;

        progress.SetStudyState(StudyLoadProgress::kLoading, study);
        if (job)
            job->FinishLoad(main, progress, source);
        if (IsCancelled()) {
            SetCurrentStudy(nullptr);
            ReportCancelled(study);
            m_manager.SetLoaderWakeEvent();
        } else {
            study->FinishLoading(nullptr);
            OpenStudies().AddLoadedStudy(study);
            if (m_manager.IsBackgroundMode() && main != nullptr)
                main->SetBackgroundLoading(true);
            progress.ReportStudy(StudyLoadProgress::kLoaded, study);
        }
        OnDemandLoad::AddStudyToImageFeeder(study);
        SetCurrentStudy(nullptr);
        // A canceller waiting for this study resumes.
        m_manager.SetLoaderWakeEvent();
    }

    for (const StudyPtr& study : TakeAllQueued())
        ReportCancelled(study);
    return 0;
}

bool CQueueManager::StudyLoader::WaitForStudyJob(const StudyPtr& study, LoadProgress& progress)
{
    const utility::intrusive_ptr<CJob> job = RetrievalJobOf(study);
    if (!job)
        return true;
    {
        std::lock_guard guard(m_lock);
        m_currentJob = job;
    }
    for (;;) {
        if (IsCancelled()) {
            // A stop reports the study with the queued ones; a cancel of this study alone here.
            if (!cancelRequested.load()) {
                SetCurrentStudy(nullptr);
                ReportCancelled(study);
                m_manager.SetLoaderWakeEvent();
            }
            return false;
        }
        bool dropped = false;
        {
            std::lock_guard guard(m_lock);
            dropped = m_currentJob != job;
        }
        // A job that failed a run may be requeued: it has ended only once it left the active list.
        if (dropped || (job->GetState() >= CJob::kCompleted && !m_manager.IsJobActive(job)))
            break;
        OnDemandLoad::detail::WaitForAnyWithMessageDispatch({m_manager.GetLoaderWakeEvent(), m_stopEvent},
                                                            kJobReportPeriod);
        progress.ReportJob(StudyLoadProgress::kWaitingForJob, job);
    }
    {
        std::lock_guard guard(m_lock);
        m_currentJob = nullptr;
    }
    const std::int32_t state = job->GetState();
    progress.ReportJob(state == CJob::kCompleted ? StudyLoadProgress::kJobCompleted : StudyLoadProgress::kJobNotCompleted,
                       job);
    if (state != CJob::kFailed)
        return true;
    if (!QueueHasJobs()) {
        AskOnOwnerFrame(IDS_ERROR_RETRIEVE_STUDY, MB_ICONWARNING);
        Cancel();
        return false;
    }
    if (AskOnOwnerFrame(IDS_NO_RETRIEVE_STUDY_IF_CONTINUE_, MB_ICONWARNING | MB_YESNO) == IDNO) {
        Cancel();
        return false;
    }
    return true;
}

bool CQueueManager::StudyLoader::QueueHasJobs()
{
    std::lock_guard guard(m_lock);
    return std::any_of(m_queue.begin(), m_queue.end(),
                       [](const QueuedStudy& entry) { return RetrievalJobOf(entry.study) != nullptr; });
}

int CQueueManager::StudyLoader::AskOnOwnerFrame(UINT textId, UINT style)
{
    int answer = 0;
    RunOnOwnerFrame([&] { answer = AfxMessageBox(textId, style); });
    return answer;
}

void CQueueManager::StudyLoader::CancelStudy(const StudyPtr& study)
{
    if (!study)
        return;
    bool removed = false;
    {
        std::lock_guard guard(m_lock);
        const auto queued = std::find_if(m_queue.begin(), m_queue.end(),
                                         [&](const QueuedStudy& entry) { return entry.study == study; });
        if (queued != m_queue.end()) {
            m_queue.erase(queued);
            removed = true;
        }
        if (m_currentStudy == study) {
            m_cancelled = true;
            ResetEvent(m_studyLeftEvent);
        }
    }
    // The user's cancel reaches the study's retrieval: a running one is cancelled, a waiting one
    // does not start.
    if (const utility::intrusive_ptr<CJob> job = RetrievalJobOf(study))
        m_manager.CancelJob(job);
    if (removed) {
        ReportCancelled(study);
        return;
    }
    // The loader finishes its current step and then leaves the study; the event says so. The
    // look again after a while covers a cancel of a later study that reset the event meanwhile.
    while (GetCurrentStudy() == study)
        OnDemandLoad::detail::WaitForAnyWithMessageDispatch({m_studyLeftEvent}, kCancelRecheckPeriod);
}

void CQueueManager::StudyLoader::ReportCancelled(const StudyPtr& study)
{
    if (!study->IsLoadedFromStore()) {
        const std::string uid = study->GetStudyInstanceUID();
        RunOnOwnerFrame([&uid] {
            if (const std::shared_ptr<IGlobalState> state = IGlobalState::Instance()) {
                state->CloseStudyWithProgress(ApplicationFrames::ThreadFrame(), uid);
                return;
            }
            StudiesContainer_C& openStudies = OpenStudies();
            if (const StudyPtr open = openStudies.FindStudy(uid))
                openStudies.RemoveStudy(open);
        });
    }
    LoadProgress progress(this);
    progress.ReportStudy(StudyLoadProgress::kCancelled, study);
}

void CQueueManager::StudyLoader::RunOnOwnerFrame(const std::function<void()>& work)
{
    if (!work)
        throw std::bad_function_call();
    if (IFrameWindow* frame = m_ownerFrame.load())
        frame->RunInFrameThread(work);
    else
        work();
}

bool CQueueManager::StudyLoader::IsBusy()
{
    std::lock_guard guard(m_lock);
    return m_currentStudy || !m_queue.empty();
}

bool CQueueManager::StudyLoader::IsCancelled()
{
    std::lock_guard guard(m_lock);
    return m_cancelled || cancelRequested.load();
}

CQueueManager::StudyPtr CQueueManager::StudyLoader::GetCurrentStudy()
{
    std::lock_guard guard(m_lock);
    return m_currentStudy;
}

std::vector<CQueueManager::StudyPtr> CQueueManager::StudyLoader::GetQueuedStudies()
{
    std::lock_guard guard(m_lock);
    std::vector<StudyPtr> studies;
    for (const QueuedStudy& entry : m_queue)
        studies.push_back(entry.study);
    return studies;
}

CQueueManager::StudyPtr CQueueManager::StudyLoader::TakeNextStudy()
{
    const std::lock_guard queueing(m_queueingLock);
    std::lock_guard guard(m_lock);
    if (m_manager.suspendCount.load() != 0 || m_queue.empty())
        return nullptr;
    QueuedStudy next = std::move(m_queue.front());
    m_queue.pop_front();
    m_currentStudy = std::move(next.study);
    m_currentSource = std::move(next.source);
    m_currentJob = nullptr;
    m_cancelled = false;
    return m_currentStudy;
}

void CQueueManager::StudyLoader::SetCurrentStudy(StudyPtr study)
{
    std::lock_guard guard(m_lock);
    m_currentStudy = std::move(study);
    m_currentSource = nullptr;
    m_currentJob = nullptr;
    m_cancelled = false;
    SetEvent(m_studyLeftEvent);
}

std::vector<CQueueManager::StudyPtr> CQueueManager::StudyLoader::TakeAllQueued()
{
    std::lock_guard guard(m_lock);
    std::vector<StudyPtr> studies;
    if (m_currentStudy)
        studies.push_back(std::exchange(m_currentStudy, nullptr));
    for (QueuedStudy& entry : m_queue)
        studies.push_back(std::move(entry.study));
    m_queue.clear();
    m_currentSource = nullptr;
    m_currentJob = nullptr;
    SetEvent(m_studyLeftEvent);
    return studies;
}

std::shared_ptr<zodcm::StudiesSource> CQueueManager::StudyLoader::SourceOf(const StudyPtr& study)
{
    std::lock_guard guard(m_lock);
    return m_currentStudy == study ? m_currentSource : nullptr;
}

// The job is taken by value because the queue manager's listener type passes it so.
void CQueueManager::StudyLoader::OnJobEvent(void* userData, std::int32_t event,
                                            JobPtr job) // NOLINT(performance-unnecessary-value-param)
{
    if (event != CQueueManager::kLoaderJobEnded)
        return;
    auto* loader = static_cast<StudyLoader*>(userData);
    {
        std::lock_guard guard(loader->m_lock);
        if (!job || loader->m_currentJob != job)
            return;
        loader->m_currentJob = nullptr;
    }
    loader->m_manager.SetLoaderWakeEvent();
}

#include "ui/dialogs/CLoadStudyDlg.h"

#include "app/core/CQuenryApp.h"
#include "app/core/LanguagePacks.h"
#include "platform/mfc/core/MessageMap.h"
#include "platform/mfc/core/WindowMessageEntries.h"
#include "platform/mfc/dialogs/CDataExchange.h"
#include "platform/resources/ResourceIdentifiers.h"
#include "platform/window/InputFunctions.h"
#include "platform/window/MessageFunctions.h"
#include "settings/CachedGetters.h"
#include "studies/ApplicationFrames.h"
#include "studies/CQueueManager.h"
#include "studies/CWorkerThread.h"
#include "studies/StudyLoader.h"
#include "studies/Study_C.h"
#include "ui/controls/ControlColorQueries.h"
#include "ui/dialogs/PackTextFormat.h"

#include <algorithm>

namespace {

// The application's main window when it is the main frame; otherwise the main frame the
// application registered for study loading, which is the same window in the program.
IMainFrame* ApplicationMainFrame()
{
    if (CQuenryApp* application = CQuenryApp::Get())
        if (IMainFrame* main = application->GetMainFrame())
            return main;
    return ApplicationFrames::MainFrame();
}

// The studies of the request still to come: the loader's queue and the one it is on. The two are
// read one after the other while the loader goes on, so the study it takes from the queue in
// between, or one asked for again while it loads, is counted once.
std::int32_t CountQueuedStudies(CQueueManager& queue)
{
    const CQueueManager::StudyLoaderPtr loader = queue.GetCurrentLoader();
    if (!loader)
        return 0;
    const std::vector<CQueueManager::StudyPtr> queued = loader->GetQueuedStudies();
    const CQueueManager::StudyPtr current = loader->GetCurrentStudy();
    const bool currentApart = current && std::find(queued.begin(), queued.end(), current) == queued.end();
    const std::size_t count = queued.size() + (currentApart ? 1u : 0u);
    return static_cast<std::int32_t>(std::min<std::size_t>(count, INT32_MAX));
}

}

const CRuntimeClass CLoadStudyDlg::kRuntimeClass = RuntimeClassFor<CLoadStudyDlg, CFlatDialog>("CLoadStudyDlg");

const MessageMap* CLoadStudyDlg::GetThisMessageMap()
{
    static constexpr MessageMapEntry entries[] = {
        WindowMessageEntry<WM_TIMER, &CLoadStudyDlg::OnTimer>(),
        WindowMessageEntry<WM_DESTROY, &CLoadStudyDlg::OnDestroy>(),
        CommandEntry<kViewWhileLoadingId, &CLoadStudyDlg::OnViewWhileLoading>(),
    };
    static constexpr MessageMap map{&CFlatDialog::GetThisMessageMap, entries};
    return &map;
}

CLoadStudyDlg::CLoadStudyDlg(CWnd* parent) : CFlatDialog(kTemplateId, parent)
{
    m_frame = GetThreadFrameWnd();
    if (IMainFrame* main = ApplicationMainFrame())
        m_queue = &main->GetQueueManager();
    m_registration =
        StudyLoadProgress::Subscribe([this](const StudyLoadProgress& progress) { OnLoadProgress(progress); });
}

CLoadStudyDlg::~CLoadStudyDlg()
{
    StudyLoadProgress::Unsubscribe(m_registration);
    // A dialog never shown modally (or whose window went without WM_DESTROY) still waits for its
    // canceller, which uses the queue.
    WaitForCancelWorker();
}

void CLoadStudyDlg::DoDataExchange(CDataExchange* exchange)
{
    CFlatDialog::DoDataExchange(exchange);
    DDX_Control(exchange, kViewWhileLoadingId, m_viewButton);
    DDX_Control(exchange, IDCANCEL, m_cancelButton);
    DDX_Control(exchange, kMessageId, m_message);
    DDX_Control(exchange, kProgressId, m_progress);
}

bool CLoadStudyDlg::LoadStudies(const std::vector<STUDY>& studies, const std::vector<JobPtr>& jobs)
{
    const bool background = (::GetKeyState(VK_SHIFT) & 0x8000) != 0 || Settings::GetOpenStudiesInBackground();
    IMainFrame* main = ApplicationMainFrame();
    if (main == nullptr || m_queue == nullptr)
        return false;
    main->RefreshStudyPanels(true);
    main->RememberOpenSeries();
    if (!m_queue->LoadStudies(m_frame, studies, jobs, background))
        return false;
    // Counted outside the lock: the loader may be reporting, and so waiting for the lock, while
    // it holds its own.
    const std::int32_t count = CountQueuedStudies(*m_queue);
    {
        std::lock_guard guard(m_lock);
        m_studyCount = count;
        m_currentStudy = 1;
    }
    if (count != 0 && !background) {
        m_modalResult = DoModal();
        if (m_modalResult == IDOK)
            main->SetBackgroundLoading(false);
    }
    main->FinishStudyOpening(m_frame);
    return true;
}

void CLoadStudyDlg::OnLoadProgress(const StudyLoadProgress& progress)
{
    // The reporter holds the record's lock while it notifies, so the fields stay as they are
    // while they are copied.
    std::uint32_t start = 0;
    std::uint32_t end = 0;
    std::uint32_t position = 0;
    std::wstring text;
    progress.GetRange(start, end, position, text);
    {
        std::lock_guard guard(m_lock);
        m_state = progress.state;
        m_job = progress.job;
        m_rangeStart = start;
        m_rangeEnd = end;
        m_position = position;
        m_text = std::move(text);
        m_changed = true;
        if (progress.state != StudyLoadProgress::kLoaded)
            return;
        ++m_currentStudy;
    }
    // A finished study is shown, and the end of the whole request seen, at once rather than at
    // the next tick of the timer.
    if (const HWND window = m_tickWindow.load(); window != nullptr)
        ::PostMessageW(window, WM_TIMER, kTimerId, 0);
}

BOOL CLoadStudyDlg::OnInitDialog()
{
    SetDarkLook(IsDarkLook(this));
    CFlatDialog::OnInitDialog();
    m_cancelButton.EnableButton(true);
    m_retrievingText = LoadResourceStringPart(IDS_RETRIEVING_STUDY_X_X, -1);
    m_loadingText = LoadResourceStringPart(IDS_LOADING_STUDY_X_X, -1);
    m_megabytesText = LoadResourceStringPart(IDS_X_MB_RECEIVED, -1);
    m_cancellingText = LoadResourceStringPart(IDS_CANCELLING_PLS_WAIT, -1);
    {
        std::lock_guard guard(m_lock);
        m_changed = true;
    }
    SetTimer(kTimerId, kFirstTickPeriod, nullptr);
    m_tickWindow.store(GetSafeHwnd());
    m_viewButton.SetCheck(Settings::GetOpenStudiesInBackground() ? BST_CHECKED : BST_UNCHECKED);
    return TRUE;
}

void CLoadStudyDlg::OnTimer(UINT_PTR id)
{
    if (id != kTimerId) {
        Default();
        return;
    }
    Tick();
}

void CLoadStudyDlg::Tick()
{
    Default();
    bool changed = false;
    {
        std::lock_guard guard(m_lock);
        changed = m_changed;
        m_changed = false;
    }
    if (changed)
        Apply(BuildDisplay());

    const bool loading = m_queue != nullptr && m_queue->IsLoading();
    if (!loading && IsWindowEnabled()) {
        if (!m_cancelling) {
            PostEndModalLoop(IDOK);
            KillTimer(kTimerId);
            return;
        }
        if (m_cancelWorker && m_cancelWorker->done.load()) {
            WaitForCancelWorker();
            PostEndModalLoop(IDCANCEL);
            KillTimer(kTimerId);
            return;
        }
    }
    // Once every study of the request has finished, the loader is about to go idle: the dialog
    // looks again soon, so that it ends with the loading.
    bool finished = false;
    {
        std::lock_guard guard(m_lock);
        finished = m_currentStudy > m_studyCount;
    }
    KillTimer(kTimerId);
    SetTimer(kTimerId, finished ? kFirstTickPeriod : kTickPeriod, nullptr);
}

CLoadStudyDlg::Display CLoadStudyDlg::BuildDisplay()
{
    Display display;
    JobPtr job;
    std::int32_t currentStudy = 0;
    std::int32_t studyCount = 0;
    {
        std::lock_guard guard(m_lock);
        if (m_state == StudyLoadProgress::kWaitingForJob)
            job = m_job;
        else if (m_state == StudyLoadProgress::kLoading) {
            display.lower = m_rangeStart;
            display.upper = m_rangeEnd;
            display.position = m_position;
            display.text = m_text;
            display.show = true;
        }
        currentStudy = m_currentStudy;
        studyCount = m_studyCount;
    }
    // The job is read outside the dialog's lock: the reporting thread takes the job's locks
    // while it notifies.
    bool local = false;
    std::uint64_t bytes = 0;
    if (job) {
        {
            std::lock_guard jobGuard(job->lock);
            bytes = job->receivedBytes;
            local = job->source.GetIdentity() == zodcm::StudiesSource::kLocalStudiesIdentifier;
        }
        const std::int64_t expected = std::max<std::int32_t>(0, job->CountObjects(true, true, true));
        std::int64_t processed = std::max<std::int32_t>(0, job->CountObjects(false, true, true));
        if (job->CountObjects(true, false, false) > 0 && bytes > kMegabyteThreshold)
            ++processed;
        display.lower = 0;
        display.upper = static_cast<std::uint32_t>(expected);
        display.position = static_cast<std::uint32_t>(std::min(processed, expected));
        display.show = true;
    }
    if (m_cancelling) {
        display.text = m_cancellingText;
        display.lower = display.upper = display.position = 0;
        display.show = true;
    } else if (job) {
        display.text = FormatPackText(local ? m_loadingText : m_retrievingText, {currentStudy, studyCount});
        if (!local && bytes > kMegabyteThreshold) {
            // Rounded to the nearest megabyte, without the overflow of adding half a megabyte.
            const std::uint64_t megabytes = bytes / 1000000 + (bytes % 1000000 >= 500000 ? 1 : 0);
            display.text += L" (" + FormatPackText(m_megabytesText, {static_cast<std::int64_t>(megabytes)}) + L")";
        }
    }
    return display;
}

void CLoadStudyDlg::Apply(const Display& display)
{
    if (!display.show || m_progress.GetSafeHwnd() == nullptr)
        return;
    // The bar holds signed values; the counts are compared as the unsigned values they are.
    int lower = 0;
    int upper = 0;
    m_progress.GetRange(lower, upper);
    if (static_cast<std::uint32_t>(lower) != display.lower || static_cast<std::uint32_t>(upper) != display.upper)
        m_progress.SetRange32(static_cast<int>(display.lower), static_cast<int>(display.upper));
    if (static_cast<std::uint32_t>(m_progress.GetPos()) != display.position)
        m_progress.SetPos(static_cast<int>(display.position));
    std::wstring shown;
    m_message.GetWindowText(shown);
    if (shown != display.text)
        m_message.SetWindowText(display.text.c_str());
}

std::unique_ptr<CWorkerThread> CLoadStudyDlg::MakeCancelWorker()
{
    auto worker = std::make_unique<CWorkerThread>(nullptr, GetSafeHwnd());
    worker->deleteAfterWait = false;
    CQueueManager* queue = m_queue;
    // A worker whose thread could not be made is done again, so the dialog still ends once the
    // queue is idle.
    worker->Start(
        [queue]() -> std::intptr_t {
            if (queue != nullptr)
                queue->StopLoader();
            return 0;
        },
        nullptr, false);
    return worker;
}

void CLoadStudyDlg::OnCancel()
{
    if (!m_cancelling) {
        m_cancelWorker = MakeCancelWorker();
        m_cancelling = true;
        std::lock_guard guard(m_lock);
        m_changed = true;
    }
    m_cancelButton.EnableButton(false);
}

void CLoadStudyDlg::OnViewWhileLoading()
{
    if (m_queue != nullptr)
        m_queue->SetBackgroundMode(true);
    PostEndModalLoop(kViewWhileLoadingId);
}

void CLoadStudyDlg::WaitForCancelWorker()
{
    if (!m_cancelWorker)
        return;
    m_cancelWorker->WaitForEnd();
    m_cancelWorker.reset();
}

void CLoadStudyDlg::OnDestroy()
{
    m_tickWindow.store(nullptr);
    WaitForCancelWorker();
    KillTimer(kTimerId);
    Default();
}

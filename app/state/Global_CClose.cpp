// Closing studies: one or all, behind a wait window, with the loader suspended.
#include "app/state/Global_C.h"

#include "app/state/QueueManagerLoaderControl.h"

#include "platform/mfc/core/CWinApp.h"
#include "platform/resources/ResourceIdentifiers.h"
#include "platform/resources/StringTable.h"
#include "platform/window/MessageBox.h"
#include "studies/ApplicationFrames.h"
#include "studies/CProgressDlg.h"
#include "studies/CWorkerThread.h"
#include "studies/NotificationContext.h"
#include "studies/OnDemandLoad.h"
#include "studies/RetrievedLocations.h"
#include "studies/StudiesContainer_C.h"
#include "studies/StudiesSourceRegistry.h"
#include "studies/Study_C.h"

#include <exception>
#include <optional>

namespace {

// Lowers the nesting count of the wait-window runs however the run ends.
class NestingGuard {
public:
    // fetch_add answers the count from before the increase, so the first run sees 0 and is the
    // outer one, while a run started inside it sees 1 and is not.
    explicit NestingGuard(std::atomic<std::int32_t>& count) : m_count(count), m_outer(count.fetch_add(1) == 0) {}
    ~NestingGuard() { m_count.fetch_sub(1); }
    NestingGuard(const NestingGuard&) = delete;
    NestingGuard& operator=(const NestingGuard&) = delete;
    bool IsOuter() const { return m_outer; }

private:
    std::atomic<std::int32_t>& m_count;
    const bool m_outer;
};

// The study loader a close works with: the one set on the state, else the loader of the main
// frame's queue manager; none without either.
class LoaderInUse {
public:
    explicit LoaderInUse(state::StudyLoaderControl* set)
    {
        // With neither a set loader nor a main frame the pointer stays null, which is why every
        // user tests Get() first.
        if (set != nullptr)
            m_control = set;
        else if (IMainFrame* main = ApplicationFrames::MainFrame())
            m_control = &m_own.emplace(main->GetQueueManager());
    }
    // In the fallback case m_control points into this object's own m_own; a copy would keep
    // pointing into the source object.
    LoaderInUse(const LoaderInUse&) = delete;
    LoaderInUse& operator=(const LoaderInUse&) = delete;
    state::StudyLoaderControl* Get() const { return m_control; }

private:
    std::optional<state::QueueManagerLoaderControl> m_own;
    state::StudyLoaderControl* m_control = nullptr;
};

// Keeps the study loader from starting a further study while studies close.
class LoaderSuspension {
public:
    explicit LoaderSuspension(state::StudyLoaderControl* set) : m_loader(set)
    {
        if (m_loader.Get() != nullptr)
            m_loader.Get()->Suspend();
    }
    // The loader was chosen once, in the constructor, so Resume reaches the one that was suspended
    // even when SetStudyLoader has put in another meanwhile.
    ~LoaderSuspension()
    {
        if (m_loader.Get() != nullptr)
            m_loader.Get()->Resume();
    }
    LoaderSuspension(const LoaderSuspension&) = delete;
    LoaderSuspension& operator=(const LoaderSuspension&) = delete;
    // The suspended loader, null without one; it lives as long as the suspension.
    state::StudyLoaderControl* Get() const { return m_loader.Get(); }

private:
    LoaderInUse m_loader;
};

}

// The outermost run hands the work to a worker thread and keeps the calling thread in the dialog's
// modal loop until it is done. An exception from the work reaches the caller on either path.
void Global_C::RunWithWaitDialog(const std::wstring& text, IFrameWindow* frame, const std::function<void()>& work)
{
    NestingGuard nesting(m_nesting);
    if (!nesting.IsOuter()) {
        // Inside a running close: the body runs on that close's thread.
        work();
        return;
    }
    const HWND owner = frame != nullptr ? frame->GetSafeHwnd() : nullptr;
    std::exception_ptr failure;
    CWorkerThread worker(GetThreadNotificationContext(), owner);
    std::unique_ptr<CProgressDlg> dialog = CProgressDlg::Make(text, worker, false, owner);
    worker.progressWindow = dialog.get();
    worker.indeterminate.store(true);
    // A worker that cannot start is done at once, so the window closes; the work then has not
    // run, and runs here instead.
    bool ran = false;
    const bool started = worker.Start(
        [&] {
            ran = true;
            try {
                // The exception is carried over to the calling thread, which rethrows it once the
                // dialog is gone.
                work();
            } catch (...) {
                failure = std::current_exception();
            }
            return std::intptr_t{0};
        },
        {}, false);
    dialog->DoModal();
    worker.deleteAfterWait = false;
    // The worker's function refers to `ran`, `failure` and `work` by reference, so the thread must
    // have ended before they are read or go out of scope.
    worker.WaitForEnd();
    // The worker's plain pointer to the dialog is cleared before the dialog is destroyed.
    worker.progressWindow = nullptr;
    dialog.reset();
    if (!started && !ran)
        work();
    if (failure)
        std::rethrow_exception(failure);
}

bool Global_C::CollectStudiesToClose(const std::string& studyInstanceUid, std::vector<utility::intrusive_ptr<Study_C>>& studies)
{
    studies.clear();
    if (studyInstanceUid.empty()) {
        // The counted references copied from the snapshot keep the studies alive for the caller
        // even after they leave the container. With no study open the answer is still true, with
        // an empty list.
        const auto snapshot = m_openStudies->GetStudies();
        studies.assign(snapshot->begin(), snapshot->end());
        return true;
    }
    if (auto study = m_openStudies->FindStudy(studyInstanceUid)) {
        studies.push_back(std::move(study));
        return true;
    }
    return false;
}

bool Global_C::CloseAllStudies(IFrameWindow* frame, std::int32_t /*unused*/, bool keepImportState)
{
    // Taken before the dialog check and held to the end of the function, so the loader stays
    // suspended through the message box, the close and the clean-up of the import state.
    const LoaderSuspension suspension(m_loader.load());
    bool closed = true;
    IMainFrame* mainFrame = ApplicationFrames::MainFrame();
    if (mainFrame != nullptr && mainFrame->IsCorrelationDialogVisible()) {
        AfxMessageBox(IDS_PLS_CLOSE_CORREL_DLG, MB_OK | MB_ICONINFORMATION);
        closed = false;
    } else {
        if (mainFrame != nullptr)
            mainFrame->PrepareToCloseStudy(std::string());
        state::StudyLoaderControl* loader = suspension.Get();
        // A loader at work counts as busy even with no study open. When neither holds, the body
        // still runs, without a window, to stop the loader.
        const bool busy = !m_openStudies->GetStudies()->empty() || (loader != nullptr && loader->IsLoading());
        if (busy)
            RunWithWaitDialog(LoadStringText(IDS_CLOSING_STUDIES), frame, [this, loader] { CloseAllBody(loader); });
        else
            CloseAllBody(loader);
        OnDemandLoad::ReleaseAssociations();
        if (!keepImportState) {
            StudiesSourceRegistry::RemoveTransientSources();
            RetrievedLocations::Clear();
        }
    }
    return closed;
}

void Global_C::CloseAllBody(state::StudyLoaderControl* loader)
{
    if (loader != nullptr)
        loader->StopLoader();
    // The loop below walks this snapshot while each CloseStudy takes its study out of the
    // container. When it is empty, no event is raised and the point selection stays.
    const auto snapshot = m_openStudies->GetStudies();
    if (snapshot->empty())
        return;
    // The empty UID brackets the events of the single studies: with A and B open, subscribers get
    // before "", before A, after A, before B, after B, after "".
    BeforeCloseStudy.Emit(std::string());
    // Key objects and signatures are emptied here as a whole, because CloseStudyBody skips them
    // when partOfAll is true.
    if (m_keyObjects)
        m_keyObjects->Clear();
    if (m_signatures)
        m_signatures->Clear();
    if (m_measurements)
        m_measurements->ClearAll();
    if (m_registrations)
        m_registrations->Clear();
    if (m_cprPaths)
        m_cprPaths->Clear();
    for (const utility::intrusive_ptr<Study_C>& study : *snapshot) {
        const std::string uid = study->GetStudyInstanceUID();
        RemoveStructureObject(uid);
        RemoveCorrelationObject(uid);
        // Behind the wait window the nesting count is already 1, so this call opens no second
        // window and closes the study on the current thread.
        CloseStudy(nullptr, uid, true);
    }
    // Also takes out a study that was added after the snapshot.
    m_openStudies->RemoveAllStudies();
    ClearPointSelection();
    SetManualRegistrationActive(false);
    if (m_registrations)
        m_registrations->ResetManualParameters();
    AfterCloseStudy.Emit(std::string());
}

// Does not suspend the loader itself; CloseAllStudies and CloseStudyWithProgress hold the
// suspension around their calls.
void Global_C::CloseStudy(IFrameWindow* frame, const std::string& studyInstanceUid, bool partOfAll)
{
    if (!m_openStudies->FindStudy(studyInstanceUid))
        return;
    if (IMainFrame* mainFrame = ApplicationFrames::MainFrame())
        mainFrame->PrepareToCloseStudy(studyInstanceUid);
    RunWithWaitDialog(LoadStringText(IDS_CLOSING_STUDY), frame, [this, studyInstanceUid, partOfAll] {
        // Looked up again by UID, since the study may have been closed between the first check and
        // the start of this work.
        if (auto study = m_openStudies->FindStudy(studyInstanceUid)) {
            const LoaderInUse inUse(m_loader.load());
            if (state::StudyLoaderControl* loader = inUse.Get())
                loader->CancelStudy(study);
            CloseStudyBody(study, partOfAll);
        }
    });
}

void Global_C::CloseStudyBody(const utility::intrusive_ptr<Study_C>& found, bool partOfAll)
{
    // A study the loader was withdrawn from is closed by the loader too, on its owner frame's
    // thread, while the close that withdrew it goes on: one of them closes it, and the other then
    // finds it gone.
    const std::lock_guard closing(m_closeLock);
    // The loader may have let the study go meanwhile.
    const std::string uid = found->GetStudyInstanceUID();
    // `found` keeps the object alive but does not tell whether it is still open; only the
    // container does, and it is asked under the close lock.
    utility::intrusive_ptr<Study_C> study = m_openStudies->FindStudy(uid);
    if (!study)
        return;
    // The study's on-demand loading is withdrawn first and running tasks are waited for before the
    // members below drop what they hold of the study.
    OnDemandLoad::WithdrawStudy(*study);
    BeforeCloseStudy.Emit(uid);
    OnDemandLoad::WaitForRunningTasks();
    if (!partOfAll) {
        if (m_keyObjects)
            m_keyObjects->RemoveStudy(*study);
        if (m_signatures)
            m_signatures->RemoveStudy(*study);
    }
    if (m_measurements)
        m_measurements->ClearStudy(uid, true);
    if (m_registrations)
        m_registrations->RemoveStudy(uid);
    if (m_cprPaths)
        m_cprPaths->RemoveStudy(uid);
    study->GetStructures().Clear();
    RemoveCorrelationObject(uid);
    RemoveStructureObject(uid);
    if (m_sectionCache)
        m_sectionCache->RemoveStudy(uid);
    m_openStudies->RemoveStudy(study);
    // From here on only `uid` is used, which is a copy and does not depend on the study.
    study = nullptr;
    if (m_hangingProtocols)
        m_hangingProtocols->InvalidateApplicability();
    // Raised after the removal, so a subscriber that looks the study up no longer finds it as
    // open.
    AfterCloseStudy.Emit(uid);
    // Sent once per closed study: closing three together sends reason 5 three times, closing one
    // alone sends reason 4 once.
    Notify(kStudyContentChanged, partOfAll ? kStudyClosedWithAll : kStudyClosed);
}

void Global_C::CloseStudyWithProgress(IFrameWindow* frame, const std::string& studyInstanceUid)
{
    const LoaderSuspension suspension(m_loader.load());
    // For a study that is not open, what the import kept of it stays as well.
    if (m_openStudies->FindStudy(studyInstanceUid)) {
        CloseStudy(frame, studyInstanceUid, false);
        OnDemandLoad::ReleaseAssociations();
        // Runs after the close, so the container it is given no longer holds the closed study.
        StudiesSourceRegistry::PruneTransientSources(*m_openStudies);
        RetrievedLocations::RemoveStudy(studyInstanceUid);
    }
}

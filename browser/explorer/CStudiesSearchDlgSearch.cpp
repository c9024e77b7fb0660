// The search of the page: a worker thread fills a new studies list for the local store's source
// behind a modal wait dialog, whose Cancel stops the services softly and, when the search still
// runs three seconds later, cuts their connection.
#include "browser/explorer/CStudiesSearchDlg.h"

#include "app/core/LanguagePacks.h"
#include "dicom/StudiesList.h"
#include "dicom/StudiesSource.h"
#include "platform/resources/ResourceIdentifiers.h"
#include "platform/window/PaintFunctions.h"
#include "platform/window/WindowFunctions.h"
#include "studies/CWorkerThread.h"
#include "studies/StudiesSourceRegistry.h"
#include "ui/dialogs/CWaitDlg.h"

void CStudiesSearchDlg::Search(bool keepState)
{
    // A search command dispatched by the wait dialog's own loop would start a second worker
    // over the first one's list and lose the first thread: one search at a time.
    if (IsSearching())
        return;
    if (!keepState)
        m_services.ResetSearchState();
    m_query = StudyQuery{};

    auto* thread = new CWorkerThread(nullptr, GetSafeHwnd()); // deletes itself in WaitForEnd
    thread->indeterminate = true;
    m_searchThread = thread;
    CWaitDlg wait(true, true, LoadResourceStringPart(IDS_SEARCHING_STUDIES_, -1), *thread, this);
    m_waitDialog = &wait;

    m_services.CancelNetwork(false, false);
    if (m_cancelTimer != 0) {
        KillTimer(kCancelTimerId);
        m_cancelTimer = 0;
    }
    if (m_list.GetSafeHwnd() != nullptr)
        m_list.RemoveAllRows();

    // Suspended: the wait dialog resumes the worker when it shows, and closes when it is done.
    // A dialog that cannot be shown must not leave the suspended worker waiting for ever: the
    // search is cancelled, let go and waited for.
    thread->Start([this] { return SearchWork(); }, [this] { CancelSearch(); }, true);
    if (wait.DoModal() == -1) {
        thread->Cancel();
        thread->ResumeThread();
    }
    thread->WaitForEnd();
    m_searchThread = nullptr;
    m_waitDialog = nullptr;
    if (m_cancelTimer != 0) {
        KillTimer(kCancelTimerId);
        m_cancelTimer = 0;
    }
    m_dicomdirChoice.clear();

    ReloadList();
    if (m_list.GetSafeHwnd() != nullptr) {
        m_list.ForgetPosition();
        m_list.InvalidateRect(nullptr, TRUE);
        m_list.SetFocus();
    }
    Refresh();
}

std::intptr_t CStudiesSearchDlg::SearchWork()
{
    const zodcm::StudiesSourceKey local(zodcm::StudiesSourceKey::kLocalStudies);
    zodcm::StudiesSource source;
    StudiesSourceRegistry::FindSource(m_sourceKey, source, false);
    StudiesSourceRegistry::SetStudiesList(local, nullptr);
    const utility::intrusive_ptr<DicomServices::StudiesList> found(new DicomServices::StudiesList());
    // Only the local store lists studies; any other source leaves the list empty, and a
    // cancelled search leaves what it had put in. Either way the list is published.
    m_services.SearchLocalStudies(source, found, m_query);
    StudiesSourceRegistry::SetStudiesList(local, found);
    return 0;
}

void CStudiesSearchDlg::CancelSearch()
{
    m_services.CancelNetwork(true, false);
    m_cancelTimer = SetTimer(kCancelTimerId, kCancelTimerPeriod, nullptr);
}

void CStudiesSearchDlg::OnTimer(UINT_PTR id)
{
    if (id != kCancelTimerId)
        return;
    KillTimer(kCancelTimerId);
    m_cancelTimer = 0;
    m_services.CancelNetwork(true, true);
}

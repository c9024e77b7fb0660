// The load-progress reports of the study loading thread, kept between two timer ticks and turned
// into progress rows, waiting states and refreshes of the blocks on the interface thread.
#include "thumbnails/windows/CThumbnailPaletteWnd.h"

#include "app/state/Global_C.h"
#include "platform/base/SystemInfo.h"
#include "platform/mfc/bars/CMFCPopupMenu.h"
#include "platform/mfc/core/CClientDC.h"
#include "platform/mfc/core/CDC.h"
#include "studies/CJob.h"
#include "studies/CQueueManager.h"
#include "studies/StudiesContainer_C.h"
#include "studies/StudyLoadProgress.h"
#include "thumbnails/model/CThmbStudyInfo.h"
#include "ui/dialogs/animate/Animation.h"
#include "ui/dialogs/animate/Bitmap.h"

namespace {

using StudyPtr = CThumbnailPaletteWnd::StudyPtr;

// The open study a report is about: its own, else the open study of its job's study UID.
StudyPtr StudyOfReport(const StudyPtr& study, const utility::intrusive_ptr<CJob>& job)
{
    if (study != nullptr || job == nullptr)
        return study;
    const std::string uid = job->GetStudyUID();
    return uid.empty() ? nullptr : Global_C::Instance().GetOpenStudies().FindStudy(uid);
}

// The loading states after which a study's later reports wait for the next tick.
bool EndsTracking(std::int32_t state)
{
    return state == StudyLoadProgress::kJobCompleted || state == StudyLoadProgress::kLoaded ||
           state == StudyLoadProgress::kCancelled;
}

}

void CThumbnailPaletteWnd::OnStudyLoadProgress(const StudyLoadProgress& report)
{
    std::lock_guard guard(m_progressLock);
    const StudyPtr study = StudyOfReport(report.study, report.job);
    if (study == nullptr)
        return;
    if (report.state == StudyLoadProgress::kLoaded) {
        m_loadProgress.erase(study);
        m_loadedStudies.insert(study);
        return;
    }
    LoadProgressRecord& entry = m_loadProgress[study];
    if (entry.study != nullptr && EndsTracking(entry.state))
        return;
    entry.state = report.state;
    entry.study = study;
    entry.job = report.job;
    report.GetRange(entry.rangeStart, entry.rangeEnd, entry.position, entry.text);
}

void CThumbnailPaletteWnd::ProcessLoadProgress()
{
    std::map<StudyPtr, LoadProgressRecord> progress;
    std::set<StudyPtr> loaded;
    {
        std::lock_guard guard(m_progressLock);
        progress.swap(m_loadProgress);
        loaded.swap(m_loadedStudies);
    }
    const bool shown = m_queueManager != nullptr && m_queueManager->IsProgressShown();
    m_showLoadProgress = shown;

    // Refreshing a study may make blocks, so the walks go over copies of the list.
    for (CThmbStudyInfo* block : BlockList(m_blocks)) {
        const auto [rowChanged, recounted] = block->CheckLoadingCounts(false);
        if (rowChanged)
            InvalidateFrom(0);
        if (recounted)
            UpdateStudy(block->m_study);
        if (shown != block->m_showLoadProgress) {
            block->SetProgressFlag(shown);
            InvalidateFrom(0);
        }
    }

    for (const StudyPtr& study : loaded) {
        if (CThmbStudyInfo* block = FindBlock(study); block != nullptr && block->m_loading) {
            block->SetWaiting(false);
            if (shown)
                InvalidateFrom(0);
        }
        UpdateStudy(study);
        RemovePendingUpdates(study->GetStudyInstanceUID(), 0);
    }

    for (const auto& [study, record] : progress) {
        const std::string uid = study->GetStudyInstanceUID();
        if (record.state == StudyLoadProgress::kJobCompleted || record.state == StudyLoadProgress::kCancelled) {
            // A study that never became ready has nothing to show.
            if (!study->IsLoadedFromStore())
                RemoveStudy(uid);
            RemovePendingUpdates(uid, 0);
            continue;
        }
        CThmbStudyInfo* block = FindBlock(study);
        if (block == nullptr) {
            UpdateStudy(study);
            RemovePendingUpdates(uid, 0);
            continue;
        }
        if (!block->m_loading) {
            block->SetWaiting(true);
            if (shown)
                InvalidateFrom(0);
        }
        // The row repaints at once rather than through a paint of the whole palette.
        if (block->UpdateProgress(record.job) && !m_layoutStale && m_hWnd != nullptr) {
            CClientDC dc(this);
            block->DrawProgressRow(dc, m_headerFont.get(), block->GetProgressRowInPalette(false));
        }
    }

    constexpr std::uint32_t kRefreshPeriod = 2000;
    const std::uint32_t now = m_ticks ? m_ticks() : GetTickCount();
    if (now - m_lastProgressTick > kRefreshPeriod) {
        m_lastProgressTick = now;
        for (CThmbStudyInfo* block : BlockList(m_blocks)) {
            if (block->m_loading && block->m_showLoadProgress && block->StudyTransferChanged()) {
                const StudyPtr study = block->m_study;
                UpdateStudy(study);
                if (study != nullptr)
                    RemovePendingUpdates(study->GetStudyInstanceUID(), 0);
            }
        }
    }

    if (m_layoutStale && m_hWnd != nullptr)
        Invalidate(TRUE);
}

void CThumbnailPaletteWnd::OnSignatureVerificationDone()
{
    CMFCPopupMenu* menu = CMFCPopupMenu::GetActiveMenu();
    if (menu != nullptr && menu->m_hWnd != nullptr)
        menu->Invalidate();
    if (m_signatureWaitDone != nullptr && *m_signatureWaitDone) {
        if (m_signatureWaitAnimation != nullptr && m_signatureWaitClient != nullptr)
            m_signatureWaitAnimation->RemoveClient(*m_signatureWaitClient);
        m_signatureWaitClient = nullptr;
        m_signatureWaitDone = nullptr;
        // The palette opens the menu again with the finished signatures.
        if (menu != nullptr && menu->m_hWnd != nullptr)
            menu->CloseMenu();
    }
    ProcessLoadProgress();
}

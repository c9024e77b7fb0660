// The palette following the open studies (blocks made, refreshed and removed) and the refreshes
// other parts of the viewer ask for when measurements, a series or a signature change.
#include "thumbnails/windows/CThumbnailPaletteWnd.h"

#include "app/state/Global_C.h"
#include "frames/main/CMainFrame.h"
#include "objectmodel/SeriesBase_C.h"
#include "platform/mfc/controls/CToolTipCtrl.h"
#include "studies/StudiesContainer_C.h"
#include "studies/StudiesList.h"
#include "thumbnails/model/CThmbStudyInfo.h"
#include "thumbnails/model/CThumbGridInfo.h"

#include <algorithm>

// Existing blocks take their current series first; the full list of open studies then goes to
// SyncBlocks.
void CThumbnailPaletteWnd::UpdateStudies(bool reveal)
{
    for (CThmbStudyInfo* block : m_blocks)
        if (block->m_study != nullptr)
            block->SyncWithSeries(block->m_study->GetSeriesDict().GetSortedSeriesList(true));
    // The sync lays the blocks out and repaints the palette itself.
    SyncBlocks(Global_C::Instance().GetOpenStudies().GetStudies(), reveal);
}

// May make blocks, so a caller looping over m_blocks must walk a copy, as ProcessLoadProgress
// does.
void CThumbnailPaletteWnd::UpdateStudy(const StudyPtr& study)
{
    if (study == nullptr)
        return;
    // A late report for a study that has since been closed ends here and cannot bring its block
    // back.
    const StudyPtr open = Global_C::Instance().GetOpenStudies().FindStudy(study->GetStudyInstanceUID());
    if (open == nullptr)
        return;
    if (CThmbStudyInfo* block = FindBlock(study))
        block->SyncWithSeries(study->GetSeriesDict().GetSortedSeriesList(true));
    SyncBlocks(utility::intrusive_ptr<StudiesList::_Container>(new StudiesList::_Container({study})), false);
}

// An empty UID removes every block. The result is true even when no block has the given UID.
bool CThumbnailPaletteWnd::RemoveStudy(const std::string& studyInstanceUid)
{
    if (!studyInstanceUid.empty()) {
        const auto found = std::find_if(m_blocks.begin(), m_blocks.end(), [&](const CThmbStudyInfo* block) {
            return block->m_study != nullptr && block->m_study->GetStudyInstanceUID() == studyInstanceUid;
        });
        if (found != m_blocks.end()) {
            // The pointer is copied because erase invalidates the iterator. The displayed series
            // is compared and the block unplanned while the block still exists, and it leaves
            // m_blocks before it is destroyed.
            CThmbStudyInfo* block = *found;
            if (m_displayedSeries != nullptr && m_displayedSeries->GetKind() != 0 &&
                m_displayedSeries->GetObject() == block->m_study)
                m_displayedSeries = nullptr;
            UnplanBlock(block);
            m_blocks.erase(found);
            block->DestroyBlock();
            // The one block left has the palette to itself.
            if (m_blocks.size() == 1)
                m_blocks.front()->Expand();
        }
    } else {
        // Planned loading stops before the blocks go.
        StopPlannedLoading();
        BlockList blocks;
        // Swapping first leaves m_blocks empty while the blocks are destroyed, so code reached
        // from DestroyBlock finds none of them in the list.
        blocks.swap(m_blocks);
        for (CThmbStudyInfo* block : blocks)
            block->DestroyBlock();
        m_displayedSeries = nullptr;
    }
    if (m_blocks.empty() && m_tooltipCtrl != nullptr && m_tooltipCtrl->m_hWnd != nullptr)
        m_tooltipCtrl->Activate(FALSE);
    ClearCollapsedList();
    InvalidateFrom(0);
    if (m_hWnd != nullptr)
        Invalidate(TRUE);
    return true;
}

void CThumbnailPaletteWnd::RedrawAllBlocks()
{
    for (CThmbStudyInfo* block : m_blocks)
        block->RedrawAll();
}

void CThumbnailPaletteWnd::OnMeasurementsChanged(UINT_PTR, UINT_PTR)
{
    for (CThmbStudyInfo* block : m_blocks) {
        // A block whose last annotation was deleted would show nothing under this filter, so the
        // filter goes off before the grid items are rebuilt.
        if (block->IsAnnotationsFilterOn() && !block->HasAnnotations())
            block->SetAnnotationsFilter(false);
        block->RebuildGridItems(nullptr);
        block->RedrawAll();
    }
    InvalidateFrom(0);
    if (m_hWnd != nullptr)
        Invalidate(TRUE);
}

// Redraws the first block that shows the series' study and stops there.
void CThumbnailPaletteWnd::RedrawSeries(const SeriesPtr& series)
{
    if (series == nullptr)
        return;
    const utility::intrusive_ptr<odm::IStudy> study = series->GetStudy();
    for (CThmbStudyInfo* block : m_blocks) {
        // The cast brings both sides to the same interface type, so the comparison is of object
        // identity, not of UIDs.
        if (study == nullptr || static_cast<odm::IStudy*>(block->m_study.get()) != study.get())
            continue;
        // In tabbed mode a series behind another tab is not on view, so its block is skipped. A
        // block with no current grid is still redrawn.
        if (block->GetSeriesDisplayMode() == CThmbStudyInfo::kTabbedMode) {
            const RecordPtr current = block->m_tabs.GetCurrentGrid();
            if (current != nullptr && current->GetSeries() != series)
                continue;
        }
        block->RedrawAll();
        return;
    }
}

// Queues the same signature again for the blocks filtered by it, so that the next
// ApplyPendingUpdates sets the filter anew from the changed signature.
void CThumbnailPaletteWnd::OnSignatureChanged(const SignaturePtr& signature)
{
    if (dynamic_cast<CMainFrame*>(CGenericFrameWnd::GetThreadMainWnd()) == nullptr)
        return;
    for (CThmbStudyInfo* block : m_blocks) {
        // Without the null test, a null signature would match every block that has no filter.
        if (signature == nullptr || block->m_signatureFilter != signature || block->m_study == nullptr)
            continue;
        const std::string uid = block->m_study->GetStudyInstanceUID();
        // Clearing kind 1 first leaves one filter change per study; a waiting series sync stays
        // queued.
        RemovePendingUpdates(uid, 1);
        AddPendingUpdate(PendingBlockUpdate{1, uid, signature});
    }
}

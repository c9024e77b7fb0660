// The palette's study blocks: found, made and kept in study order, brought in line with the open
// studies, and the operations over all of them.
#include "thumbnails/windows/CThumbnailPaletteWnd.h"

#include "app/state/Global_C.h"
#include "frames/generic/CGenericFrameWnd.h"
#include "frames/main/CMainFrame.h"
#include "objectmodel/VirtualSlice.h"
#include "settings/ThumbnailPaneSettings.h"
#include "studies/ApplicationFrames.h"
#include "studies/StudiesContainer_C.h"
#include "studies/StudiesList.h"
#include "thumbnails/model/CThmbStudyInfo.h"
#include "thumbnails/model/CThumbGridInfo.h"
#include "thumbnails/model/LessStudyBlocks.h"
#include "thumbnails/windows/CThumbGrid.h"

#include <algorithm>
#include <map>
#include <vector>

namespace {

// The grid a block shows first when it is revealed; null: the block is only expanded.
using RevealMap = std::map<utility::intrusive_ptr<Study_C>, CThmbStudyInfo::GridPtr>;

// Keeps the grid of `candidate` for the study when it comes first in the grid order.
void KeepFirstInGridOrder(RevealMap& reveal, const utility::intrusive_ptr<Study_C>& study,
                          const CThmbStudyInfo::GridPtr& candidate)
{
    // emplace leaves an existing entry alone, so the first grid offered for a study is stored
    // without any comparison.
    const auto [entry, inserted] = reveal.emplace(study, candidate);
    if (inserted)
        return;
    const CThmbStudyInfo::GridPtr& kept = entry->second;
    // An entry that is null or has no grid info gives way to the candidate. Otherwise the
    // candidate must have info and sort strictly earlier, so on a tie the grid found first stays.
    // The candidate itself must not be null, since it is dereferenced here.
    if (kept == nullptr || kept->GetGridInfo() == nullptr ||
        (candidate->GetGridInfo() != nullptr && CThumbGridInfo::Less(*candidate->GetGridInfo(), *kept->GetGridInfo())))
        entry->second = candidate;
}

}

CThmbStudyInfo* CThumbnailPaletteWnd::FindBlock(const StudyPtr& study) const
{
    const auto found = std::find_if(m_blocks.begin(), m_blocks.end(),
                                    [&](const CThmbStudyInfo* block) { return block->m_study == study; });
    return found != m_blocks.end() ? *found : nullptr;
}

// Keeps one block per study: an existing block is returned as it is, without its settings being
// applied again. A new one is fully configured before it enters m_blocks. Null means that creation
// failed and the list is unchanged.
CThmbStudyInfo* CThumbnailPaletteWnd::GetOrCreateBlock(const StudyPtr& study)
{
    if (CThmbStudyInfo* existing = FindBlock(study))
        return existing;
    CThmbStudyInfo* block = CThmbStudyInfo::CreateBlock(study, this, m_tooltipCtrl);
    if (block == nullptr)
        return nullptr;
    block->SetProgressFlag(m_showLoadProgress);
    block->SetWaiting(study != nullptr && study->IsLoading());
    block->SetImageMode(Settings::GetThumbnailsImageMode());
    block->SetDisplayMode(Settings::GetThumbnailsMode());
    InsertBlockSorted(block);
    UpdateScrollBarVisibility();
    return block;
}

// Places the block before the first one it sorts ahead of, or at the end if there is none. Blocks
// that compare equal therefore stay in order of arrival. This relies on m_blocks being sorted
// already and does not check for duplicates.
void CThumbnailPaletteWnd::InsertBlockSorted(CThmbStudyInfo* block)
{
    const auto place = std::find_if(m_blocks.begin(), m_blocks.end(), [&](const CThmbStudyInfo* placed) {
        return thumbnails::LessStudyBlocks(block, placed);
    });
    m_blocks.insert(place, block);
}

// Works in two passes: the first creates or updates the block of each study and notes in toExpand
// what is to be opened, the second expands those blocks. With reveal set, a noted grid is also
// brought to the front; without it, blocks are only expanded. Blocks whose study is not in the
// container are left in place.
void CThumbnailPaletteWnd::SyncBlocks(const utility::intrusive_ptr<StudiesList::_Container>& studies, bool reveal)
{
    if (reveal)
        m_anchorStudy = nullptr;
    RevealMap toExpand;
    const bool printFrame = m_frame != nullptr && m_frame->GetFrameKind() == frames::kDicomPrintFrameKind;
    const std::vector<StudyPtr> none;
    // A null container is treated as an empty one, so the layout and scroll range below are still
    // refreshed.
    for (const StudyPtr& study : studies != nullptr ? studies->GetStudies() : none) {
        if (study == nullptr)
            continue;
        // Must be read before GetOrCreateBlock, after which a block would be found for new studies
        // too.
        const bool existed = FindBlock(study) != nullptr;
        CThmbStudyInfo* block = GetOrCreateBlock(study);
        if (block == nullptr)
            continue;
        block->m_reportsCount = study->GetReports().GetMammoCADReportCount();
        // A new block for a study not loaded from the store is only expanded here. Its grids are
        // built by a later call, which finds the block existing and goes on past this point.
        if (!existed && !study->IsLoadedFromStore()) {
            toExpand.emplace(study, nullptr);
            continue;
        }

        // Taken before the grids are updated, so that the code below can tell a tab strip that
        // started out without tabs and select its first one.
        const int tabCount = block->m_tabs.m_hWnd != nullptr ? block->m_tabs.GetItemCount() : 0;
        // Also measured before the update. A collapsed block that had nothing to show opens when
        // its first content arrives, while one collapsed with content in it stays closed.
        const bool empty = block->m_reportsCount == 0 && block->CountShownImages() == 0 && !block->HasWaveformGrid();
        for (const CThmbStudyInfo::SeriesPtr& series : study->GetSeriesDict().GetSortedSeriesList(true)) {
            const CThmbStudyInfo::GridPtr grid = block->UpdateSeriesGrid(series);
            if (grid == nullptr || !(block->m_expanded || empty))
                continue;
            if (reveal)
                KeepFirstInGridOrder(toExpand, study, grid);
            else
                toExpand.emplace(study, nullptr);
        }
        (void)block->CheckLoadingCounts(true);

        // The print composer lays out images only: it gets no waveform or key-object grids.
        const CThmbStudyInfo::GridPtr waveforms = printFrame ? nullptr : block->UpdateWaveformsGrid();
        const CThmbStudyInfo::GridPtr keyObjects = printFrame ? nullptr : block->UpdateKeyObjectGrids();
        // Waveforms take precedence over key objects when both exist.
        const CThmbStudyInfo::GridPtr candidate = waveforms != nullptr ? waveforms : keyObjects;
        if (tabCount == 0 && block->m_tabs.m_hWnd != nullptr)
            block->m_tabs.SendMessage(TCM_SETCURSEL, 0);
        // With reveal set, the key-object setting decides. If it is on, assignment replaces a
        // series grid noted above; if it is off, emplace keeps that grid. So with series grid A,
        // waveforms W and key objects K the result is K or A, and W is used only when no series
        // grid was noted.
        if ((block->m_expanded || empty) && candidate != nullptr) {
            if (!reveal)
                toExpand.emplace(study, nullptr);
            else if (keyObjects != nullptr && Settings::GetThumbnailsKOTabFirst())
                toExpand[study] = keyObjects;
            else
                toExpand.emplace(study, candidate);
        }
        if (block->m_signatureFilter != nullptr)
            block->SetSignatureFilter(block->m_signatureFilter);
        // A new block is opened even if no grid was found for it. emplace does not disturb a grid
        // already chosen.
        if (!existed)
            toExpand.emplace(study, nullptr);
    }

    for (const auto& [study, grid] : toExpand) {
        CThmbStudyInfo* block = FindBlock(study);
        if (block == nullptr)
            continue;
        block->Expand();
        if (grid != nullptr)
            block->ShowGrid(grid);
    }
    // The blocks just expanded make the remembered collapse list out of date, so a later double
    // click must not restore from it.
    ClearCollapsedList();
    RecalcLayout();
    UpdateScrollRange();
    if (m_hWnd != nullptr)
        Invalidate(TRUE);
}

// Collapses the expanded blocks and remembers them. The given block is remembered even if it was
// already collapsed: with A and C expanded and B collapsed, passing B records A, B and C, while
// passing null records A and C. With fewer than two blocks nothing happens and the old list stays.
void CThumbnailPaletteWnd::CollapseBlocks(CThmbStudyInfo* block)
{
    if (m_blocks.size() < 2)
        return;
    // Only the list goes: the double click that collapses everything keeps the block it was
    // made on as the last clicked one, so that the next double click there restores the list.
    m_collapsedBlocks.clear();
    for (CThmbStudyInfo* candidate : m_blocks) {
        if (!candidate->m_expanded && candidate != block)
            continue;
        candidate->SetExpanded(false);
        m_collapsedBlocks.push_back(candidate);
    }
    InvalidateFrom(0);
    if (m_hWnd != nullptr)
        Invalidate();
}

// Forgets the last clicked block as well as the list, which is why CollapseBlocks clears the list
// directly instead of calling this.
void CThumbnailPaletteWnd::ClearCollapsedList()
{
    m_collapsedBlocks.clear();
    m_lastClickedBlock = nullptr;
}

void CThumbnailPaletteWnd::ExpandAll()
{
    if (m_blocks.size() < 2)
        return;
    for (CThmbStudyInfo* block : m_blocks) {
        if (block->m_expanded)
            continue;
        block->SetExpanded(true);
        // Blocks leave the list as they open, so it does not go on naming a block that is already
        // expanded.
        m_collapsedBlocks.remove(block);
    }
    InvalidateFrom(0);
    if (m_hWnd != nullptr)
        Invalidate();
}

void CThumbnailPaletteWnd::ToggleExpandAll()
{
    // Collapsed blocks without grids do not count, as opening them would show nothing more. With A
    // expanded and B collapsed but empty, the toggle collapses; if B has two grids, it expands.
    const bool collapsedWithGrids = std::any_of(m_blocks.begin(), m_blocks.end(), [](const CThmbStudyInfo* block) {
        return !block->m_expanded && block->CountShownGrids() > 0;
    });
    if (collapsedWithGrids)
        ExpandAll();
    else
        CollapseBlocks(nullptr);
}

// Collapsed blocks are skipped, so their selection survives even DeselectAll. The counts and
// GetSelectedItems below skip them in the same way, which keeps the selection commands and their
// results in step.
void CThumbnailPaletteWnd::ApplySelectionToExpanded(bool invert, bool select)
{
    for (CThmbStudyInfo* block : m_blocks)
        if (block->m_expanded)
            block->ApplySelection(invert, select, nullptr);
}

void CThumbnailPaletteWnd::SelectAll()
{
    ApplySelectionToExpanded(false, true);
}

void CThumbnailPaletteWnd::InvertSelection()
{
    ApplySelectionToExpanded(true, true);
}

void CThumbnailPaletteWnd::DeselectAll()
{
    ApplySelectionToExpanded(false, false);
}

std::uint32_t CThumbnailPaletteWnd::CountShownImages() const
{
    std::uint32_t count = 0;
    for (const CThmbStudyInfo* block : m_blocks)
        if (block->m_expanded)
            count += block->CountShownImages();
    return count;
}

std::uint32_t CThumbnailPaletteWnd::CountSelectedItems() const
{
    std::uint32_t count = 0;
    for (const CThmbStudyInfo* block : m_blocks)
        if (block->m_expanded)
            count += block->CountSelectedItems();
    return count;
}

// Gathers the selected slices in block order. If nothing is selected in an expanded block the
// result is nullopt, not an empty list, so callers must test it before use. If A has three slices
// selected, B none and C two, only A and C are joined.
std::optional<SplicedList<odm::VirtualSlice>> CThumbnailPaletteWnd::GetSelectedItems() const
{
    std::vector<SplicedList<odm::VirtualSlice>> selections;
    for (const CThmbStudyInfo* block : m_blocks) {
        if (!block->m_expanded)
            continue;
        std::optional<SplicedList<odm::VirtualSlice>> slices = block->GetSelectedSlices();
        if (slices.has_value() && !slices->empty())
            selections.push_back(std::move(*slices));
    }
    if (selections.empty())
        return std::nullopt;
    // A single selection goes out as the block's own container, not wrapped in a join of one.
    if (selections.size() == 1)
        return std::move(selections.front());
    return SplicedList<odm::VirtualSlice>::Join(selections);
}

void CThumbnailPaletteWnd::CloseStudy(const std::string& studyInstanceUid)
{
    Global_C& state = Global_C::Instance();
    const StudyPtr open = state.GetOpenStudies().FindStudy(studyInstanceUid);
    if (open != nullptr)
        if (CThmbStudyInfo* block = FindBlock(open))
            UnplanBlock(block);
    // The correlation dialog belongs to the application's main frame, whichever frame holds this
    // palette: a print composer's palette must not close a study under it either.
    if (auto* mainFrame = dynamic_cast<CMainFrame*>(ApplicationFrames::MainFrame());
        mainFrame != nullptr && mainFrame->WarnIfCorrelationDialogOpen())
        return;
    // A UID that matches no open study ends here, with nothing closed.
    if (open == nullptr)
        return;
    // The palette's own frame is passed on, although the dialog check above asks the application's
    // main frame.
    state.CloseStudyWithProgress(m_frame, studyInstanceUid);
}

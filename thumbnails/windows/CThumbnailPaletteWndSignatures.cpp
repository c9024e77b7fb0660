// The block updates that signature and key-object events leave for the frame's idle pass, and
// their application.
#include "thumbnails/windows/CThumbnailPaletteWnd.h"

#include "frames/generic/CGenericFrameWnd.h"
#include "frames/main/CMainFrame.h"
#include "presentation/keyobjects/KeyObjectSelection.h"
#include "studies/StudiesList.h"
#include "studies/Study_C.h"
#include "thumbnails/model/CThmbStudyInfo.h"

#include <algorithm>
#include <limits>
#include <mutex>
#include <set>
#include <vector>

namespace {

// The signature events come from the main frame's signature pane and container; other frames
// (a print composer, say) have neither and leave the blocks alone.
bool UnderMainFrame()
{
    // A missing main window gives false as well, since dynamic_cast of a null pointer is null.
    return dynamic_cast<CMainFrame*>(CGenericFrameWnd::GetThreadMainWnd()) != nullptr;
}

std::string StudyUidOf(const CThmbStudyInfo& block)
{
    return block.m_study != nullptr ? block.m_study->GetStudyInstanceUID() : std::string();
}

// A null signature gives an empty UID, which OnSignatureFilter tests for separately and never
// queues a filter under.
std::string SignatureStudyUid(const CThumbnailPaletteWnd::SignaturePtr& signature)
{
    return signature != nullptr ? sig::GetSignatureIndex().GetSignatureStudyUid(*signature) : std::string();
}

}

// Orders by study UID, then kind, then signature, so all entries of one study lie side by side.
// RemovePendingUpdates and ApplyPendingUpdates rely on this: they seek the study's first entry and
// walk until the UID changes.
bool operator<(const CThumbnailPaletteWnd::PendingBlockUpdate& a, const CThumbnailPaletteWnd::PendingBlockUpdate& b)
{
    // std::string compares as unsigned bytes, a prefix before the longer string.
    if (const int byUid = a.studyInstanceUid.compare(b.studyInstanceUid); byUid != 0)
        return byUid < 0;
    if (a.kind != b.kind)
        return a.kind < b.kind;
    // std::less gives a total order even for pointers to unrelated objects, which the built-in
    // comparison does not promise.
    return std::less<const sig::Signature*>()(a.signature.get(), b.signature.get());
}

// Kind 0 drops all the study's entries. Otherwise the walk ends at the first entry of another
// kind; kind 1 sorts ahead of kind 2, so removing 1 leaves a waiting 2 in place.
void CThumbnailPaletteWnd::RemovePendingUpdates(const std::string& studyInstanceUid, std::int32_t kind)
{
    // The smallest kind with a null signature is a probe that sorts ahead of the study's queued
    // entries, so lower_bound lands on the first of them.
    auto entry = m_pendingUpdates.lower_bound(
        PendingBlockUpdate{std::numeric_limits<std::int32_t>::min(), studyInstanceUid, nullptr});
    while (entry != m_pendingUpdates.end() && entry->studyInstanceUid == studyInstanceUid &&
           (kind == 0 || entry->kind == kind))
        entry = m_pendingUpdates.erase(entry);
}

void CThumbnailPaletteWnd::AddPendingUpdate(const PendingBlockUpdate& update)
{
    m_pendingUpdates.insert(update);
}

// Filter changes (kind 1) and series syncs (kind 2) are applied block by block. For a study with
// both, the filter is set before the series are synced, because 1 sorts before 2. The walk holds
// iterators into the queue, so nothing called inside it may add or remove entries.
void CThumbnailPaletteWnd::ApplyPendingUpdates()
{
    if (m_pendingUpdates.empty())
        return;
    std::vector<StudyPtr> refreshed;
    for (CThmbStudyInfo* block : m_blocks) {
        if (block->m_study == nullptr)
            continue;
        const std::string uid = StudyUidOf(*block);
        for (auto entry = m_pendingUpdates.lower_bound(
                 PendingBlockUpdate{std::numeric_limits<std::int32_t>::min(), uid, nullptr});
             entry != m_pendingUpdates.end() && entry->studyInstanceUid == uid; ++entry) {
            if (entry->kind == 1) {
                ApplyBlockSignatureFilter(*block, entry->signature);
            } else if (entry->kind == 2) {
                SyncBlockWithSeries(*block, block->m_study->GetSeriesDict().GetSortedSeriesList(true));
                // Two blocks may share a study, or one study may be reached twice; it goes into
                // the list for SyncBlocks once.
                if (std::find(refreshed.begin(), refreshed.end(), block->m_study) == refreshed.end())
                    refreshed.push_back(block->m_study);
            }
        }
    }
    // This also discards entries whose study has no block. SyncBlocks comes after the walk because
    // it may make blocks, which would upset the loop over m_blocks.
    m_pendingUpdates.clear();
    if (!refreshed.empty())
        SyncBlocks(utility::intrusive_ptr<StudiesList::_Container>(new StudiesList::_Container(std::move(refreshed))),
                   true);
    InvalidateFrom(0);
    if (m_hWnd != nullptr)
        Invalidate();
}

// Moves the filter to the signature's own study. If block A is filtered and the new signature
// belongs to B's study, A gets a null update and B gets the signature; blocks that neither match
// nor have a filter get nothing. A null signature clears the filtered blocks.
void CThumbnailPaletteWnd::OnSignatureFilter(const SignaturePtr& signature, bool applyNow)
{
    if (!UnderMainFrame())
        return;
    const std::string signedStudy = SignatureStudyUid(signature);
    for (CThmbStudyInfo* block : m_blocks) {
        if (block->m_study == nullptr)
            continue;
        const std::string uid = StudyUidOf(*block);
        // An older filter change must go first: two for one study would be applied in pointer
        // order, not in the order they arrived.
        RemovePendingUpdates(uid, 1);
        if (signature != nullptr && uid == signedStudy)
            AddPendingUpdate(PendingBlockUpdate{1, uid, signature});
        else if (block->m_signatureFilter != nullptr)
            AddPendingUpdate(PendingBlockUpdate{1, uid, nullptr});
    }
    // This applies the whole queue, waiting series syncs included, not just the filter changes
    // added here.
    if (applyNow)
        ApplyPendingUpdates();
}

// Unlike the other signature events, this one clears the filters at once instead of queueing, so
// no block keeps filtering by a deleted signature until the next pass.
void CThumbnailPaletteWnd::OnSignaturesDeleted(const sig::SignatureList& signatures)
{
    if (!UnderMainFrame())
        return;
    const std::set<SignaturePtr> deleted(signatures.begin(), signatures.end());
    bool cleared = false;
    for (CThmbStudyInfo* block : m_blocks) {
        if (block->m_signatureFilter != nullptr && deleted.contains(block->m_signatureFilter)) {
            ApplyBlockSignatureFilter(*block, nullptr);
            cleared = true;
        }
    }
    // A filter change still waiting for a deleted signature would otherwise bring it back when the
    // queue is applied.
    for (const SignaturePtr& signature : signatures)
        RemovePendingUpdates(SignatureStudyUid(signature), 1);
    // A block that left signature mode shows other grids: the palette lays out again.
    if (cleared) {
        InvalidateFrom(0);
        if (m_hWnd != nullptr)
            Invalidate();
    }
}

// Blocks filtered by a merged signature switch to the surviving one. With S1 surviving and S2 and
// S3 merged, a block filtered by S3 is queued for S1; a block already on S1 is queued too, so its
// filter is applied afresh.
void CThumbnailPaletteWnd::OnSignatureMerged(const SignaturePtr& signature, const sig::SignatureList& merged)
{
    if (!UnderMainFrame())
        return;
    const std::set<SignaturePtr> gone(merged.begin(), merged.end());
    for (CThmbStudyInfo* block : m_blocks) {
        if (block->m_signatureFilter == nullptr ||
            (block->m_signatureFilter != signature && !gone.contains(block->m_signatureFilter)))
            continue;
        const std::string uid = StudyUidOf(*block);
        RemovePendingUpdates(uid, 1);
        AddPendingUpdate(PendingBlockUpdate{1, uid, signature});
    }
}

// Only queues kind 2 updates; the grids change when ApplyPendingUpdates runs.
void CThumbnailPaletteWnd::OnKeyObjectLinksChanged(
    const std::vector<utility::intrusive_ptr<kos::ObjectSelection>>& selections)
{
    // The linked studies are read once per selection, not once per block.
    std::vector<std::vector<StudyPtr>> linked;
    linked.reserve(selections.size());
    for (const utility::intrusive_ptr<kos::ObjectSelection>& selection : selections) {
        const utility::intrusive_ptr<kos::KeyObjectSelection> keyObjects = kos::KeyObjectSelection::From(selection);
        if (keyObjects == nullptr) {
            // The empty entry keeps linked in step with selections, which the loop below reads by
            // the same index.
            linked.emplace_back();
            continue;
        }
        // Held for this one selection only and released at the end of the iteration, before the
        // blocks are examined.
        const std::lock_guard lock(keyObjects->GetLock());
        linked.push_back(keyObjects->GetLinkedStudies());
    }
    for (CThmbStudyInfo* block : m_blocks) {
        if (block->m_study == nullptr)
            continue;
        // A block is concerned if the selection links its study now, or if it still has a grid for
        // the selection. The second test catches a study whose link has just been removed.
        for (std::size_t index = 0; index < selections.size(); ++index) {
            const std::vector<StudyPtr>& studies = linked[index];
            if (std::find(studies.begin(), studies.end(), block->m_study) != studies.end() ||
                block->HasKeyObjectGridFor(selections[index]))
                AddPendingUpdate(PendingBlockUpdate{2, StudyUidOf(*block), nullptr});
        }
    }
}

void CThumbnailPaletteWnd::ApplyBlockSignatureFilter(CThmbStudyInfo& block, const SignaturePtr& signature)
{
    (void)block.SetSignatureFilter(signature);
}

void CThumbnailPaletteWnd::SyncBlockWithSeries(CThmbStudyInfo& block, const SplicedList<SeriesPtr>& series)
{
    (void)block.SyncWithSeries(series);
}

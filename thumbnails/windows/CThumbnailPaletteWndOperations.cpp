// What the frames and the tools panel ask of the palette, and the typed events it follows.
#include "thumbnails/windows/CThumbnailPaletteWnd.h"

#include "app/state/Global_C.h"
#include "app/state/StateMembers.h"
#include "frames/docking/CImageThumbnailsBar.h"
#include "frames/generic/CGenericFrameWnd.h"
#include "frames/main/CMainFrame.h"
#include "objectmodel/ObjectSelection.h"
#include "platform/window/ScrollBarValues.h"
#include "thumbnails/model/BlockAxis.h"
#include "thumbnails/model/CThmbStudyInfo.h"
#include "thumbnails/model/CThumbGridInfo.h"
#include "thumbnails/neighbours/Signatures.h"

#include <algorithm>

using thumbnails::FarEdge;
using thumbnails::NearEdge;

// Brings the grid of a record into view: picks a block that has it, expands that block, shows the
// grid, lays everything out and then scrolls if asked. A record that no block holds changes no
// block, but the layout and the repaint still run.
void CThumbnailPaletteWnd::ShowObject(const RecordPtr& record, bool collapseOthers, bool scroll, int index)
{
    if (record == nullptr)
        return;
    CThmbStudyInfo* target = nullptr;
    for (CThmbStudyInfo* block : m_blocks) {
        if (!block->HasGridFor(record))
            continue;
        target = block;
        // Collapsing the others, the last block that has the grid is the one shown.
        if (!collapseOthers)
            break;
    }
    if (target != nullptr) {
        if (collapseOthers) {
            for (CThmbStudyInfo* block : m_blocks) {
                if (block != target && block->m_expanded)
                    block->SetExpanded(false);
            }
            // The list from an earlier collapse-all no longer matches the blocks now, so a later
            // double click must not restore from it.
            ClearCollapsedList();
        }
        if (!target->m_expanded)
            target->SetExpanded(true);
        target->ShowGrid(target->FindGridForRecord(record));
    }
    // The scrolling below reads the grid and block rectangles, which are out of date after blocks
    // were expanded or collapsed, so the layout comes first.
    RecalcLayout();
    UpdateScrollRange();

    if (scroll)
        ScrollRecordIntoView(record, index);
    if (m_hWnd != nullptr)
        Invalidate(TRUE);
}

// Scrolls just when the record's grid, or the cell given by a nonzero index, sticks out of the
// client area at either end. Index 0 stands for the grid as a whole.
void CThumbnailPaletteWnd::ScrollRecordIntoView(const RecordPtr& record, int index)
{
    const auto holder = std::find_if(m_blocks.begin(), m_blocks.end(),
                                     [&](const CThmbStudyInfo* block) { return block->HasGridFor(record); });
    if (holder == m_blocks.end())
        return;
    const CThmbStudyInfo& block = **holder;
    const CThmbStudyInfo::GridPtr grid = block.FindGridForRecord(record);
    const auto body = block.m_gridRects.find(grid);
    if (grid == nullptr || body == block.m_gridRects.end())
        return;
    // The body in client coordinates: the cells start where the grid's header strip ends.
    CRect target(body->second);
    // Two shifts lead to client coordinates: the first from the block to the content, the second
    // by the scroll offset.
    target.OffsetRect(block.m_origin);
    target.OffsetRect(GetScrollOffset());
    if (index != 0) {
        // An item without a cell is taken as an empty rectangle at the body's start.
        RECT cell{};
        if (!grid->GetItemRect(index, cell))
            cell = RECT{};
        CRect moved(cell);
        moved.OffsetRect(target.TopLeft());
        target = moved;
    }
    CRect client;
    if (m_hWnd != nullptr)
        GetClientRect(&client);
    // The near edge is brought to the start of the view. At position 400, a target from 700 to 900
    // in a view of 800 sticks out at the far end, and the new position is 400 + 700 = 1100. A
    // target that begins at -50 gives 350.
    if (NearEdge(target, m_vertical) < NearEdge(client, m_vertical) ||
        FarEdge(target, m_vertical) > FarEdge(client, m_vertical))
        ScrollTo(m_scrollPos + NearEdge(target, m_vertical));
}

// The counterpart of ShowObject for a whole study. If the study is null or has no block, nothing
// is expanded or collapsed and no scrolling takes place, but the layout is still brought up to
// date.
void CThumbnailPaletteWnd::ShowStudy(const StudyPtr& study, bool collapseOthers, bool scroll)
{
    CThmbStudyInfo* target = study != nullptr ? FindBlock(study) : nullptr;
    if (target != nullptr) {
        if (!target->m_expanded)
            target->SetExpanded(true);
        if (collapseOthers) {
            for (CThmbStudyInfo* block : m_blocks) {
                if (block != target && block->m_expanded)
                    block->SetExpanded(false);
            }
            ClearCollapsedList();
        }
    }
    RecalcLayout();
    UpdateScrollRange();
    if (scroll && target != nullptr) {
        const RECT placed = target->GetBlockRectInPalette(false);
        CRect client;
        if (m_hWnd != nullptr)
            GetClientRect(&client);
        if (NearEdge(placed, m_vertical) < NearEdge(client, m_vertical) ||
            FarEdge(placed, m_vertical) > FarEdge(client, m_vertical))
            ScrollTo(m_scrollPos + NearEdge(placed, m_vertical) - NearEdge(client, m_vertical));
    }
    if (m_hWnd != nullptr)
        Invalidate(TRUE);
}

// Moves the view by way of the scroll handler instead of setting m_scrollPos, so a programmed
// scroll takes the same path as one made with the bar. Without the bar's window or the palette's
// it does nothing.
void CThumbnailPaletteWnd::ScrollTo(int position, bool redrawBar)
{
    CThumbnailsScrollBar& bar = ActiveScrollBar();
    if (bar.m_hWnd == nullptr || m_hWnd == nullptr)
        return;
    // The bar holds the position, which the scroll handler reads, clamps and applies.
    (void)bar.SetScrollPos(position, redrawBar ? TRUE : FALSE);
    // The message has just sixteen bits for the position, which is why the bar had to be given the
    // full value beforehand. Being sent and not posted, it has been handled when this call
    // returns.
    SendMessage(m_vertical ? WM_VSCROLL : WM_HSCROLL,
                static_cast<WPARAM>(MAKELONG(SB_THUMBPOSITION, platform::ScrollPositionWord(position))),
                reinterpret_cast<LPARAM>(bar.m_hWnd));
}

// Sets the signature as filter on the blocks whose study holds it and clears the filter on the
// others. A null signature therefore clears the filter of all blocks that have a study.
void CThumbnailPaletteWnd::ApplySignatureFilter(const SignaturePtr& signature)
{
    UpdateStudies(false);
    sig::SignatureIndex& index = sig::GetSignatureIndex();
    for (CThmbStudyInfo* block : m_blocks) {
        if (block->m_study == nullptr)
            continue;
        const sig::SignatureList held = index.GetStudySignatures(block->m_study->GetStudyInstanceUID());
        const bool holds = signature != nullptr && std::find(held.begin(), held.end(), signature) != held.end();
        block->SetSignatureFilter(holds ? signature : nullptr);
    }
    InvalidateFrom(0);
    if (m_hWnd != nullptr)
        Invalidate();
}

void CThumbnailPaletteWnd::OnSegmentSeriesChanged(const SeriesPtr& series)
{
    // If the shown record already names this series, the record stays and redrawing the grids is
    // enough; otherwise what the pane shows is determined anew.
    if (m_displayedSeries != nullptr && m_displayedSeries->GetKind() == CThumbGridInfo::kSeriesGrid &&
        m_displayedSeries->GetSeries() == series) {
        for (CThmbStudyInfo* block : m_blocks)
            block->RedrawGrids(nullptr);
        return;
    }
    OnUpdateDisplayedSeries();
}

// Lays a block out again after its content or state changed and picks a scroll position that keeps
// the view steady. The edges are measured before and after in palette coordinates, so a negative
// start means that the block begins before the view.
void CThumbnailPaletteWnd::RelayoutBlock(CThmbStudyInfo* block)
{
    if (block == nullptr)
        return;
    // Has to be measured before the items are rebuilt, since the layout below replaces these
    // rectangles.
    const RECT before = block->GetBlockRectInPalette(false);
    const int start = NearEdge(before, m_vertical);
    const int extent = FarEdge(before, m_vertical) - start;
    const CRect content = GetContentRect();
    const int view = m_vertical ? content.Height() : content.Width();
    const int scrollBefore = m_scrollPos;
    // The position is this operation's to keep, not the anchor's.
    m_anchorStudy = nullptr;

    block->RebuildGridItems(nullptr);
    RecalcLayout();
    const RECT after = block->GetBlockRectInPalette(false);
    const int newStart = NearEdge(after, m_vertical);
    const int newExtent = FarEdge(after, m_vertical) - newStart;
    const int scrollAfter = m_scrollPos;
    // Where the block's end stays where it was on the screen.
    const int endInPlace = scrollAfter + newExtent + newStart - extent - start;
    const int end = start + extent;

    int position = scrollBefore;
    if (newExtent > extent) {
        // Grown: only a block that began before the view and ended inside it keeps its end.
        if (!(start < 0 && end > 0 && end < view))
            return;
        position = endInPlace;
    } else if (newExtent < extent) {
        // A block that shrank moves the view only if it began before it and ended after its start.
        // The first case keeps the end in place. The second brings the block's start to the view's
        // start: at position 500, a block from -300 to 200 shrinking to 100 in a view of 600 gives
        // 500 - 300 = 200. If the shrunk block is still larger than the view, its end is aligned
        // with the view's end instead.
        if (start < 0 && end > 0) {
            if (end <= newExtent && end < view)
                position = endInPlace;
            else if (end > newExtent && start + newExtent < view)
                position = scrollBefore + start + (newExtent < view ? 0 : newExtent - view);
        }
    } else {
        return;
    }
    // The range is updated first so that the new position is settled against it; the second layout
    // then places the blocks for that position.
    m_scrollPos = position;
    UpdateScrollRange();
    RecalcLayout();
}

void CThumbnailPaletteWnd::RestoreCollapsedBlocks()
{
    for (CThmbStudyInfo* block : m_collapsedBlocks)
        block->SetExpanded(true);
    InvalidateFrom(0);
    if (m_hWnd != nullptr)
        Invalidate(TRUE);
    // Cleared after the loop that reads it. With the list empty, the next double click collapses
    // again instead of restoring.
    ClearCollapsedList();
}

void CThumbnailPaletteWnd::SubscribeEvents()
{
    (void)Connect(m_keyObjectLinkChangedHandler, kos::ObjectSelection::event_KOSObjectLinkChanged);
    // The signature pane and the signature container belong to the main frame's thread.
    if (dynamic_cast<CMainFrame*>(CGenericFrameWnd::GetThreadMainWnd()) == nullptr)
        return;
    (void)Connect(m_signatureFilterHandler, state::event_SignatureFilter);
    // Without a container the four handlers for changes to its signatures stay unconnected, while
    // the state change below is followed all the same.
    if (const utility::intrusive_ptr<state::SignatureContainer>& container = Global_C::Instance().GetSignatures()) {
        (void)Connect(m_signatureAddedHandler, container->event_SignatureAdded);
        (void)Connect(m_signatureDeletedHandler, container->event_SignatureDeleted);
        (void)Connect(m_signatureMergedHandler, container->event_SignatureMerged);
        (void)Connect(m_signatureModifiedHandler, container->event_SignatureModified);
    }
    (void)Connect(m_signatureStateChangedHandler, state::event_SignatureStateChanged);
}

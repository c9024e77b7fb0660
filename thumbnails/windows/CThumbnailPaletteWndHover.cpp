// The hover tracking of the blocks' headers as the pointer moves over the palette.
#include "thumbnails/windows/CThumbnailPaletteWnd.h"

#include "platform/mfc/core/CClientDC.h"
#include "thumbnails/model/CThmbStudyInfo.h"
#include "ui/dialogs/animate/Bitmap.h"

#include <algorithm>
#include <vector>

namespace {

// Gives the first match in list order, or null when no block passes the test. UpdateHover clears
// only the block returned here, so it relies on at most one block being hot, and one having the
// mouse inside, between moves.
CThmbStudyInfo* FirstBlockWhere(const CThumbnailPaletteWnd::BlockList& blocks, bool (*test)(const CThmbStudyInfo&))
{
    const auto found =
        std::find_if(blocks.begin(), blocks.end(), [test](const CThmbStudyInfo* block) { return test(*block); });
    return found != blocks.end() ? *found : nullptr;
}

bool HasHotHeader(const CThmbStudyInfo& block)
{
    return block.m_hotStudyHeader || block.m_hotReportsHeader || block.m_hotSignaturesHeader;
}

bool HasMouseInside(const CThmbStudyInfo& block)
{
    return block.m_mouseInside;
}

}

void CThumbnailPaletteWnd::UpdateHover(CPoint point)
{
    // The hit tests below compare the point with block positions, so a stale layout has to be
    // redone first.
    if (m_layoutStale)
        RecalcLayout();
    CPoint content = point;
    content -= GetScrollOffset();

    // A block whose hot flags and mouse-inside flag both change in one move is redrawn once,
    // after both, in the order its first change came.
    std::vector<CThmbStudyInfo*> changed;
    const auto markChanged = [&changed](CThmbStudyInfo* block) {
        if (std::find(changed.begin(), changed.end(), block) == changed.end())
            changed.push_back(block);
    };

    CThmbStudyInfo* hot = FirstBlockWhere(m_blocks, HasHotHeader);
    bool overReports = false;
    bool overSignatures = false;
    CThmbStudyInfo* underHeader = HitTestBlock(content, false, false, overReports, overSignatures);
    // Also taken when the pointer is over no header at all: underHeader is then null and the old
    // block loses all three marks.
    if (hot != nullptr && hot != underHeader) {
        hot->SetHeaderHot(false);
        hot->SetReportsHot(false);
        hot->SetSignaturesHot(false);
        markChanged(hot);
    }
    if (underHeader != nullptr) {
        const bool overStudyLines = !overReports && !overSignatures;
        // Moving from the study lines to the reports area of one block turns the flags from true,
        // false, false into false, true, false; a move within the same area changes nothing and
        // costs no redraw.
        if (underHeader->m_hotStudyHeader != overStudyLines || underHeader->m_hotReportsHeader != overReports ||
            underHeader->m_hotSignaturesHeader != overSignatures) {
            underHeader->SetHeaderHot(overStudyLines);
            underHeader->SetReportsHot(overReports);
            underHeader->SetSignaturesHot(overSignatures);
            markChanged(underHeader);
        }
    }

    CThmbStudyInfo* inside = FirstBlockWhere(m_blocks, HasMouseInside);
    bool overReportsInBody = false;
    bool overSignaturesInBody = false;
    CThmbStudyInfo* under = HitTestBlock(content, false, true, overReportsInBody, overSignaturesInBody);
    // A stale hover repeats the work even when the block is the same one: inside equals under, so
    // the flag is not cleared, but it is set again and the header redrawn.
    if (inside != under || m_hoverStale) {
        m_hoverStale = false;
        if (inside != nullptr && inside != under) {
            inside->SetMouseInside(false);
            markChanged(inside);
        }
        if (under != nullptr) {
            under->SetMouseInside(true);
            markChanged(under);
        }
    }

    if (!changed.empty()) {
        // Headers repaint at once, outside a paint pass.
        CClientDC dc(this);
        for (CThmbStudyInfo* block : changed) {
            block->DrawHeader(dc, m_headerFont.get(), m_waiting);
            block->UpdateTooltip(point);
        }
    }
    // A block redrawn above has had its tooltip updated already; this covers moves that changed no
    // flag. The tooltip takes the client point, not the scrolled one.
    if (under != nullptr && under->m_mouseInside && std::find(changed.begin(), changed.end(), under) == changed.end())
        under->UpdateTooltip(point);
}

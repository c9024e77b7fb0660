// The hover tracking of the blocks' headers as the pointer moves over the palette.
#include "thumbnails/windows/CThumbnailPaletteWnd.h"

#include "platform/mfc/core/CClientDC.h"
#include "thumbnails/model/CThmbStudyInfo.h"

#include <algorithm>

void CThumbnailPaletteWnd::UpdateHover(CPoint point)
{
    if (m_layoutStale)
        RecalcLayout();
    // Headers repaint at once, outside a paint pass; the context goes when the update ends.
    CClientDC dc(this);
    const auto redraw = [&](CThmbStudyInfo* block) {
        block->DrawHeader(dc, m_headerFont.get(), m_waiting);
        block->UpdateTooltip(point);
    };
    CPoint content = point;
    content -= GetScrollOffset();

    const auto hotHeader = std::find_if(m_blocks.begin(), m_blocks.end(), [](const CThmbStudyInfo* block) {
        return block->m_hotStudyHeader || block->m_hotReportsHeader || block->m_hotSignaturesHeader;
    });
    CThmbStudyInfo* hot = hotHeader != m_blocks.end() ? *hotHeader : nullptr;
    bool overReports = false;
    bool overSignatures = false;
    CThmbStudyInfo* underHeader = HitTestBlock(content, false, false, overReports, overSignatures);
    if (hot != nullptr && hot != underHeader) {
        hot->SetHeaderHot(false);
        hot->SetReportsHot(false);
        hot->SetSignaturesHot(false);
        redraw(hot);
    }
    if (underHeader != nullptr) {
        const bool overStudyLines = !overReports && !overSignatures;
        if (underHeader->m_hotStudyHeader != overStudyLines || underHeader->m_hotReportsHeader != overReports ||
            underHeader->m_hotSignaturesHeader != overSignatures) {
            underHeader->SetHeaderHot(overStudyLines);
            underHeader->SetReportsHot(overReports);
            underHeader->SetSignaturesHot(overSignatures);
            redraw(underHeader);
        }
    }

    const auto insideBlock = std::find_if(m_blocks.begin(), m_blocks.end(),
                                          [](const CThmbStudyInfo* block) { return block->m_mouseInside; });
    CThmbStudyInfo* inside = insideBlock != m_blocks.end() ? *insideBlock : nullptr;
    bool overReportsInBody = false;
    bool overSignaturesInBody = false;
    CThmbStudyInfo* under = HitTestBlock(content, false, true, overReportsInBody, overSignaturesInBody);
    if (inside != under || m_hoverStale) {
        m_hoverStale = false;
        if (inside != nullptr && inside != under) {
            inside->SetMouseInside(false);
            redraw(inside);
        }
        if (under == nullptr)
            return;
        under->SetMouseInside(true);
        redraw(under);
    } else if (under == nullptr) {
        return;
    }
    if (under->m_mouseInside)
        under->UpdateTooltip(point);
}

#include "thumbnails/windows/CThumbnailPaletteWnd.h"

#include "platform/display/SystemInformation.h"
#include "thumbnails/model/CThmbStudyInfo.h"

#include <algorithm>

namespace {

// The block's rectangle where the palette's scrolled content holds it.
CRect PlacedBlockRect(const CThmbStudyInfo& block)
{
    CRect rect(block.m_rcBlock);
    rect.OffsetRect(block.m_origin.x, block.m_origin.y);
    return rect;
}

}

void CThumbnailPaletteWnd::UpdateScrollRange()
{
    if (m_blocks.empty()) {
        for (CThumbnailsScrollBar* bar : {&m_vScrollBar, &m_hScrollBar})
            if (bar->m_hWnd != nullptr)
                bar->ShowWindow(SW_HIDE);
        return;
    }
    CRect content(0, 0, 1, 1);
    for (const CThmbStudyInfo* block : m_blocks)
        content |= PlacedBlockRect(*block);
    CRect client;
    if (m_hWnd != nullptr)
        GetClientRect(&client);
    if (client.IsRectEmpty())
        client.SetRect(0, 0, 10, 10);

    const int contentExtent = m_vertical ? content.Height() : content.Width();
    const int clientExtent = m_vertical ? client.Height() : client.Width();
    if (m_anchorStudy != nullptr) {
        const auto anchor = std::find_if(m_blocks.begin(), m_blocks.end(),
                                         [&](const CThmbStudyInfo* block) { return block->m_study == m_anchorStudy; });
        if (anchor != m_blocks.end()) {
            const int clientStart = m_vertical ? client.top : client.left;
            const int blockStart = m_vertical ? (*anchor)->m_origin.y : (*anchor)->m_origin.x;
            m_scrollPos = m_anchorOffset - clientStart + blockStart;
        }
    }
    const int rangeMax = contentExtent - 2;
    const int page = clientExtent - 1;
    m_scrollPos = std::max(std::min(m_scrollPos, rangeMax - clientExtent + 1), 0);
    if (rangeMax <= page)
        m_scrollPos = 0;

    SCROLLINFO info{};
    info.cbSize = sizeof info;
    info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS | SIF_DISABLENOSCROLL;
    info.nMin = 0;
    info.nMax = rangeMax;
    info.nPage = static_cast<UINT>(std::max(page, 0));
    info.nPos = m_scrollPos;
    CThumbnailsScrollBar& bar = ActiveScrollBar();
    if (bar.m_hWnd != nullptr) {
        (void)bar.SetScrollInfo(&info, TRUE);
        bar.Invalidate();
    }
}

CPoint CThumbnailPaletteWnd::GetScrollOffset() const
{
    return m_vertical ? CPoint(0, -m_scrollPos) : CPoint(-m_scrollPos, 0);
}

CRect CThumbnailPaletteWnd::GetContentRect() const
{
    CRect client;
    if (m_hWnd != nullptr)
        GetClientRect(&client);
    if (!m_blocks.empty()) {
        if (m_vertical)
            client.right -= VerticalBarWidth();
        else
            client.bottom -= GetSystemMetrics(SM_CYHSCROLL);
    }
    return client;
}

BOOL CThumbnailPaletteWnd::OnMouseWheel(UINT, short, CPoint)
{
    return FALSE;
}

void CThumbnailPaletteWnd::OnHScroll(UINT code, UINT, HWND bar)
{
    OnScroll(false, code, bar);
}

void CThumbnailPaletteWnd::OnVScroll(UINT code, UINT, HWND bar)
{
    OnScroll(true, code, bar);
}

void CThumbnailPaletteWnd::OnScroll(bool, UINT, HWND) {}

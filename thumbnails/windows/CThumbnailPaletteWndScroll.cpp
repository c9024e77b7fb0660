#include "thumbnails/windows/CThumbnailPaletteWnd.h"

#include "platform/display/SystemInformation.h"
#include "platform/mfc/core/CGlobalData.h"
#include "platform/window/ScrollBarValues.h"
#include "settings/ThumbnailPaneSettings.h"
#include "thumbnails/model/CThmbStudyInfo.h"

#include <algorithm>
#include <cmath>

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

BOOL CThumbnailPaletteWnd::OnMouseWheel(UINT, short delta, CPoint)
{
    if (m_layoutStale)
        RecalcLayout();
    CThumbnailsScrollBar& bar = ActiveScrollBar();
    SCROLLINFO info{};
    if (bar.m_hWnd == nullptr || !bar.GetScrollInfo(&info, SIF_ALL))
        return static_cast<BOOL>(Default());
    // One notch moves a thumbnail and its 2-pixel gap at the interface scale.
    const double notch = Settings::GetThumbnailsSize() * GetGlobalData().GetInterfaceScale() + 2;
    const int step = static_cast<int>(std::trunc(notch * delta / WHEEL_DELTA));
    const int rangeEnd = std::max(info.nMin, info.nMax);
    // The wheel goes on from where the content is, which line steps may have taken past the end
    // of the bar's thumb to bring a short last block to the view's start: the bar shows its end
    // there. A notch toward the end never goes past the thumb's end, nor back from beyond it.
    const int start = std::clamp(m_scrollPos, info.nMin, rangeEnd);
    const int thumbEnd = std::max(info.nMin, info.nMax - static_cast<int>(info.nPage) + 1);
    int position = std::clamp(start - step, info.nMin, rangeEnd);
    if (step < 0)
        position = std::min(position, std::max(thumbEnd, start));
    if (position > thumbEnd && !m_blocks.empty()) {
        // A position the bar cannot hold, which the scroll codes would read back as the thumb's end.
        MoveContentTo(bar.m_hWnd, position);
        return TRUE;
    }
    ScrollTo(position, true);
    return TRUE;
}

void CThumbnailPaletteWnd::OnHScroll(UINT code, UINT position, HWND bar)
{
    if (OnScroll(false, code, bar))
        CWnd::OnHScroll(code, position, bar);
}

void CThumbnailPaletteWnd::OnVScroll(UINT code, UINT position, HWND bar)
{
    if (OnScroll(true, code, bar))
        CWnd::OnVScroll(code, position, bar);
}

bool CThumbnailPaletteWnd::OnScroll(bool vertical, UINT code, HWND bar)
{
    SCROLLINFO info{};
    info.cbSize = sizeof info;
    info.fMask = SIF_ALL;
    if (bar == nullptr || !::GetScrollInfo(bar, SB_CTL, &info))
        return false;
    const CThumbnailsScrollBar& own = vertical ? m_vScrollBar : m_hScrollBar;
    if (bar != own.m_hWnd || m_blocks.empty())
        return true;
    const int page = static_cast<int>(info.nPage);
    const int step = std::max(1, page / 10);
    const int pos = m_scrollPos;
    // The thumb reaches its end one page before the range does.
    const int lastPage = info.nMax - page + 1;
    const auto clampToRange = [&](int value) { return std::clamp(value, info.nMin, std::max(info.nMin, info.nMax)); };
    int next = pos;
    switch (code) {
    case SB_LINEUP: // SB_LINELEFT
        next = std::max(info.nMin, pos - step);
        break;
    case SB_LINEDOWN: { // SB_LINERIGHT
        // A last block shorter than the content area may come to the area's start, past the
        // range's last page; a longer one stops there.
        const CRect last = PlacedBlockRect(*m_blocks.back());
        const CRect content = GetContentRect();
        const int lastExtent = vertical ? last.Height() : last.Width();
        const int contentExtent = vertical ? content.Height() : content.Width();
        const int limit = lastExtent > contentExtent ? lastPage : info.nMax - lastExtent + 2;
        next = std::min(limit, pos + step);
        break;
    }
    case SB_PAGEUP: // SB_PAGELEFT
        next = std::max(info.nMin, pos - page);
        break;
    case SB_PAGEDOWN: // SB_PAGERIGHT
        next = std::min(lastPage, pos + page);
        break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK:
        next = clampToRange(info.nTrackPos);
        break;
    case SB_TOP: // SB_LEFT
        next = info.nMin;
        break;
    case SB_BOTTOM: // SB_RIGHT
        // Where the bar's thumb ends: the range's maximum would leave the view past every block.
        next = std::max(info.nMin, lastPage);
        break;
    default: // SB_ENDSCROLL and anything after it
        break;
    }
    MoveContentTo(bar, next);
    return true;
}

void CThumbnailPaletteWnd::MoveContentTo(HWND bar, int position)
{
    const int pos = m_scrollPos;
    m_scrollPos = position;
    if (position != pos) {
        SCROLLINFO info{};
        info.cbSize = sizeof info;
        info.fMask = SIF_POS;
        info.nPos = position;
        (void)::SetScrollInfo(bar, SB_CTL, &info, TRUE);
        Invalidate(TRUE);
    }
    m_hoverStale = true;
}

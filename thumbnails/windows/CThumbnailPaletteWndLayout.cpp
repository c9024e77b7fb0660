// The palette's layout pass over its blocks and the hit test that finds a block at a point.
#include "thumbnails/windows/CThumbnailPaletteWnd.h"

#include "platform/mfc/core/ScaledPixels.h"
#include "platform/display/SystemInformation.h"
#include "thumbnails/model/CThmbStudyInfo.h"

int CThumbnailPaletteWnd::VerticalBarWidth()
{
    return ScaledPixels(GetSystemMetrics(SM_CXVSCROLL));
}

void CThumbnailPaletteWnd::RecalcLayout()
{
    const int lineHeight = GetTextHeight();
    CRect client;
    if (m_hWnd != nullptr)
        GetClientRect(&client);

    CThumbnailsScrollBar& active = ActiveScrollBar();
    if (active.m_hWnd != nullptr) {
        constexpr UINT placeFlags = SWP_NOACTIVATE | SWP_NOZORDER;
        if (m_vertical) {
            const int width = VerticalBarWidth();
            active.SetWindowPos(nullptr, client.right - width, client.top, width, client.Height(), placeFlags);
        } else {
            const int height = GetSystemMetrics(SM_CYHSCROLL);
            active.SetWindowPos(nullptr, client.left, client.bottom - height, client.Width(), height, placeFlags);
        }
    }
    // The bar of the axis shows while there is a block, the other never.
    UpdateScrollBarVisibility();

    POINT origin{0, 0};
    for (CThmbStudyInfo* block : m_blocks) {
        block->Layout(origin, lineHeight);
        const CRect extent(block->m_rcBlock);
        if (m_vertical)
            origin.y += extent.Height();
        else
            origin.x += extent.Width();
    }
    m_layoutStale = false;
    UpdateScrollRange();
}

CThmbStudyInfo* CThumbnailPaletteWnd::HitTestBlock(CPoint content, bool wholeBlock, bool body, bool& overReports,
                                                   bool& overSignatures)
{
    overReports = overSignatures = false;
    for (CThmbStudyInfo* block : m_blocks) {
        // A collapsed block shows its header only, so only the header can be hit.
        const bool expanded = block->m_expanded;
        if (block->HitTestHeader(content, wholeBlock && expanded, body && expanded, overReports, overSignatures))
            return block;
    }
    return nullptr;
}

/*
 * A child window that fills a cell without drawing any content of its own. It takes its segment
 * and its selection state from the pane it points to, and answers both without failing when there
 * is no pane. Visibility and invalidation depend on the window handle in the same way. Once its
 * window is gone, the object deletes itself.
 */
#include "workspace/CStandInCellView.h"

#include "platform/mfc/core/CDC.h"
#include "workspace/ISegmentPane.h"

const MessageMap* CStandInCellView::GetThisMessageMap()
{
    // Static storage is needed because the returned map points at these entries after the call.
    // Messages not listed here go on to the map of CWnd.
    static constexpr MessageMapEntry entries[] = {
        WindowMessageEntry<WM_PAINT, &CStandInCellView::OnPaint>(),
        WindowMessageEntry<WM_ERASEBKGND, &CStandInCellView::OnEraseBkgnd>(),
    };
    static constexpr MessageMap map{&CWnd::GetThisMessageMap, entries};
    return &map;
}

CStandInCellView* CStandInCellView::Create(ISegmentPane&, std::int32_t)
{
    return nullptr;
}

bool CStandInCellView::IsSelectedInPane() const
{
    // Selection is not stored here: the pane's selected view is compared with this object, so the
    // two cannot disagree.
    return m_pane != nullptr && m_pane->GetSelectedView() == this;
}

bool CStandInCellView::IsVisible() const
{
    return m_hWnd != nullptr && IsWindowVisible();
}

void CStandInCellView::Invalidate()
{
    // There may be no window yet, or no longer one, and then there is nothing to repaint. FALSE
    // asks for a repaint without erasing the background.
    if (m_hWnd != nullptr)
        CWnd::Invalidate(FALSE);
}

CSegment* CStandInCellView::GetSegment() const
{
    return m_pane != nullptr ? m_pane->GetSegment() : nullptr;
}

void CStandInCellView::PostNcDestroy()
{
    // This is the last call a window object receives, so nothing may touch the object afterwards.
    // It must have been allocated with new and must not be owned by a smart pointer.
    delete this;
}

void CStandInCellView::OnPaint() {}

BOOL CStandInCellView::OnEraseBkgnd(HDC)
{
    // TRUE tells Windows that the background is dealt with, so no default erase follows.
    return TRUE;
}

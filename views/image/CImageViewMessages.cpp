// Owner: the image view's mouse interaction. The image view's message map, after the bitmap
// view's.
#include "views/image/CImageView.h"

#include "platform/mfc/core/CWinApp.h"
#include "views/image/ImageViewMessages.h"

const MessageMap* CImageView::GetThisMessageMap()
{
    static constexpr MessageMapEntry entries[] = {
        WindowMessageEntry<WM_CREATE, &CImageView::OnCreate>(),
        WindowMessageEntry<WM_MOUSEWHEEL, &CImageView::OnMouseWheel>(),
        WindowMessageEntry<WM_SHOWWINDOW, &CImageView::OnShowWindow>(),
        WindowMessageEntry<WM_LBUTTONDBLCLK, &CImageView::OnLButtonDblClk>(),
        WindowMessageEntry<WM_DESTROY, &CImageView::OnDestroy>(),
        WindowMessageEntry<WM_SIZE, &CImageView::OnSize>(),
        // The cine draw thread hands over a prepared frame.
        MessageEntry<WM_USER + 21, &CImageView::OnCineFrameMessage>(),
        MessageEntry<views::kShowStringMessageBox, &CImageView::OnShowStringMessageBox>(),
    };
    static constexpr MessageMap map{&CBitmapView::GetThisMessageMap, entries};
    return &map;
}

LRESULT CImageView::OnShowStringMessageBox(WPARAM wParam, LPARAM lParam)
{
    if (m_stringBoxOpen)
        return 0;
    m_stringBoxOpen = true;
    AfxMessageBox(static_cast<UINT>(wParam), static_cast<UINT>(lParam));
    m_stringBoxOpen = false;
    return 0;
}

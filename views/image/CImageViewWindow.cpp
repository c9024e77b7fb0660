// Owner: the image view's window handlers. The image view's own creation, destruction, showing
// and sizing, with its HTML tooltip.
#include "views/image/CImageView.h"

#include "app/notify/NotificationManagerHolder.h"
#include "platform/html/tooltip/CPPToolTip.h"

namespace {

// The tooltip's behaviour word: the view shows and hides it itself.
constexpr DWORD kImageViewToolTipBehaviour = 5;

}

void CImageView::ToolTipDeleter::operator()(CPPToolTip* toolTip) const
{
    if (toolTip == nullptr)
        return;
    if (toolTip->GetSafeHwnd() != nullptr && ::IsWindow(toolTip->GetSafeHwnd()) != FALSE)
        toolTip->DestroyWindow();
    delete toolTip;
}

int CImageView::OnCreate(CREATESTRUCTW* create)
{
    if (CBitmapView::OnCreate(create) == -1)
        return -1;
    // Balloon-shaped, with the rectangle's margins and corners.
    m_toolTip.reset(new CPPToolTip());
    if (m_toolTip->Create(this, TRUE)) {
        m_toolTip->SetDefaultSizes(FALSE);
        m_toolTip->SetBehaviour(kImageViewToolTipBehaviour);
    }
    return 0;
}

void CImageView::OnDestroy()
{
    if (m_toolTip != nullptr && m_toolTip->GetSafeHwnd() != nullptr)
        m_toolTip->DestroyWindow();
    // The segment keeps the image cine left it on.
    StopCine(false);
    CBitmapView::OnDestroy();
}

void CImageView::OnShowWindow(BOOL show, UINT /*status*/)
{
    Default();
    if (show != FALSE) {
        OnSegmentChanged();
        if (IsCinePlaying())
            ResumeCine();
        Subscribe();
        NotificationManagerHolder::Get().Register(*this);
        return;
    }
    if (IsCinePlaying())
        SuspendCine(false);
    UnsubscribeAll();
    if (CNotificationManager* manager = NotificationManagerHolder::Existing())
        manager->Unregister(*this);
}

void CImageView::OnSize(UINT type, int cx, int cy)
{
    GetClientRect(&m_lastClientRect);
    CBitmapView::OnSize(type, cx, cy);
}

BOOL CImageView::PreTranslateMessage(MSG* message)
{
    if (message != nullptr && message->message == WM_MOUSEMOVE && message->hwnd == m_hWnd && m_toolTip != nullptr)
        m_toolTip->RelayEvent(message);
    return CBitmapView::PreTranslateMessage(message);
}

// The caption's mouse messages: pressing and clicking a caption button, and handing a caption
// drag on to the drag operations.
#include "workspace/embedded/CEmbeddedWorkingAreaWnd.h"

#include "platform/mfc/docking/CMFCCaptionButton.h"
#include "platform/window/InputFunctions.h"

#include <functional>

void CEmbeddedWorkingAreaWnd::OnNcLButtonDown(UINT, CPoint point)
{
    if (m_hotButton != nullptr) {
        PressButton();
        return;
    }
    if (m_hotHit == HTCAPTION)
        StartDrag(point);
}

void CEmbeddedWorkingAreaWnd::OnMouseMove(UINT flags, CPoint point)
{
    CPoint screen = point;
    ClientToScreen(&screen);
    if ((flags & MK_LBUTTON) != 0 && !m_dragTargets.empty() && TrackDrag(screen))
        return;
    SetHotHit(HitTestCaption(screen));
}

void CEmbeddedWorkingAreaWnd::OnLButtonUp(UINT, CPoint point)
{
    CPoint screen = point;
    ClientToScreen(&screen);
    if (m_hotButton != nullptr && m_hotButton->button && m_hotButton->button->m_bPushed) {
        ReleaseButton(screen);
        return;
    }
    if (!m_dragTargets.empty())
        EndDrag(screen);
}

void CEmbeddedWorkingAreaWnd::OnCaptureChanged(CWnd*)
{
    m_hotHit = 0;
    if (m_hotButton != nullptr && m_hotButton->button) {
        m_hotButton->button->m_bPushed = FALSE;
        m_hotButton->button->m_bFocused = FALSE;
    }
    m_dragTargets.clear();
}

bool CEmbeddedWorkingAreaWnd::PressButton()
{
    if (m_hotButton == nullptr || !m_hotButton->button)
        return false;
    SetCapture();
    m_hotButton->button->m_bPushed = TRUE;
    SendMessage(WM_NCPAINT);
    return true;
}

bool CEmbeddedWorkingAreaWnd::ReleaseButton(CPoint)
{
    if (m_hotButton == nullptr || !m_hotButton->button)
        return false;
    CMFCCaptionButton& button = *m_hotButton->button;
    // The release decides on the code under the pointer now; giving up the capture resets the
    // hot state, so it is read first.
    const bool onButton = m_hotHit == button.GetHit();
    const std::function<void()> click = m_hotButton->click;
    button.m_bFocused = FALSE;
    button.m_bPushed = FALSE;
    if (::GetCapture() == GetSafeHwnd())
        ::ReleaseCapture();
    if (onButton && click) {
        click();
        return true;
    }
    if (GetSafeHwnd() != nullptr)
        SendMessage(WM_NCPAINT);
    return false;
}

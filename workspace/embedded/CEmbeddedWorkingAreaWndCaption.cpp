// The caption bar: its height, the place of its buttons, hit testing, hot tracking and painting.
#include "workspace/embedded/CEmbeddedWorkingAreaWnd.h"

#include "platform/mfc/docking/CMFCCaptionButton.h"

int CEmbeddedWorkingAreaWnd::GetCaptionHeight() const
{
    return 0;
}

UINT CEmbeddedWorkingAreaWnd::HitTestCaption(CPoint) const
{
    return 0;
}

void CEmbeddedWorkingAreaWnd::SetHotHit(UINT hit)
{
    m_hotHit = hit;
}

void CEmbeddedWorkingAreaWnd::AddCaptionButton(CaptionButton button)
{
    m_buttons.push_back(std::move(button));
}

void CEmbeddedWorkingAreaWnd::DrawCaptionButton(CDC&, CMFCCaptionButton&, bool) {}

void CEmbeddedWorkingAreaWnd::DrawCloseButton(CDC&) {}

void CEmbeddedWorkingAreaWnd::OnCloseButtonClicked() {}

void CEmbeddedWorkingAreaWnd::OnNcCalcSize(BOOL, NCCALCSIZE_PARAMS*) {}

LRESULT CEmbeddedWorkingAreaWnd::OnNcHitTest(CPoint)
{
    return HTNOWHERE;
}

void CEmbeddedWorkingAreaWnd::OnNcPaint() {}

void CEmbeddedWorkingAreaWnd::OnNcMouseMove(UINT, CPoint) {}

void CEmbeddedWorkingAreaWnd::OnNcMouseLeave() {}

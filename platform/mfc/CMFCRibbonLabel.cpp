/*
 * Draws a ribbon element that is text only, with no fill, border or image, and ignores clicks and
 * command updates.
 */
#include "platform/mfc/CMFCRibbonLabel.h"

#include "platform/mfc/CDC.h"
#include "platform/mfc/CMFCVisualManager.h"

const CRuntimeClass CMFCRibbonLabel::kRuntimeClass =
    CreatableRuntimeClassFor<CMFCRibbonLabel, CMFCRibbonButton>("CMFCRibbonLabel");

// The command id is 0, and the image index stays at its default of -1.
CMFCRibbonLabel::CMFCRibbonLabel(LPCWSTR text) : CMFCRibbonButton(0, text) {}

CMFCRibbonLabel::~CMFCRibbonLabel() = default;

void CMFCRibbonLabel::OnDraw(CDC* dc)
{
    if (dc == nullptr || m_rect.IsRectEmpty() || m_strText.empty())
        return;
    CRect inside = m_rect;
    inside.DeflateRect(kMargin, 0);
    const int oldMode = dc->SetBkMode(TRANSPARENT);
    const COLORREF oldColour = dc->SetTextColor(CMFCVisualManager::GetInstance()->GetRibbonStatusBarTextColor(this));
    dc->DrawText(m_strText, &inside, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    dc->SetTextColor(oldColour);
    dc->SetBkMode(oldMode);
}

void CMFCRibbonLabel::OnClick(CPoint) {}

// Left empty so that the update pass cannot change the label's state through a command handler.
void CMFCRibbonLabel::OnUpdateCmdUI(CCmdTarget*, BOOL) {}

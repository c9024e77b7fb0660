/*
 * Switches a status bar pane between two behaviours by its static flag. A pane that is not static
 * is passed through to the button for drawing, clicks and updates; a static one draws its text
 * alone and ignores the other two.
 */
#include "platform/mfc/CMFCRibbonStatusBarPane.h"

#include "platform/mfc/CDC.h"
#include "platform/mfc/CMFCVisualManager.h"

const CRuntimeClass CMFCRibbonStatusBarPane::kRuntimeClass =
    CreatableRuntimeClassFor<CMFCRibbonStatusBarPane, CMFCRibbonButton>("CMFCRibbonStatusBarPane");

CMFCRibbonStatusBarPane::CMFCRibbonStatusBarPane(UINT id, LPCWSTR text, BOOL isStatic)
    : CMFCRibbonButton(id, text), m_bIsStatic(isStatic)
{
}

CMFCRibbonStatusBarPane::~CMFCRibbonStatusBarPane() = default;

void CMFCRibbonStatusBarPane::CopyFrom(const CMFCRibbonBaseElement& source)
{
    CMFCRibbonButton::CopyFrom(source);
    // The static flag is copied only from another pane; any other source leaves it as it was.
    if (const auto* pane = dynamic_cast<const CMFCRibbonStatusBarPane*>(&source))
        m_bIsStatic = pane->m_bIsStatic;
}

void CMFCRibbonStatusBarPane::OnDraw(CDC* dc)
{
    if (!m_bIsStatic) {
        CMFCRibbonButton::OnDraw(dc);
        return;
    }
    // From here on the pane is static: its image, if it has one, is not drawn.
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

void CMFCRibbonStatusBarPane::OnClick(CPoint point)
{
    if (!m_bIsStatic)
        CMFCRibbonButton::OnClick(point);
}

void CMFCRibbonStatusBarPane::OnUpdateCmdUI(CCmdTarget* target, BOOL disableIfNoHandler)
{
    if (!m_bIsStatic)
        CMFCRibbonButton::OnUpdateCmdUI(target, disableIfNoHandler);
}

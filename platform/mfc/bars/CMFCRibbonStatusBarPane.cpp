/*
 * A ribbon button with a flag that turns it into plain text: drawing, clicks and command updates
 * go to the button class only while the flag is off.
 */
#include "platform/mfc/bars/CMFCRibbonStatusBarPane.h"

const CRuntimeClass CMFCRibbonStatusBarPane::kRuntimeClass =
    CreatableRuntimeClassFor<CMFCRibbonStatusBarPane, CMFCRibbonButton>("CMFCRibbonStatusBarPane");

CMFCRibbonStatusBarPane::CMFCRibbonStatusBarPane(UINT id, LPCWSTR text, BOOL isStatic)
    : CMFCRibbonButton(id, text), m_bIsStatic(isStatic)
{
}

CMFCRibbonStatusBarPane::~CMFCRibbonStatusBarPane() = default;

std::wstring CMFCRibbonStatusBarPane::GetToolTipText() const
{
    return m_strText;
}

void CMFCRibbonStatusBarPane::CopyFrom(const CMFCRibbonBaseElement& source)
{
    CMFCRibbonButton::CopyFrom(source);
    // The button class has copied its part by now; a source that is not a pane leaves the flag as
    // it was.
    if (const auto* pane = dynamic_cast<const CMFCRibbonStatusBarPane*>(&source))
        m_bIsStatic = pane->m_bIsStatic;
}

void CMFCRibbonStatusBarPane::OnDraw(CDC* dc)
{
    // A static pane skips the button's drawing altogether and shows only its text.
    if (!m_bIsStatic) {
        CMFCRibbonButton::OnDraw(dc);
        return;
    }
    DrawPlainText(dc);
}

void CMFCRibbonStatusBarPane::OnClick(CPoint point)
{
    if (!m_bIsStatic)
        CMFCRibbonButton::OnClick(point);
}

void CMFCRibbonStatusBarPane::OnUpdateCmdUI(CCmdTarget* target, BOOL disableIfNoHandler)
{
    // Passing this on could disable a static pane whose id has no command handler.
    if (!m_bIsStatic)
        CMFCRibbonButton::OnUpdateCmdUI(target, disableIfNoHandler);
}

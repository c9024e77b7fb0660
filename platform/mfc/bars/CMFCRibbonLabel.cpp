/*
 * Draws a ribbon element as bare text and overrides click and command update with empty bodies, so
 * the button's handling of both stays out.
 */
#include "platform/mfc/bars/CMFCRibbonLabel.h"

const CRuntimeClass CMFCRibbonLabel::kRuntimeClass =
    CreatableRuntimeClassFor<CMFCRibbonLabel, CMFCRibbonButton>("CMFCRibbonLabel");

CMFCRibbonLabel::CMFCRibbonLabel(LPCWSTR text) : CMFCRibbonButton(0, text) {}

CMFCRibbonLabel::~CMFCRibbonLabel() = default;

void CMFCRibbonLabel::OnDraw(CDC* dc)
{
    DrawPlainText(dc);
}

void CMFCRibbonLabel::OnClick(CPoint) {}

void CMFCRibbonLabel::OnUpdateCmdUI(CCmdTarget*, BOOL) {}

/*
 * A ribbon element of fixed width that only paints itself, and that no hit test ever returns.
 */
#include "platform/mfc/bars/CMFCRibbonSeparator.h"

#include "platform/mfc/bars/CMFCRibbonBar.h"
#include "platform/mfc/looks/CMFCVisualManager.h"

const CRuntimeClass CMFCRibbonSeparator::kRuntimeClass =
    CreatableRuntimeClassFor<CMFCRibbonSeparator, CMFCRibbonBaseElement>("CMFCRibbonSeparator");

CMFCRibbonSeparator::~CMFCRibbonSeparator() = default;

CSize CMFCRibbonSeparator::GetRegularSize(CDC*)
{
    // A height of 0 never raises the tallest-element height a status bar computes; its layout
    // supplies the real height.
    return CSize{kWidth, 0};
}

void CMFCRibbonSeparator::OnDraw(CDC* dc)
{
    // Layout gives an empty rectangle to an element that is not shown.
    if (dc != nullptr && !m_rect.IsRectEmpty())
        CMFCVisualManager::GetInstance()->OnDrawSeparator(dc, m_pRibbonBar, m_rect, TRUE);
}

CMFCRibbonBaseElement* CMFCRibbonSeparator::HitTest(CPoint)
{
    return nullptr;
}

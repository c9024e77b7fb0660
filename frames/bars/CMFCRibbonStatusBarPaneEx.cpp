// The view-mode pane's tip.
#include "frames/bars/CMFCRibbonStatusBarPaneEx.h"

const CRuntimeClass CMFCRibbonStatusBarPaneEx::kRuntimeClass =
    CreatableRuntimeClassFor<CMFCRibbonStatusBarPaneEx, CMFCRibbonStatusBarPane>("CMFCRibbonStatusBarPaneEx");

std::wstring CMFCRibbonStatusBarPaneEx::GetToolTipText() const
{
    // Names the base element outright to pass over CMFCRibbonStatusBarPane, the direct base, and
    // its own tip.
    return CMFCRibbonBaseElement::GetToolTipText();
}

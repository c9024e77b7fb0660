/*
 * Binds a rich edit window to its ribbon edit element and destroys any window still existing with
 * the object.
 */
#include "platform/mfc/CMFCRibbonRichEditCtrl.h"

const CRuntimeClass CMFCRibbonRichEditCtrl::kRuntimeClass =
    RuntimeClassFor<CMFCRibbonRichEditCtrl, CRichEditCtrl>("CMFCRibbonRichEditCtrl");

CMFCRibbonRichEditCtrl::CMFCRibbonRichEditCtrl(CMFCRibbonEdit& edit) : m_edit(edit) {}

CMFCRibbonRichEditCtrl::~CMFCRibbonRichEditCtrl()
{
    if (m_hWnd != nullptr)
        DestroyWindow();
}

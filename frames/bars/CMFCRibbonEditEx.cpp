// The film navigator's edit box: its edit window made with the extra styles.
#include "frames/bars/CMFCRibbonEditEx.h"

const CRuntimeClass CMFCRibbonEditEx::kRuntimeClass =
    CreatableRuntimeClassFor<CMFCRibbonEditEx, CMFCRibbonEdit>("CMFCRibbonEditEx");

CMFCRibbonRichEditCtrl* CMFCRibbonEditEx::CreateEditControl(CWnd* parent, DWORD style)
{
    return CMFCRibbonEdit::CreateEditControl(parent, style | m_extraStyles);
}

void CMFCRibbonEditEx::CopyFrom(const CMFCRibbonBaseElement& source)
{
    CMFCRibbonEdit::CopyFrom(source);
    if (const auto* edit = dynamic_cast<const CMFCRibbonEditEx*>(&source); edit != nullptr)
        m_extraStyles = edit->m_extraStyles;
}

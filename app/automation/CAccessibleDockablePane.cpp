#include "app/automation/CAccessibleDockablePane.h"

const CRuntimeClass CAccessibleDockablePane::kRuntimeClass =
    RuntimeClassFor<CAccessibleDockablePane, CDockablePane>("CAccessibleDockablePane");

void CAccessibleDockablePane::SetCaptionButtons()
{
    automation::MakeAccessibleCaptionButtons(m_arrButtons, m_paneFacts);
}

HRESULT CAccessibleDockablePane::get_accHelpTopic(BSTR* helpFile, VARIANT child, LONG* topic)
{
    if (child.vt == VT_I4 && child.lVal == CHILDID_SELF) {
        if (helpFile != nullptr)
            *helpFile = nullptr;
        return S_FALSE;
    }
    return CAccessiblePaneWnd<CDockablePane>::get_accHelpTopic(helpFile, child, topic);
}

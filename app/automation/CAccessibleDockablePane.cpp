#include "app/automation/CAccessibleDockablePane.h"

const CRuntimeClass CAccessibleDockablePane::kRuntimeClass =
    RuntimeClassFor<CAccessibleDockablePane, CDockablePane>("CAccessibleDockablePane");

void CAccessibleDockablePane::SetCaptionButtons()
{
    automation::MakeAccessibleCaptionButtons(m_arrButtons, m_paneFacts);
}

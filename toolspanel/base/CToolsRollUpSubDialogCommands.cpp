#include "toolspanel/base/CToolsRollUpSubDialog.h"

void CToolsRollUpSubDialog::ForwardCommand(UINT, CWnd*) {}

bool CToolsRollUpSubDialog::QueryMainFrameCommandUI(UINT, CWnd*)
{
    return false;
}

#include "toolspanel/base/CToolsRollUpSubDialog.h"

#include "toolspanel/floating/CToolsRollUpSubDialogFrame.h"

void CToolsRollUpSubDialog::Undock(bool) {}
void CToolsRollUpSubDialog::DockIntoPage(CToolsRollUpSubDialogFrame*, bool) {}
void CToolsRollUpSubDialog::RestoreFloating(bool) {}

#include "toolspanel/base/CToolsRollUpSubDialog.h"

#include "toolspanel/floating/CToolsRollUpSubDialogFrame.h"

void CToolsRollUpSubDialog::BeginDrag(CPoint) {}
bool CToolsRollUpSubDialog::TrackDrag(CWnd*)
{
    return false;
}
void CToolsRollUpSubDialog::MoveDrag(CPoint) {}
void CToolsRollUpSubDialog::OnDragKey(UINT, bool) {}
void CToolsRollUpSubDialog::EndDrag() {}
void CToolsRollUpSubDialog::UpdateDragFeedback(bool) {}

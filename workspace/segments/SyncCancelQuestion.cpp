/*
 * Asks through a message box; its failure value of 0 is not IDYES, so it counts as refusal.
 */
#include "workspace/segments/SyncCancelQuestion.h"

#include "platform/mfc/core/CWinApp.h"
#include "platform/resources/ResourceIdentifiers.h"
#include "platform/window/MessageBox.h"

bool ConfirmSynchronisationCancel()
{
    return AfxMessageBox(IDS_SYNC_WILL_BE_CANCELED, MB_YESNO | MB_ICONWARNING) == IDYES;
}

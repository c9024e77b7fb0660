// The walk over a dialog's children that puts the skinned controls on them.
#include "ui/dialogs/CSkinnedDialog.h"

#include "ui/dialogs/SkinnedChildren.h"

void CSkinnedDialog::AttachSkinnedControls()
{
    AttachSkinnedChildren(m_hWnd, m_createdControls);
}

void CSkinnedDialog::DestroyCreatedControls()
{
    DestroySkinnedChildren(m_createdControls);
}

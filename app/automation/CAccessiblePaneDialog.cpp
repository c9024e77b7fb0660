#include "app/automation/CAccessiblePaneDialog.h"

const CRuntimeClass CAccessiblePaneDialog::kRuntimeClass =
    CreatableRuntimeClassFor<CAccessiblePaneDialog, CPaneDialog>("CAccessiblePaneDialog");

namespace {

// Made by name through the class library from the program's start.
const bool g_paneDialogRegistered = AfxClassInit(&CAccessiblePaneDialog::kRuntimeClass);

}

void CAccessiblePaneDialog::SetCaptionButtons()
{
    automation::MakeAccessibleCaptionButtons(m_arrButtons, m_paneFacts);
}

LONG CAccessiblePaneDialog::LibraryChildren()
{
    LONG count = 0;
    // The class library's own count, without the children this wrapper adds to it.
    // NOLINTNEXTLINE(bugprone-parent-virtual-call)
    return SUCCEEDED(CPaneDialog::get_accChildCount(&count)) ? count : 0;
}

// The program's classes that register themselves to be made by name. Their units are otherwise
// referenced by nothing until a window of theirs is made by name, so the linker would leave them,
// and their registrations, out of the program; this unit is linked in whole and names each.
#include "app/automation/CAccessiblePaneDialog.h"

extern const CRuntimeClass* const g_linkedAccessiblePaneDialog;
const CRuntimeClass* const g_linkedAccessiblePaneDialog = &CAccessiblePaneDialog::kRuntimeClass;

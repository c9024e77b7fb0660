// The interface's classes that register themselves to be made by name. Their units are otherwise
// referenced by nothing until an object of theirs is made by name (a menu item made from its
// text, a toolbar button restored from its class name), so the linker would leave them, and
// their registrations, out of the program; this unit is linked in whole and names each.
#include "ui/controls/CStudyPointerChoiceButton.h"
#include "ui/controls/CToolBarButtonEx.h"

extern const CRuntimeClass* const g_linkedStudyPointerChoiceButton;
const CRuntimeClass* const g_linkedStudyPointerChoiceButton = &CStudyPointerChoiceButton::kRuntimeClass;
extern const CRuntimeClass* const g_linkedToolBarButtonEx;
const CRuntimeClass* const g_linkedToolBarButtonEx = &CToolBarButtonEx::kRuntimeClass;

// The interface's classes that register themselves to be made by name. Their units are otherwise
// referenced by nothing until an object of theirs is made by name (a menu item made from its
// text), so the linker would leave them, and their registrations, out of the program; this unit
// is linked in whole and names each.
#include "ui/controls/CStudyPointerChoiceButton.h"

extern const CRuntimeClass* const g_linkedStudyPointerChoiceButton;
const CRuntimeClass* const g_linkedStudyPointerChoiceButton = &CStudyPointerChoiceButton::kRuntimeClass;

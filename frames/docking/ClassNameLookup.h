#pragma once
// Whether an object's class is, or derives from, the class of a given name. The docking classes
// ask this of pane classes they must tell apart without depending on them (the tools panel, the
// fixed-width panes, the side bars, the auto-hide frames).
#include "platform/mfc/core/CObject.h"

namespace frames {
// False for null.
[[nodiscard]] bool IsOfClassNamed(const CObject* object, const char* className);
// The same of a class.
[[nodiscard]] bool IsClassNamed(const CRuntimeClass* type, const char* className);
}

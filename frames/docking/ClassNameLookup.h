#pragma once
// Whether an object's class is, or derives from, the class of a given name: for classes the
// frames must tell apart where their own library is not linked (the tools panel's stand-in,
// which answers in the frames' own tests, tells the tools pane so; the program's tools panel
// answers by the pane's type).
#include "platform/mfc/core/CObject.h"

namespace frames {
// False for null.
bool IsOfClassNamed(const CObject* object, const char* className);
}

#pragma once
// Whether an object's class is, or derives from, the class of a given name: for classes the
// frames must tell apart while their own library is not part of the program (the tools panel's
// stand-in tells the panel so).
#include "platform/mfc/core/CObject.h"

namespace frames {
// False for null.
bool IsOfClassNamed(const CObject* object, const char* className);
}

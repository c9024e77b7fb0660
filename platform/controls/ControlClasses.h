#pragma once
// The predefined control classes ("Button", "Static", ...), registered once for the whole
// process as global classes.
#include "platform/base/Types.h"

namespace platform {

// Registers every predefined control class. The program entry and every test program call it
// once, before the first window exists; a second call changes nothing.
void RegisterControlClasses();

}

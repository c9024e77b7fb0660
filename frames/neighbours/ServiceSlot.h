#pragma once
// Goes once the last slot of this folder includes app/core/ServiceSlot.h itself.
#include "app/core/ServiceSlot.h"

namespace frames {
using app::ServiceSlot;
}

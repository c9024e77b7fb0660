#pragma once
// A queue's IPP state and state reasons as the status flags of its printer information.
// Internal to the print module.
#include "platform/base/Types.h"

#include <string_view>

namespace platform {

// `state` is printer-state (3 idle, 4 processing, 5 stopped); `reasons` the comma-separated
// printer-state-reasons, each with or without its "-error", "-warning" or "-report" suffix.
// Reasons this platform has no flag for are left out.
DWORD PrinterStatusFromIpp(int state, std::string_view reasons);

}

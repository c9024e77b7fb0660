#pragma once
// The table of open printer handles: each names one printer until it is closed. Handles are
// never reused, so a closed one stays unknown. Internal to the print module.
#include "platform/base/Types.h"

#include <optional>
#include <string>

namespace platform {

HANDLE OpenPrinterHandle(std::wstring name);
[[nodiscard]] bool ClosePrinterHandle(HANDLE printer);
// None for a closed or foreign handle.
std::optional<std::wstring> PrinterNameOf(HANDLE printer);

}

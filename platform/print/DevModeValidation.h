#pragma once
// A printer's settings as its driver makes them: its defaults, and settings asked for corrected
// to what the printer can do. Internal to the print module.
#include "platform/print/DevMode.h"
#include "platform/print/PrinterDescription.h"

#include <cstddef>

namespace platform {

// The printer's defaults; dmFields lists exactly the fields the printer supports.
DEVMODEW DefaultDevMode(const PrinterDescription& printer);
// The defaults with the fields of `input` merged in that its dmFields names, the printer supports
// and its first `inputBytes` bytes reach; each value corrected to one the printer offers.
DEVMODEW ValidatedDevMode(const PrinterDescription& printer, const DEVMODEW& input, std::size_t inputBytes);

}

#pragma once
// Level-2 printer information written into a caller's buffer: the records first, then the
// settings and strings they point to. Internal to the print module.
#include "platform/base/Types.h"
#include "platform/print/PrinterDescription.h"

#include <vector>

namespace platform {

// The bytes the records and everything they point to take.
DWORD PrinterInfoBytes(const std::vector<PrinterDescription>& printers);
// Writes them into `buffer`, which holds at least PrinterInfoBytes.
void WritePrinterInfo(const std::vector<PrinterDescription>& printers, BYTE* buffer);

}

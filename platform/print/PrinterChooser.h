#pragma once
// The printer choice behind the HTML pager's "selectPrinter": it lets the user pick a printer and
// its settings and answers them, or answers that nothing was chosen.
#include "platform/base/Types.h"
#include "platform/print/DevMode.h"

#include <string>

namespace platform {

// TRUE with the chosen printer's name and its settings, validated by its driver; FALSE when the
// choice was cancelled or there was nothing to choose from (then `printerName` and `settings`
// are left as they were). `owner` is the window the choice is modal over; called on the thread
// that asked.
using PrinterChooser = bool (*)(HWND owner, std::wstring& printerName, DEVMODEW& settings);

// Makes `chooser` the one every later choice reaches and answers the one before. A process starts
// with the printer choice dialog (ShowPrinterChoice); null leaves no chooser, and every choice
// answers FALSE: no printer counts as chosen that nobody chose.
PrinterChooser RegisterPrinterChooser(PrinterChooser chooser);
// Asks the current chooser; FALSE without one.
bool ChoosePrinter(HWND owner, std::wstring& printerName, DEVMODEW& settings);

}

#include "platform/print/PrinterChooser.h"

#include "platform/print/CPrinterChoiceDialog.h"

#include <atomic>

namespace platform {

namespace {

// The printer choice dialog unless the program or a test registered another chooser.
std::atomic<PrinterChooser> g_chooser{&ShowPrinterChoice};
}

PrinterChooser RegisterPrinterChooser(PrinterChooser chooser)
{
    return g_chooser.exchange(chooser);
}

bool ChoosePrinter(HWND owner, std::wstring& printerName, DEVMODEW& settings)
{
    const PrinterChooser chooser = g_chooser.load();
    return chooser != nullptr && chooser(owner, printerName, settings);
}

}

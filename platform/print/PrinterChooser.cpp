#include "platform/print/PrinterChooser.h"

#include <atomic>

namespace platform {

namespace {

std::atomic<PrinterChooser> g_chooser{nullptr};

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

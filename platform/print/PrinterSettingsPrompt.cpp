#include "platform/print/PrinterSettingsPrompt.h"

#include "platform/print/CPrinterPropertiesDialog.h"

#include <atomic>

namespace platform {

namespace {

// The printer's properties dialog unless a prompt of the program's or a test's replaced it: on
// this platform the print module is the driver.
std::atomic<PrinterSettingsPrompt> g_prompt{&ShowPrinterProperties};
}

PrinterSettingsPrompt RegisterPrinterSettingsPrompt(PrinterSettingsPrompt prompt)
{
    return g_prompt.exchange(prompt);
}

void RemovePrinterSettingsPrompt()
{
    g_prompt.store(nullptr);
}

PrinterSettingsPrompt CurrentPrinterSettingsPrompt()
{
    return g_prompt.load();
}

}

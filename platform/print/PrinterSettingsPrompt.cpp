#include "platform/print/PrinterSettingsPrompt.h"

#include <atomic>

namespace platform {

namespace {

std::atomic<PrinterSettingsPrompt> g_prompt{nullptr};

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

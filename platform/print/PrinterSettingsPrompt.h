#pragma once
// The prompt behind DocumentPropertiesW's DM_IN_PROMPT: it shows a printer's settings to the user
// and answers IDOK with the settings changed as confirmed, or IDCANCEL.
#include "platform/base/Types.h"
#include "platform/print/DevMode.h"
#include "platform/print/PrinterDescription.h"

namespace platform {

// `printer` is the printer as DocumentPropertiesW has just read it, so that a prompt need not
// ask the scheduler again; `settings` holds the validated settings on entry, and the caller
// validates them again on IDOK. Called on the thread that called DocumentPropertiesW.
using PrinterSettingsPrompt = int (*)(HWND owner, const PrinterDescription& printer, DEVMODEW& settings);

// Makes `prompt` the one every later DM_IN_PROMPT reaches and answers the one before (null when
// there was none). A process starts with the printer's properties dialog
// (ShowPrinterProperties). Without any prompt, DM_IN_PROMPT answers IDCANCEL: nothing counts as
// confirmed that nobody confirmed.
PrinterSettingsPrompt RegisterPrinterSettingsPrompt(PrinterSettingsPrompt prompt);
void RemovePrinterSettingsPrompt();
// The prompt DM_IN_PROMPT reaches now; null when none is registered.
PrinterSettingsPrompt CurrentPrinterSettingsPrompt();

}

#pragma once
// The prompt behind DocumentPropertiesW's DM_IN_PROMPT: it shows a printer's settings to the user
// and answers IDOK with the settings changed as confirmed, or IDCANCEL.
#include "platform/base/Types.h"
#include "platform/print/DevMode.h"

namespace platform {

// `settings` holds the validated settings on entry; the caller validates them again on IDOK.
// Called on the thread that called DocumentPropertiesW.
using PrinterSettingsPrompt = int (*)(HWND owner, const wchar_t* printerName, DEVMODEW& settings);

// Makes `prompt` the one every later DM_IN_PROMPT reaches and answers the one before (null when
// there was none). A process starts with the printer's properties dialog
// (ShowPrinterProperties). Without any prompt, DM_IN_PROMPT answers IDCANCEL: nothing counts as
// confirmed that nobody confirmed.
PrinterSettingsPrompt RegisterPrinterSettingsPrompt(PrinterSettingsPrompt prompt);
void RemovePrinterSettingsPrompt();
// The prompt DM_IN_PROMPT reaches now; null when none is registered.
PrinterSettingsPrompt CurrentPrinterSettingsPrompt();

}

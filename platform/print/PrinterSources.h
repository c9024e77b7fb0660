#pragma once
// Where the printers come from: the scheduler's destinations, then the registered folder
// printers. Read afresh at every call, so a printer added or stopped meanwhile shows. Internal
// to the print module.
#include "platform/print/PrinterDescription.h"

#include <optional>
#include <string>
#include <vector>

namespace platform {

// The scheduler's destinations in its order, then the folder printers in registration order.
// A scheduler that does not answer contributes none.
std::vector<PrinterDescription> ReadPrinters();
// The printer of that name, with its current state; none when no source has it.
std::optional<PrinterDescription> ReadPrinter(const std::wstring& name);

// How a printer that no source answers for any more is described: its name, the status
// PRINTER_STATUS_NOT_AVAILABLE and the settings of a queue that reports nothing.
PrinterDescription UnavailablePrinter(const std::wstring& name);

// Adds a folder printer, or replaces the registered one of the same name. Any thread.
void RegisterFolderPrinter(FolderPrinter printer);
void UnregisterFolderPrinter(const std::wstring& name);
// The folder a registered folder printer keeps its jobs in; none when it is not registered.
std::optional<std::filesystem::path> FolderPrinterFolder(const std::wstring& name);

// The scheduler asked from now on ("host:port" or a socket path); empty returns to the one
// CUPS_SERVER names, else libcups's own choice. libcups keeps the server it first read for the
// rest of a thread's life, so the module reads the choice itself at every call.
void SetPrintServer(std::string server);
// The scheduler asked now: the one SetPrintServer chose, else CUPS_SERVER's, else empty.
std::string ChosenPrintServer();

}

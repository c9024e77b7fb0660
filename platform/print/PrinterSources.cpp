#include "platform/print/PrinterSources.h"

#include "platform/print/CupsDestinations.h"
#include "platform/print/Printers.h"

#include <algorithm>
#include <cstdlib>
#include <mutex>

namespace platform {

namespace {

struct Registry {
    std::mutex lock;   // Guards folderPrinters and server.
    std::vector<FolderPrinter> folderPrinters;
    std::string server;
};

// Lives for the whole process, so that a thread still printing at exit never meets it destroyed.
Registry& TheRegistry()
{
    static Registry* registry = new Registry;
    return *registry;
}

}

std::string ChosenPrintServer()
{
    Registry& registry = TheRegistry();
    {
        const std::lock_guard hold(registry.lock);
        if (!registry.server.empty())
            return registry.server;
    }
    const char* fromEnvironment = std::getenv("CUPS_SERVER");
    return fromEnvironment ? fromEnvironment : "";
}

namespace {

PrinterDescription Describe(const FolderPrinter& folderPrinter)
{
    PrinterDescription printer;
    printer.name = folderPrinter.name;
    printer.driver = L"PDF folder";
    printer.port = folderPrinter.folder.wstring();
    printer.attributes = PRINTER_ATTRIBUTE_LOCAL;
    printer.capabilities = folderPrinter.capabilities;
    printer.defaults = folderPrinter.defaults;
    if (printer.capabilities.papers.empty())
        printer.capabilities.papers.push_back(LocalePaper());
    if (printer.capabilities.resolutions.empty())
        printer.capabilities.resolutions.push_back({300, 300});
    printer.capabilities.defaultPaper = std::min(printer.capabilities.defaultPaper, printer.capabilities.papers.size() - 1);
    printer.capabilities.defaultResolution =
        std::min(printer.capabilities.defaultResolution, printer.capabilities.resolutions.size() - 1);
    printer.capabilities.maxCopies = std::max(printer.capabilities.maxCopies, 1);
    return printer;
}

}

std::vector<PrinterDescription> ReadPrinters()
{
    std::vector<PrinterDescription> printers = ReadCupsDestinations(ChosenPrintServer());
    Registry& registry = TheRegistry();
    const std::lock_guard hold(registry.lock);
    for (const FolderPrinter& folderPrinter : registry.folderPrinters)
        printers.push_back(Describe(folderPrinter));
    return printers;
}

std::optional<PrinterDescription> ReadPrinter(const std::wstring& name)
{
    for (PrinterDescription& printer : ReadPrinters()) {
        if (printer.name == name)
            return std::move(printer);
    }
    return std::nullopt;
}

PrinterDescription UnavailablePrinter(const std::wstring& name)
{
    FolderPrinter nothing;
    nothing.name = name;
    PrinterDescription printer = Describe(nothing);
    printer.driver.clear();
    printer.port.clear();
    printer.status = PRINTER_STATUS_NOT_AVAILABLE;
    return printer;
}

void RegisterFolderPrinter(FolderPrinter printer)
{
    Registry& registry = TheRegistry();
    const std::lock_guard hold(registry.lock);
    auto& printers = registry.folderPrinters;
    const auto same = std::find_if(printers.begin(), printers.end(),
                                   [&](const FolderPrinter& registered) { return registered.name == printer.name; });
    if (same != printers.end())
        *same = std::move(printer);
    else
        printers.push_back(std::move(printer));
}

void UnregisterFolderPrinter(const std::wstring& name)
{
    Registry& registry = TheRegistry();
    const std::lock_guard hold(registry.lock);
    std::erase_if(registry.folderPrinters, [&](const FolderPrinter& registered) { return registered.name == name; });
}

std::optional<std::filesystem::path> FolderPrinterFolder(const std::wstring& name)
{
    Registry& registry = TheRegistry();
    const std::lock_guard hold(registry.lock);
    for (const FolderPrinter& folderPrinter : registry.folderPrinters) {
        if (folderPrinter.name == name)
            return folderPrinter.folder;
    }
    return std::nullopt;
}

void SetPrintServer(std::string server)
{
    Registry& registry = TheRegistry();
    const std::lock_guard hold(registry.lock);
    registry.server = std::move(server);
}

}

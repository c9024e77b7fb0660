#include "platform/print/Printers.h"

#include "platform/base/LastError.h"
#include "platform/print/PrinterHandles.h"
#include "platform/print/PrinterInfoBuffer.h"
#include "platform/print/PrinterSources.h"

namespace {

BOOL WriteInfo(const std::vector<platform::PrinterDescription>& printers, BYTE* buffer, DWORD size, DWORD* needed)
{
    const DWORD bytes = platform::PrinterInfoBytes(printers);
    if (needed)
        *needed = bytes;
    if (size < bytes || (!buffer && bytes > 0)) {
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return FALSE;
    }
    platform::WritePrinterInfo(printers, buffer);
    return TRUE;
}

}

BOOL EnumPrintersW(DWORD flags, LPWSTR, DWORD level, BYTE* buffer, DWORD size, DWORD* needed, DWORD* returned)
{
    if (returned)
        *returned = 0;
    if (level != 2) {
        if (needed)
            *needed = 0;
        SetLastError(ERROR_INVALID_LEVEL);
        return FALSE;
    }
    std::vector<platform::PrinterDescription> printers;
    if (flags & (PRINTER_ENUM_LOCAL | PRINTER_ENUM_CONNECTIONS))
        printers = platform::ReadPrinters();
    if (!WriteInfo(printers, buffer, size, needed))
        return FALSE;
    if (returned)
        *returned = static_cast<DWORD>(printers.size());
    return TRUE;
}

BOOL OpenPrinterW(LPWSTR printerName, HANDLE* printer, PRINTER_DEFAULTSW*)
{
    if (!printer) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    *printer = nullptr;
    if (!printerName || !platform::ReadPrinter(printerName)) {
        SetLastError(ERROR_INVALID_PRINTER_NAME);
        return FALSE;
    }
    *printer = platform::OpenPrinterHandle(printerName);
    return TRUE;
}

BOOL ClosePrinter(HANDLE printer)
{
    if (!platform::ClosePrinterHandle(printer)) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    return TRUE;
}

BOOL GetPrinterW(HANDLE printer, DWORD level, BYTE* buffer, DWORD size, DWORD* needed)
{
    const std::optional<std::wstring> name = platform::PrinterNameOf(printer);
    if (!name) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    if (level != 2) {
        if (needed)
            *needed = 0;
        SetLastError(ERROR_INVALID_LEVEL);
        return FALSE;
    }
    std::optional<platform::PrinterDescription> description = platform::ReadPrinter(*name);
    const std::vector<platform::PrinterDescription> printers{
        description ? std::move(*description) : platform::UnavailablePrinter(*name)};
    return WriteInfo(printers, buffer, size, needed);
}

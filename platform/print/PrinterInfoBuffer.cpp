/*
 * Packs printer descriptions into one flat buffer: first the records, then one DEVMODEW for each
 * printer, then the strings the records point to. PrinterInfoBytes measures that layout and
 * WritePrinterInfo fills it, both through StringsOf and StringBytes so that they agree. The writer
 * checks no bounds, so the buffer must have the size measured for the same list. The pointers lead
 * into the buffer itself and hold only while it stays where it is.
 */
#include "platform/print/PrinterInfoBuffer.h"

#include "platform/print/DevModeValidation.h"
#include "platform/print/Printers.h"

#include <algorithm>
#include <cstring>
#include <string_view>

namespace platform {

namespace {

constexpr std::wstring_view kDataType = L"RAW";

// The strings of one record, in the order they are written.
std::vector<std::wstring_view> StringsOf(const PrinterDescription& printer)
{
    // WritePrinterInfo picks these by index, so order and count must match its place() calls. The
    // views borrow from `printer`, and empty entries still take a terminator.
    return {printer.name, std::wstring_view(), printer.port, printer.driver, printer.comment, printer.location,
            std::wstring_view(), std::wstring_view(), kDataType, std::wstring_view()};
}

std::size_t StringBytes(std::wstring_view text)
{
    // One more for the terminator: "RAW" takes four wide characters.
    return (text.size() + 1) * sizeof(wchar_t);
}

}

DWORD PrinterInfoBytes(const std::vector<PrinterDescription>& printers)
{
    std::size_t bytes = printers.size() * (sizeof(PRINTER_INFO_2W) + sizeof(DEVMODEW));
    for (const PrinterDescription& printer : printers) {
        for (const std::wstring_view text : StringsOf(printer))
            bytes += StringBytes(text);
    }
    return static_cast<DWORD>(bytes);
}

void WritePrinterInfo(const std::vector<PrinterDescription>& printers, BYTE* buffer)
{
    auto* records = reinterpret_cast<PRINTER_INFO_2W*>(buffer);
    // DEVMODEW needs 4-byte alignment and so do the wide strings after it.
    static_assert(sizeof(PRINTER_INFO_2W) % alignof(DEVMODEW) == 0 && sizeof(DEVMODEW) % alignof(wchar_t) == 0);
    auto* settings = reinterpret_cast<DEVMODEW*>(buffer + printers.size() * sizeof(PRINTER_INFO_2W));
    BYTE* strings = reinterpret_cast<BYTE*>(settings + printers.size());
    // Copies a string to the cursor, terminates it, as a view carries no terminator, and moves the
    // cursor by the amount PrinterInfoBytes counted for it.
    const auto place = [&](std::wstring_view text) {
        auto* target = reinterpret_cast<wchar_t*>(strings);
        std::copy(text.begin(), text.end(), target);
        target[text.size()] = L'\0';
        strings += StringBytes(text);
        return target;
    };
    for (std::size_t i = 0; i < printers.size(); ++i) {
        const PrinterDescription& printer = printers[i];
        const DEVMODEW defaults = DefaultDevMode(printer);
        std::memcpy(&settings[i], &defaults, sizeof(DEVMODEW));
        const std::vector<std::wstring_view> texts = StringsOf(printer);
        // Zeroed first, so fields not set below read as 0.
        PRINTER_INFO_2W record{};
        record.pServerName = nullptr;
        record.pPrinterName = place(texts[0]);
        record.pShareName = place(texts[1]);
        record.pPortName = place(texts[2]);
        record.pDriverName = place(texts[3]);
        record.pComment = place(texts[4]);
        record.pLocation = place(texts[5]);
        // Points at the copy in the buffer; the local `defaults` ends with this iteration.
        record.pDevMode = &settings[i];
        record.pSepFile = place(texts[6]);
        record.pPrintProcessor = place(texts[7]);
        record.pDatatype = place(texts[8]);
        record.pParameters = place(texts[9]);
        record.pSecurityDescriptor = nullptr;
        record.Attributes = printer.attributes;
        record.Priority = 1;
        record.DefaultPriority = 1;
        record.Status = printer.status;
        std::memcpy(&records[i], &record, sizeof(record));
    }
}

}

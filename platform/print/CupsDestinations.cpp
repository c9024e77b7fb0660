/*
 * Turns the scheduler's print queues into PrinterDescription records. ReadCupsDestinations
 * connects, lists the destinations and takes names, status and attributes from their options. Over
 * the same connection ReadCapabilities then asks for papers, resolutions, features and defaults.
 * FillMissing runs last for each queue, so a listed printer has at least one paper and one
 * resolution even when its details could not be read. Without a connection the list is empty.
 */
#include "platform/print/CupsDestinations.h"

#include "platform/base/Utf8.h"
#include "platform/print/CupsConnection.h"
#include "platform/print/IppSettings.h"
#include "platform/print/Printers.h"
#include "platform/print/PrinterStatus.h"

#include <cups/cups.h>
#include <langinfo.h>
#include <locale.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace platform {

namespace {

// A machine without a scheduler refuses at once; one that does not route gets this long.
constexpr int kConnectMilliseconds = 3000;
// Applies to each request separately, so reading several slow queues can take a multiple of this.
constexpr double kRequestSeconds = 5.0;

// Owns the array cupsGetDests2 allocated and frees it with the count it came with. Copying is
// deleted because two owners would free it twice. The index is not checked and must be below
// Count().
class DestList {
public:
    DestList(int count, cups_dest_t* dests) : m_count(count), m_dests(dests) {}
    ~DestList() { cupsFreeDests(m_count, m_dests); }
    DestList(const DestList&) = delete;
    DestList& operator=(const DestList&) = delete;
    int Count() const { return m_count; }
    cups_dest_t& operator[](int index) const { return m_dests[index]; }

private:
    int m_count;
    cups_dest_t* m_dests;
};

// A missing option and an empty one both give an empty string.
std::wstring Option(const cups_dest_t& dest, const char* name)
{
    const char* value = cupsGetOption(name, dest.num_options, dest.options);
    return value ? Utf8ToWide(value) : std::wstring();
}

}

// Removes the user part that may stand before the host, so it does not show up in the port name. A
// text without "://" is returned unchanged.
std::wstring PortFromDeviceUri(std::wstring uri)
{
    const std::size_t scheme = uri.find(L"://");
    if (scheme == std::wstring::npos)
        return uri;
    const std::size_t start = scheme + 3;
    const std::size_t end = uri.find(L'/', start);
    // The search ends at the first slash after the host, so an @ in the path stays. With "://" at
    // 3, `start` is 6; an @ at 10 then removes the five characters 6 to 10.
    const std::size_t at = uri.rfind(L'@', end == std::wstring::npos ? uri.size() : end);
    // The backward search can run past `start` into the scheme; a hit there is not a user part.
    if (at != std::wstring::npos && at >= start)
        uri.erase(start, at + 1 - start);
    return uri;
}

namespace {

// One attribute value in the form the settings table reads.
std::string ValueText(ipp_attribute_t* attribute, int index)
{
    switch (ippGetValueTag(attribute)) {
    case IPP_TAG_INTEGER:
    case IPP_TAG_ENUM:
        return std::to_string(ippGetInteger(attribute, index));
    case IPP_TAG_RESOLUTION: {
        int y = 0;
        ipp_res_t units = IPP_RES_PER_INCH;
        int x = ippGetResolution(attribute, index, &y, &units);
        // Dots per centimetre become dots per inch, rounded: 118 gives 299.72, so "300dpi".
        // Unequal axes are written as "1200x600dpi".
        if (units == IPP_RES_PER_CM) {
            x = static_cast<int>(std::lround(x * 2.54));
            y = static_cast<int>(std::lround(y * 2.54));
        }
        return x == y ? std::to_string(x) + "dpi" : std::to_string(x) + "x" + std::to_string(y) + "dpi";
    }
    default: {
        // Null when the value is not a string; it becomes an empty text, since a std::string
        // cannot be built from null.
        const char* text = ippGetString(attribute, index, nullptr);
        return text ? text : "";
    }
    }
}

// An attribute the printer does not report counts as not offered.
bool Offers(ipp_attribute_t* supported, const char* keyword)
{
    return supported && ippContainsString(supported, keyword);
}

void ReadCapabilities(http_t* http, cups_dest_t& dest, cups_dinfo_t* info, PrinterDescription& printer)
{
    PrinterCapabilities& capabilities = printer.capabilities;
    const int mediaCount = cupsGetDestMediaCount(http, &dest, info, CUPS_MEDIA_FLAGS_DEFAULT);
    for (int i = 0; i < mediaCount; ++i) {
        // Entries that cannot be read or have no positive size are skipped, so an index in
        // `papers` can be lower than the libcups index i.
        cups_size_t size{};
        if (!cupsGetDestMediaByIndex(http, &dest, info, i, CUPS_MEDIA_FLAGS_DEFAULT, &size) || size.width <= 0 ||
            size.length <= 0)
            continue;
        capabilities.papers.push_back({size.media, size.width, size.length, size.bottom, size.left, size.right, size.top});
    }
    cups_size_t defaultSize{};
    if (!capabilities.papers.empty() &&
        cupsGetDestMediaDefault(http, &dest, info, CUPS_MEDIA_FLAGS_DEFAULT, &defaultSize)) {
        // The default is found by name because skipped entries shift the indexes. If no name
        // matches, defaultPaper keeps its value.
        for (std::size_t i = 0; i < capabilities.papers.size(); ++i) {
            if (capabilities.papers[i].pwgName == defaultSize.media)
                capabilities.defaultPaper = i;
        }
    }

    if (ipp_attribute_t* resolutions = cupsFindDestSupported(http, &dest, info, "printer-resolution")) {
        for (int i = 0; i < ippGetCount(resolutions); ++i) {
            // Each value goes through the settings parser into a scratch DEVMODEW, so the list
            // holds resolutions in the form the settings store them. Values the parser rejects are
            // left out.
            DEVMODEW probe{};
            if (ApplyIppOption(probe, "printer-resolution", ValueText(resolutions, i)))
                capabilities.resolutions.push_back({probe.dmPrintQuality, probe.dmYResolution});
        }
    }
    capabilities.color = Offers(cupsFindDestSupported(http, &dest, info, "print-color-mode"), "color");
    capabilities.duplex = Offers(cupsFindDestSupported(http, &dest, info, "sides"), "two-sided-long-edge");
    capabilities.collate = Offers(cupsFindDestSupported(http, &dest, info, "multiple-document-handling"),
                                  "separate-documents-collated-copies");
    // Only a range carries an upper limit; otherwise maxCopies stays as it was. The limit is held
    // to 1..32767, the largest count the SHORT dmCopies can hold, so 99999 becomes 32767.
    if (ipp_attribute_t* copies = cupsFindDestSupported(http, &dest, info, "copies");
        copies && ippGetValueTag(copies) == IPP_TAG_RANGE) {
        int upper = 1;
        ippGetRange(copies, 0, &upper);
        capabilities.maxCopies = std::clamp(upper, 1, 0x7FFF);
    }

    // The queue's defaults first, then the user's own (lpoptions), which the destination carries.
    for (const char* name : {"orientation-requested", "copies", "multiple-document-handling", "print-color-mode",
                             "sides", "printer-resolution"}) {
        // A name can end up in `defaults` twice, the queue's value before the user's, so the order
        // of the entries must be kept.
        if (ipp_attribute_t* value = cupsFindDestDefault(http, &dest, info, name); value && ippGetCount(value) > 0)
            printer.defaults.push_back({name, ValueText(value, 0)});
        if (const char* own = cupsGetOption(name, dest.num_options, dest.options))
            printer.defaults.push_back({name, own});
    }
}

// Fills only lists that are empty and points the default index at the entry added, so that index
// is valid.
void FillMissing(PrinterCapabilities& capabilities)
{
    if (capabilities.papers.empty()) {
        capabilities.papers.push_back(LocalePaper());
        capabilities.defaultPaper = 0;
    }
    if (capabilities.resolutions.empty()) {
        capabilities.resolutions.push_back({300, 300});
        capabilities.defaultResolution = 0;
    }
}

}

// Chooses between two papers, with sizes in hundredths of a millimetre: 21590 is 215.9 mm. The
// locale reports whole millimetres, so Letter is recognised as 216 by 279. Everything else gives
// A4, as does a locale that cannot be opened, through the starting values 210 and 297.
PaperSize LocalePaper()
{
    unsigned width = 210;
    unsigned height = 297;
    locale_t paperLocale = newlocale(LC_PAPER_MASK, "", nullptr);
    if (paperLocale) {
        // glibc answers these two items as numbers in the pointer's place.
        union Item {
            char* text;
            unsigned number;
        };
        width = Item{nl_langinfo_l(_NL_PAPER_WIDTH, paperLocale)}.number;
        height = Item{nl_langinfo_l(_NL_PAPER_HEIGHT, paperLocale)}.number;
        freelocale(paperLocale);
    }
    if (width == 216 && height == 279)
        return {"na_letter_8.5x11in", 21590, 27940, 0, 0, 0, 0};
    return {"iso_a4_210x297mm", 21000, 29700, 0, 0, 0, 0};
}

std::vector<PrinterDescription> ReadCupsDestinations(const std::string& server)
{
    const CupsConnection http = ConnectToScheduler(server, kConnectMilliseconds, kRequestSeconds);
    if (!http)
        return {};

    cups_dest_t* dests = nullptr;
    const int count = cupsGetDests2(http.get(), &dests);
    // Takes ownership at once, so the array is freed on each way out of the function.
    const DestList list(count, dests);
    std::vector<PrinterDescription> printers;
    for (int i = 0; i < list.Count(); ++i) {
        cups_dest_t& dest = list[i];
        if (dest.instance)
            continue;   // an instance is the user's set of options for a queue listed already
        PrinterDescription printer;
        printer.name = Utf8ToWide(dest.name);
        printer.driver = Option(dest, "printer-make-and-model");
        printer.port = PortFromDeviceUri(Option(dest, "device-uri"));
        printer.comment = Option(dest, "printer-info");
        printer.location = Option(dest, "printer-location");
        printer.attributes = PRINTER_ATTRIBUTE_LOCAL;
        if (dest.is_default)
            printer.attributes |= PRINTER_ATTRIBUTE_DEFAULT;
        if (const char* shared = cupsGetOption("printer-is-shared", dest.num_options, dest.options);
            shared && std::strcmp(shared, "true") == 0)
            printer.attributes |= PRINTER_ATTRIBUTE_SHARED;
        const char* state = cupsGetOption("printer-state", dest.num_options, dest.options);
        const char* reasons = cupsGetOption("printer-state-reasons", dest.num_options, dest.options);
        // A queue that reports no state is treated as 3, which is idle in IPP.
        printer.status = PrinterStatusFromIpp(state ? std::atoi(state) : 3, reasons ? reasons : "");

        // Null when the details of the queue cannot be read. The printer is still listed, but
        // marked not available in place of the status set above.
        const CupsDestInfo info(cupsCopyDestInfo(http.get(), &dest));
        if (info)
            ReadCapabilities(http.get(), dest, info.get(), printer);
        else
            printer.status = PRINTER_STATUS_NOT_AVAILABLE;
        FillMissing(printer.capabilities);
        printers.push_back(std::move(printer));
    }
    return printers;
}

}

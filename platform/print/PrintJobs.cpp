/*
 * Turns a printer name and settings into a printer DC, and routes the document calls on that DC to
 * the PrintJob it owns. CreateDCW reads the printer, validates the settings, works out the page in
 * pixels and in points, and gives the pixels to the DC and the points to the job. The later calls
 * look the job up from the handle and forward to it, so the document's state lives in the job and
 * not here. The job expects StartDocW, then pairs of StartPage and EndPage, then EndDoc or
 * AbortDoc, and refuses calls out of turn.
 */
#include "platform/print/PrintJobs.h"

#include "platform/base/LastError.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/print/DevModeValidation.h"
#include "platform/print/PaperNames.h"
#include "platform/print/PrintJob.h"
#include "platform/print/PrinterSources.h"

#include <cmath>
#include <cstring>
#include <memory>
#include <optional>
#include <string>

namespace {

using platform::PaperSize;
using platform::PrinterMetrics;

// Pages of more pixels a side are refused rather than allocated.
constexpr long long kLargestSide = 1 << 15;

// The printer's medium the settings name, with its margins; a size of their own without margins
// when the printer lists none such.
PaperSize PaperOf(const platform::PrinterDescription& printer, const DEVMODEW& settings)
{
    // A code from the paper table gives the PWG name directly; for another code the form name
    // stands in, as WritePaper stores the PWG name there for such media.
    std::optional<std::string> name = platform::PwgNameFromPaperCode(settings.dmPaperSize);
    if (!name) {
        const std::u16string form = platform::FormNameOf(settings);
        name = std::string(form.begin(), form.end());
    }
    for (const PaperSize& paper : printer.capabilities.papers) {
        if (paper.pwgName == *name)
            return paper;
    }
    // The record holds tenths of a millimetre and PaperSize hundredths, so 2100 becomes 21000. The
    // four zeros are the margins.
    if (settings.dmPaperWidth > 0 && settings.dmPaperLength > 0)
        return PaperSize{*name, settings.dmPaperWidth * 10, settings.dmPaperLength * 10, 0, 0, 0, 0};
    // Neither a listed medium nor a usable size: the printer's default paper decides. It relies on
    // the list not being empty, as at() throws otherwise.
    return printer.capabilities.papers.at(printer.capabilities.defaultPaper);
}

// Hundredths of a millimetre in pixels, rounded.
long long Pixels(long long hundredths, int dotsPerInch)
{
    // 2540 hundredths of a millimetre make an inch, and adding half of that rounds to nearest:
    // 21000 at 300 dpi gives 6301270 / 2540 = 2480.
    return (hundredths * dotsPerInch + 1270) / 2540;
}

// The resolution the settings ask for: dmPrintQuality across, dmYResolution (or the same) down.
std::pair<int, int> ResolutionOf(const DEVMODEW& settings)
{
    // Zero stands for "not asked". A negative dmPrintQuality passes through as it is, and PageOf
    // treats it like zero.
    const int across = (settings.dmFields & DM_PRINTQUALITY) != 0 ? settings.dmPrintQuality : 0;
    const int down = (settings.dmFields & DM_YRESOLUTION) != 0 && settings.dmYResolution > 0 ? settings.dmYResolution : across;
    return {across, down};
}

struct Page {
    PrinterMetrics metrics;
    double widthPoints = 0;
    double heightPoints = 0;
};

// The page of the settings, or none when it would exceed kLargestSide pixels a side at
// `asked` dots per inch (the resolution the caller asked for, before the printer corrected it).
std::optional<Page> PageOf(const platform::PrinterDescription& printer, const DEVMODEW& settings, std::pair<int, int> asked)
{
    const PaperSize paper = PaperOf(printer, settings);
    auto [dpiX, dpiY] = ResolutionOf(settings);
    // Both directions are replaced together, even if only one is unusable, so that the pair is one
    // the printer lists.
    if (dpiX <= 0 || dpiY <= 0) {
        const platform::Resolution fallback = printer.capabilities.resolutions.at(printer.capabilities.defaultResolution);
        dpiX = fallback.x;
        dpiY = fallback.y;
    }
    const bool landscape = (settings.dmFields & DM_ORIENTATION) != 0 && settings.dmOrientation == DMORIENT_LANDSCAPE;
    // Landscape turns the paper a quarter counter-clockwise: its right edge goes to the top.
    const long long width = landscape ? paper.length : paper.width;
    const long long height = landscape ? paper.width : paper.length;
    // The margins make the same turn as the paper: top goes to the left, right to the top, bottom
    // to the right and left to the bottom.
    const long long left = landscape ? paper.top : paper.left;
    const long long top = landscape ? paper.right : paper.top;
    const long long right = landscape ? paper.bottom : paper.right;
    const long long bottom = landscape ? paper.left : paper.bottom;
    // The asked resolution is tested besides the corrected one, so an oversized request fails
    // instead of quietly shrinking. A4 asked at 4800 dpi is 56126 pixels long and is refused even
    // if validation lowered the resolution. Zero or negative requests are skipped. Passing this
    // test also keeps the physical size below within an int.
    for (const int dpi : {asked.first, asked.second, dpiX, dpiY}) {
        if (dpi > 0 && (Pixels(width, dpi) > kLargestSide || Pixels(height, dpi) > kLargestSide))
            return std::nullopt;
    }
    Page page;
    PrinterMetrics& metrics = page.metrics;
    metrics.dotsPerInchX = dpiX;
    metrics.dotsPerInchY = dpiY;
    metrics.physicalWidth = static_cast<int>(Pixels(width, dpiX));
    metrics.physicalHeight = static_cast<int>(Pixels(height, dpiY));
    metrics.offsetX = static_cast<int>(Pixels(left, dpiX));
    metrics.offsetY = static_cast<int>(Pixels(top, dpiY));
    // The printable area is the paper less both margins: 2480 pixels with 50 on each side leave
    // 2380. Margins that eat up the page still leave one pixel.
    metrics.width = std::max(1, metrics.physicalWidth - metrics.offsetX - static_cast<int>(Pixels(right, dpiX)));
    metrics.height = std::max(1, metrics.physicalHeight - metrics.offsetY - static_cast<int>(Pixels(bottom, dpiY)));
    // Points come from the paper and not from the rounded pixels, so the PDF page has the same
    // size at any resolution: 21000 gives about 595.28.
    page.widthPoints = width * 72.0 / 2540.0;
    page.heightPoints = height * 72.0 / 2540.0;
    return page;
}

// The job of a printer DC; null, the error set, for any other handle.
platform::PrintJob* JobOf(HDC dc, std::shared_ptr<platform::DeviceContext>& found)
{
    // The caller holds `found` for as long as it uses the returned raw pointer; it keeps the DC,
    // and with it the job, alive during the call.
    found = platform::LookUpDeviceContext(dc);
    if (!found)
        return nullptr;
    auto* job = dynamic_cast<platform::PrintJob*>(found->Owner());
    if (job == nullptr)
        SetLastError(ERROR_INVALID_HANDLE);
    return job;
}

}

HDC CreateDCW(LPCWSTR driver, LPCWSTR device, LPCWSTR output, const DEVMODEW* settings)
{
    if (device == nullptr || output != nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    // The printer is read before the driver is checked, because the driver name is compared with
    // the printer's own; an unknown printer is therefore reported first.
    const std::optional<platform::PrinterDescription> printer = platform::ReadPrinter(device);
    if (!printer) {
        SetLastError(ERROR_INVALID_PRINTER_NAME);
        return nullptr;
    }
    if (driver == nullptr || (std::wstring_view(driver) != L"WINSPOOL" && printer->driver != driver)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    DEVMODEW validated = platform::DefaultDevMode(*printer);
    std::pair<int, int> asked{0, 0};
    if (settings != nullptr) {
        // The size is read first, and nothing past the end of a record too short for its fields.
        WORD declared = 0;
        std::memcpy(&declared, reinterpret_cast<const BYTE*>(settings) + offsetof(DEVMODEW, dmSize), sizeof declared);
        // A record that declares more than this DEVMODEW is read only up to the known size. One
        // that ends before dmFields is refused, since without that mask no other field can be
        // interpreted.
        const std::size_t bytes = std::min<std::size_t>(declared, sizeof(DEVMODEW));
        if (bytes < offsetof(DEVMODEW, dmFields) + sizeof(DWORD)) {
            SetLastError(ERROR_INVALID_PARAMETER);
            return nullptr;
        }
        // Fields beyond the declared size stay zero in this copy.
        DEVMODEW given{};
        std::memcpy(&given, settings, bytes);
        // The request is noted from the raw record, before validation may change it, and only
        // where the record reaches to the end of the field.
        if (bytes >= offsetof(DEVMODEW, dmPrintQuality) + sizeof(SHORT))
            asked.first = (given.dmFields & DM_PRINTQUALITY) != 0 ? given.dmPrintQuality : 0;
        if (bytes >= offsetof(DEVMODEW, dmYResolution) + sizeof(SHORT))
            asked.second = (given.dmFields & DM_YRESOLUTION) != 0 ? given.dmYResolution : 0;
        validated = platform::ValidatedDevMode(*printer, given, bytes);
    }
    const std::optional<Page> page = PageOf(*printer, validated, asked);
    if (!page) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    auto job = std::make_unique<platform::PrintJob>(printer->name, validated, page->widthPoints, page->heightPoints);
    return platform::CreatePrinterDeviceContext(page->metrics, std::move(job));
}

int StartDocW(HDC dc, const DOCINFOW* document)
{
    std::shared_ptr<platform::DeviceContext> found;
    platform::PrintJob* job = JobOf(dc, found);
    if (job == nullptr)
        return SP_ERROR;
    // The size must match exactly, and an output file or data type is refused rather than ignored.
    if (document == nullptr || document->cbSize != sizeof(DOCINFOW) || document->lpszOutput != nullptr ||
        document->lpszDatatype != nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return SP_ERROR;
    }
    // A null document name becomes an empty title.
    return job->StartDocument(document->lpszDocName != nullptr ? document->lpszDocName : L"");
}

int StartPage(HDC dc)
{
    std::shared_ptr<platform::DeviceContext> found;
    platform::PrintJob* job = JobOf(dc, found);
    return job ? job->StartPage(*found) : SP_ERROR;
}

int EndPage(HDC dc)
{
    std::shared_ptr<platform::DeviceContext> found;
    platform::PrintJob* job = JobOf(dc, found);
    return job ? job->EndPage(*found) : SP_ERROR;
}

// After this the job is idle again whether or not the hand-over worked, so the same DC can start
// another document under a new id.
int EndDoc(HDC dc)
{
    std::shared_ptr<platform::DeviceContext> found;
    platform::PrintJob* job = JobOf(dc, found);
    return job ? job->EndDocument(*found) : SP_ERROR;
}

// The job detaches its surface from the DC before it drops the surface and the file; it also works
// with a page still open.
int AbortDoc(HDC dc)
{
    std::shared_ptr<platform::DeviceContext> found;
    platform::PrintJob* job = JobOf(dc, found);
    return job ? job->AbortDocument(*found) : SP_ERROR;
}
